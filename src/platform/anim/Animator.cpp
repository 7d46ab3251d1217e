/*
 * Plays one state of an AnimatorController at a time, steered by parameters. An update fires the
 * start events of a newly entered state, takes at most one transition, then moves the state time
 * on, applying root motion and firing the clip events it passes. Events go to the installed
 * invoker or, without one, to an operation on the object's components, and then to the listeners.
 * Since a handler may change state or controller, enterState raises serial_ and fire returns false
 * once it differs, which ends the event loops. values_ runs parallel to the controller's parameter
 * list, so one index serves both.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/anim/AnimatorLibrary.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"

namespace soak {

namespace {
// One invoker is shared by all animators; the function-local static is built on first use,
// whatever the order in which other statics are initialised.
Animator::EventInvoker& invokerSlot() {
  static Animator::EventInvoker invoker;
  return invoker;
}

// Both kinds keep their value in ParameterValue::flag, which is why lookup lets one stand in for
// the other.
bool flagKind(ParameterKind kind) {
  return kind == ParameterKind::Bool || kind == ParameterKind::Trigger;
}

// currentStateName returns a reference, so the empty answer needs a string that outlives the call.
const std::string kNoState;
}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
  setController(std::move(controller));
}

Animator::Animator(const Animator& other)
    : Component(other),
      avatar_(other.avatar_),
      applyRootMotion_(other.applyRootMotion_),
      speed_(other.speed_) {
  // Going through setController gives the copy default parameter values and a fresh start in the
  // default state. The source's current values, state time and listeners are not taken over.
  setController(other.controller_);
}

void Animator::setEventInvoker(EventInvoker invoker) {
  invokerSlot() = std::move(invoker);
}

bool Animator::hasEventInvoker() {
  return static_cast<bool>(invokerSlot());
}

// ------------------------------------------------------------ controller, avatar

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
  // Setting the controller already in use changes nothing, so the running state is not restarted.
  // A null controller goes on and clears the animator.
  if (controller && controller == controller_) return;
  std::vector<ParameterValue> values;
  values.reserve(controller ? controller->parameters().size() : 0);
  if (controller) {
    for (const AnimatorParameter& p : controller->parameters()) {
      ParameterValue v = p.defaultValue;
      // A parameter keeps its current value across a swap when the old controller has one of the
      // same name and kind: a Float "speed" at 3 stays 3, but if the new "speed" is an Int it
      // starts from its default.
      if (controller_) {
        int old = controller_->findParameter(p.name);
        if (old >= 0 && controller_->parameters()[old].kind == p.kind) v = values_[old];
      }
      values.push_back(v);
    }
  }
  // The old values and the old controller are both read above, so they are replaced only now, and
  // together, to keep the indices matching.
  values_ = std::move(values);
  controller_ = std::move(controller);
  // Names unknown to the old controller may exist in the new one, so each problem may be logged
  // once more.
  reported_.clear();
  enterState(controller_ ? controller_->defaultState() : -1);
}

bool Animator::setController(std::string_view name) {
  auto found = world().system<AnimatorLibrary>().findController(name);
  if (!found) {
    log::write(who() + ": no animator controller named '" + std::string(name) + "' is registered");
    return false;
  }
  setController(std::move(found));
  return true;
}

void Animator::setAvatar(std::string avatar) {
  if (avatar == avatar_) return;
  avatar_ = std::move(avatar);
  // A different avatar restarts the default state; parameter values stay as they are.
  if (controller_) enterState(controller_->defaultState());
}

// ------------------------------------------------------------ playback

bool Animator::play(std::string_view stateName) {
  int s = controller_ ? controller_->findState(stateName) : -1;
  if (s < 0) {
    if (firstReport('s', stateName))
      log::write(who() + ": no state '" + std::string(stateName) + "' to play");
    return false;
  }
  // Playing the current state restarts it from 0. Its start events wait for the next update
  // instead of firing inside this call.
  enterState(s);
  return true;
}

const std::string& Animator::currentStateName() const {
  return state_ >= 0 ? controller_->states()[state_].name : kNoState;
}

bool Animator::isInState(std::string_view stateName) const {
  return state_ >= 0 && controller_->states()[state_].name == stateName;
}

float Animator::normalizedTime() const {
  // The result is not wrapped: 3 s into a 2 s clip gives 1.5, looping or not. A state without a
  // clip counts as 1 s long.
  if (state_ < 0) return 0;
  const auto& clip = controller_->states()[state_].clip;
  return static_cast<float>(stateTime_ / (clip ? clip->duration() : 1.0));
}

void Animator::enterState(int state) {
  state_ = state;
  stateTime_ = 0;
  pendingStart_ = state >= 0;
  // Tells an event loop still running further up the stack that its state is gone, even when the
  // same state was entered again.
  ++serial_;
}

void Animator::onUpdate() {
  update(world().time().deltaTime);
}

void Animator::update(float dt) {
  if (!controller_ || state_ < 0) return;
  // Event handlers may swap the controller; keep this one alive until the frame's work is done.
  std::shared_ptr<const AnimatorController> keep = controller_;
  // False means that a start event's handler changed state or switched the animator off; the rest
  // of the frame is then skipped.
  if (pendingStart_ && !startState()) return;
  if (const Link* link = pickTransition()) {
    // Only the link actually taken uses up its triggers; a trigger no link has taken stays set for
    // later frames.
    for (const auto& c : link->conditions)
      if (c.op == ConditionOp::TriggerSet) values_[c.parameter].flag = false;
    enterState(link->to);
    if (!startState()) return;
  }
  run(dt);
}

bool Animator::startState() {
  // Cleared before any handler runs, so that a handler calling play can set it again for the next
  // update.
  pendingStart_ = false;
  const AnimatorState& state = controller_->states()[state_];
  if (!state.clip) return true;
  const std::uint64_t serial = serial_;
  for (const AnimationEvent& e : state.clip->events()) {
    // Events are sorted, so the first one after 0 ends the search. Those at 0 have to fire here
    // because run looks only at times strictly after the previous one.
    if (e.time > 0) break;
    if (!fire(state, e, serial)) return false;
  }
  return true;
}

const Animator::Link* Animator::pickTransition() const {
  // Links from any state come before the current state's own, and within each list the first that
  // holds wins. Without the self check, an any-state link whose condition stays true would restart
  // its target every frame.
  for (const Link& l : controller_->anyLinks_)
    if ((l.to != state_ || l.canTransitionToSelf) && holds(l)) return &l;
  for (const Link& l : controller_->stateLinks_)
    if (l.from == state_ && holds(l)) return &l;
  return nullptr;
}

bool Animator::holds(const Link& link) const {
  // Compared with the unwrapped time, so an exit time of 0.75 stays reached in later loops.
  if (link.hasExitTime && normalizedTime() < link.exitTime) return false;
  // All conditions must hold; a link with none depends on its exit time alone, or holds at once if
  // it has none.
  for (const auto& c : link.conditions) {
    const ParameterValue& v = values_[c.parameter];
    const bool isInt = c.kind == ParameterKind::Int;
    bool ok = false;
    switch (c.op) {
      case ConditionOp::BoolEquals:
        ok = v.flag == c.flag;
        break;
      case ConditionOp::TriggerSet:
        ok = v.flag;
        break;
      case ConditionOp::Greater:
        // Ints and floats live in separate fields, so the kind decides which pair is compared.
        ok = isInt ? v.integer > c.integer : v.number > c.number;
        break;
      case ConditionOp::Less:
        ok = isInt ? v.integer < c.integer : v.number < c.number;
        break;
      case ConditionOp::Equals:
        ok = v.integer == c.integer;
        break;
      case ConditionOp::NotEqual:
        ok = v.integer != c.integer;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::run(float dt) {
  const AnimatorState& state = controller_->states()[state_];
  // The factors multiply: animator speed 2, state speed 0.5 and a speed parameter of 3 give 3, so
  // a 0.1 s frame plays 0.3 s.
  float rate = speed_ * state.speed;
  if (int p = controller_->stateSpeedParameter_[state_]; p >= 0) rate *= values_[p].number;
  // A zero, negative or NaN rate or step holds the state where it is; clips do not play backwards.
  if (!(rate > 0) || !(dt > 0)) return;
  const double prev = stateTime_;
  const double next = prev + static_cast<double>(dt) * static_cast<double>(rate);
  // Stored before any event fires, so handlers see the new time and a handler's play, which resets
  // it to 0, is not overwritten.
  stateTime_ = next;
  const AnimationClip* clip = state.clip.get();
  if (!clip) return;
  const double length = clip->duration();

  // Root motion for the part of the step during which the clip actually plays.
  if (applyRootMotion_ && clip->rootMotion()) {
    // A clip that does not loop moves its object only up to its end: with length 2, a step from
    // 1.9 to 2.1 counts as 0.1 s.
    double played = clip->looping() ? next - prev : std::min(next, length) - std::min(prev, length);
    if (played > 0) transform().translate(*clip->rootMotion() * static_cast<float>(played), false);
  }

  const auto& events = clip->events();
  if (events.empty()) return;
  const std::uint64_t serial = serial_;
  if (!clip->looping()) {
    // The window excludes prev and includes end, so an event exactly on a frame boundary, or at
    // the clip's end, fires once.
    const double end = std::min(next, length);
    for (const AnimationEvent& e : events)
      if (e.time > prev && e.time <= end && !fire(state, e, serial)) return;
    return;
  }
  // Every crossing of every loop touched by this step, in time order.
  const double first = std::floor(prev / length);
  // With length 2 and a step from 1.5 to 4.2, loops 0 to 2 are visited and an event at 0.5 fires
  // once, at 2.5. The cap bounds the work of a huge step: events in loops beyond it are dropped,
  // though the time has already moved on.
  const double last = std::min(std::floor(next / length), first + kMaxLoopsPerFrame);
  for (double loop = first; loop <= last; loop += 1) {
    const double base = loop * length;
    for (const AnimationEvent& e : events) {
      const double t = base + e.time;
      if (t > next) break;
      if (t > prev && !fire(state, e, serial)) return;
    }
  }
}

bool Animator::callOperation(const AnimationEvent& event) {
  // The marked moment calls the operation on the first component that has it.
  const TypeRegistry& types = TypeRegistry::global();
  // Searched beforehand to tell "nobody has this operation" (false) from "the call failed", which
  // is logged here and still counts as answered.
  bool found = false;
  for (auto& c : gameObject().components()) {
    const TypeInfo* t = types.find(c->typeName());
    if (t && t->operation(event.operation)) found = true;
  }
  if (!found) return false;
  // An event without an argument leaves the list empty and so calls the operation with none.
  std::vector<Value> args;
  if (auto* s = std::get_if<std::string>(&event.argument)) args.push_back(Value::of(*s));
  if (auto* f = std::get_if<float>(&event.argument)) args.push_back(Value::of(*f));
  if (auto* i = std::get_if<int>(&event.argument)) args.push_back(Value::of(*i));
  Value result;
  Status s = types.callOn(gameObject(), "", event.operation, args, result);
  if (!s && firstReport('c', event.operation)) log::write(who() + ": " + s.message);
  return true;
}

bool Animator::fire(const AnimatorState& state, const AnimationEvent& event, std::uint64_t serial) {
  bool answered = false;
  // An installed invoker replaces the component lookup altogether, and its result says whether the
  // event was answered.
  if (auto& invoker = invokerSlot()) {
    answered = invoker(gameObject(), event);
  } else {
    answered = callOperation(event);
  }
  if (!listeners_.empty()) {
    answered = true;
    inEvent_ = true;
    // A clearEventListeners call from a listener stops the loop, so the remaining listeners miss
    // this event too.
    for (std::size_t i = 0; i < listeners_.size() && !clearAfterEvent_; ++i) listeners_[i](event);
    inEvent_ = false;
    if (clearAfterEvent_) listeners_.clear();
    clearAfterEvent_ = false;
    // Listeners added during the event join after any clearing and first hear the next event.
    for (auto& l : addedDuringEvent_) listeners_.push_back(std::move(l));
    addedDuringEvent_.clear();
  }
  if (!answered && firstReport('e', event.operation))
    log::write(who() + ": nothing answers event '" + event.operation + "' of clip '" +
               state.clip->name() + "'");
  // A handler that switched state, swapped the controller or switched this animator off ends the
  // frame's events.
  return serial == serial_ && isActiveAndEnabled();
}

// ------------------------------------------------------------ parameters

int Animator::lookup(std::string_view name, ParameterKind kind) const {
  if (!controller_) {
    if (firstReport('p', name))
      log::write(who() + ": parameter '" + std::string(name) + "' ignored, no controller");
    return -1;
  }
  int p = controller_->findParameter(name);
  if (p < 0) {
    if (firstReport('p', name))
      log::write(who() + ": unknown parameter '" + std::string(name) + "'");
    return -1;
  }
  ParameterKind actual = controller_->parameters()[p].kind;
  // Bool and Trigger are interchangeable here; any other mismatch is logged once per name, and -1
  // makes setters do nothing and getters return false or 0.
  if (actual != kind && !(flagKind(actual) && flagKind(kind))) {
    if (firstReport('p', name))
      log::write(who() + ": parameter '" + std::string(name) + "' is a " + parameterKindName(actual) +
                 ", not a " + parameterKindName(kind));
    return -1;
  }
  return p;
}

void Animator::setBool(std::string_view name, bool value) {
  if (int p = lookup(name, ParameterKind::Bool); p >= 0) values_[p].flag = value;
}

bool Animator::getBool(std::string_view name) const {
  int p = lookup(name, ParameterKind::Bool);
  return p >= 0 && values_[p].flag;
}

void Animator::setFloat(std::string_view name, float value) {
  if (int p = lookup(name, ParameterKind::Float); p >= 0) values_[p].number = value;
}

float Animator::getFloat(std::string_view name) const {
  int p = lookup(name, ParameterKind::Float);
  return p >= 0 ? values_[p].number : 0.0f;
}

void Animator::setInteger(std::string_view name, int value) {
  if (int p = lookup(name, ParameterKind::Int); p >= 0) values_[p].integer = value;
}

int Animator::getInteger(std::string_view name) const {
  int p = lookup(name, ParameterKind::Int);
  return p >= 0 ? values_[p].integer : 0;
}

void Animator::setTrigger(std::string_view name) {
  // The flag stays up until a transition takes it or resetTrigger lowers it.
  if (int p = lookup(name, ParameterKind::Trigger); p >= 0) values_[p].flag = true;
}

void Animator::resetTrigger(std::string_view name) {
  if (int p = lookup(name, ParameterKind::Trigger); p >= 0) values_[p].flag = false;
}

bool Animator::hasParameter(std::string_view name) const {
  // Logs nothing and accepts any kind, so it suits asking for an optional parameter before setting
  // it.
  return controller_ && controller_->findParameter(name) >= 0;
}

// ------------------------------------------------------------ events, reports

void Animator::addEventListener(EventListener listener) {
  // An empty std::function would throw when called. While an event runs, new listeners go to a
  // side list, since growing listeners_ could move the function being executed.
  if (!listener) return;
  (inEvent_ ? addedDuringEvent_ : listeners_).push_back(std::move(listener));
}

void Animator::clearEventListeners() {
  if (inEvent_) {
    // Clearing at once would destroy the listener that is running, so fire does it afterwards.
    // Listeners queued before this call are dropped as well, while those added after it are kept.
    clearAfterEvent_ = true;
    addedDuringEvent_.clear();
  } else {
    listeners_.clear();
  }
}

bool Animator::firstReport(char what, std::string_view name) const {
  // `what` keeps the kinds of problem apart, so a state and a parameter of the same name are each
  // logged once.
  for (const auto& [w, n] : reported_)
    if (w == what && n == name) return false;
  reported_.emplace_back(what, std::string(name));
  return true;
}

std::string Animator::who() const {
  return controller_ ? "animator (controller '" + controller_->name() + "')"
                     : std::string("animator (no controller)");
}

void Animator::reflect(TypeBuilder<Animator>& t) {
  using A = Animator;
  t.property<std::string>(
       "controller",
       [](const A& a) { return a.controller_ ? a.controller_->name() : std::string(); },
       [](A& a, const std::string& name) {
         // An empty name removes the controller. An unknown one throws, unlike setController by
         // name, which logs and returns false; in both cases the current controller stays.
         if (name.empty()) {
           a.setController(nullptr);
           return;
         }
         auto found = a.world().system<AnimatorLibrary>().findController(name);
         if (!found)
           format::throwInvalidArgument(
               {"no animator controller named '", name, "' is registered"});
         a.setController(std::move(found));
       })
      .property<std::string>("avatar", &A::avatar,
                             [](A& a, const std::string& s) { a.setAvatar(s); })
      .property<bool>("applyRootMotion", &A::applyRootMotion, &A::setApplyRootMotion)
      .property<float>("speed", &A::speed, &A::setSpeed)
      .property<std::string>("currentState", &A::currentStateName)
      .property<float>("normalizedTime", &A::normalizedTime)
      .op("Play", &A::playNamed)
      .op("IsInState", &A::isInStateNamed)
      .op("SetBool", &A::setBoolNamed)
      .op("GetBool", &A::getBoolNamed)
      .op("SetFloat", &A::setFloatNamed)
      .op("GetFloat", &A::getFloatNamed)
      .op("SetInteger", &A::setIntegerNamed)
      .op("GetInteger", &A::getIntegerNamed)
      .op("SetTrigger", &A::setTriggerNamed)
      .op("ResetTrigger", &A::resetTriggerNamed);
}

}  // namespace soak
