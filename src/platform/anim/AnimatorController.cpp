/*
 * Builds an animation controller step by step and refuses bad input at the call that brings it.
 * Each adding call validates its argument first and stores it last, so a refused call leaves the
 * controller as it was. Parameters and states are found by name and known by their position.
 * Transitions are checked against both and turned into links that hold indices instead of names,
 * which is why they must be added after what they mention. The condition factories only fill in
 * plain data; nothing in a condition is checked until a transition carrying it is added.
 */
#include "platform/anim/AnimatorController.h"

#include <cmath>
#include <stdexcept>

#include "platform/core/Format.h"

namespace soak {

const char* parameterKindName(ParameterKind kind) {
  switch (kind) {
    case ParameterKind::Bool:
      return "bool";
    case ParameterKind::Float:
      return "float";
    case ParameterKind::Int:
      return "int";
    case ParameterKind::Trigger:
      return "trigger";
  }
  // Reached only by a value outside the enum, since every declared kind returns above.
  return "?";
}

namespace {

const char* opName(ConditionOp op) {
  switch (op) {
    case ConditionOp::BoolEquals:
      return "bool-equals";
    case ConditionOp::Greater:
      return "greater";
    case ConditionOp::Less:
      return "less";
    case ConditionOp::Equals:
      return "equals";
    case ConditionOp::NotEqual:
      return "not-equal";
    case ConditionOp::TriggerSet:
      return "trigger-set";
  }
  return "?";
}

// Decides which comparisons a parameter's kind allows. Greater and Less take floats and ints,
// while Equals and NotEqual take ints alone, so a float cannot be tested for equality. A trigger
// passes only TriggerSet: a boolIs condition on one is refused, although both kinds keep their
// value in `flag`.
bool opFits(ConditionOp op, ParameterKind kind) {
  switch (op) {
    case ConditionOp::BoolEquals:
      return kind == ParameterKind::Bool;
    case ConditionOp::Greater:
    case ConditionOp::Less:
      return kind == ParameterKind::Float || kind == ParameterKind::Int;
    case ConditionOp::Equals:
    case ConditionOp::NotEqual:
      return kind == ParameterKind::Int;
    case ConditionOp::TriggerSet:
      return kind == ParameterKind::Trigger;
  }
  return false;
}
}  // namespace

// ------------------------------------------------------------------ conditions

AnimatorCondition AnimatorCondition::boolIs(std::string parameter, bool value) {
  // Like the other factories, fills only the members its comparison needs and leaves the rest at
  // their defaults.
  AnimatorCondition c;
  c.parameter = std::move(parameter);
  c.op = ConditionOp::BoolEquals;
  c.flag = value;
  return c;
}

AnimatorCondition AnimatorCondition::floatGreater(std::string parameter, float threshold) {
  AnimatorCondition c;
  c.parameter = std::move(parameter);
  c.op = ConditionOp::Greater;
  c.number = threshold;
  return c;
}

AnimatorCondition AnimatorCondition::floatLess(std::string parameter, float threshold) {
  AnimatorCondition c;
  c.parameter = std::move(parameter);
  c.op = ConditionOp::Less;
  c.number = threshold;
  return c;
}

AnimatorCondition AnimatorCondition::intEquals(std::string parameter, int value) {
  AnimatorCondition c;
  c.parameter = std::move(parameter);
  c.op = ConditionOp::Equals;
  c.integer = value;
  return c;
}

AnimatorCondition AnimatorCondition::intNotEqual(std::string parameter, int value) {
  AnimatorCondition c;
  c.parameter = std::move(parameter);
  c.op = ConditionOp::NotEqual;
  c.integer = value;
  return c;
}

AnimatorCondition AnimatorCondition::intGreater(std::string parameter, int threshold) {
  AnimatorCondition c;
  c.parameter = std::move(parameter);
  c.op = ConditionOp::Greater;
  // Shares its op with floatGreater but puts the threshold in `integer`, not `number`. The op
  // alone therefore doesn't tell which member counts; the parameter's kind does.
  c.integer = threshold;
  return c;
}

AnimatorCondition AnimatorCondition::intLess(std::string parameter, int threshold) {
  AnimatorCondition c;
  c.parameter = std::move(parameter);
  c.op = ConditionOp::Less;
  c.integer = threshold;
  return c;
}

AnimatorCondition AnimatorCondition::trigger(std::string parameter) {
  AnimatorCondition c;
  c.parameter = std::move(parameter);
  c.op = ConditionOp::TriggerSet;
  return c;
}

// ------------------------------------------------------------------ controller

AnimatorController::AnimatorController(std::string name) : name_(std::move(name)) {
  // Tests the member because the argument has already been moved from.
  if (name_.empty()) format::throwInvalidArgument({"animator controller: the name is empty"});
}

std::string AnimatorController::where() const {
  return "animator controller '" + name_ + "': ";
}

int AnimatorController::findParameter(std::string_view name) const {
  // A linear search with exact, case-sensitive matching. Entries are only ever appended, so an
  // index handed out here stays valid while the controller is being extended.
  for (std::size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::findState(std::string_view name) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

// The common end of the four typed adders, so names are unique across all kinds: a bool and a
// float can't both be called "run".
AnimatorController& AnimatorController::addParameter(std::string name, ParameterKind kind,
                                                     ParameterValue value) {
  if (name.empty()) format::throwInvalidArgument({where(), "a parameter has no name"});
  if (findParameter(name) >= 0)
    format::throwInvalidArgument({where(), "parameter '", name, "' is declared twice"});
  parameters_.push_back({std::move(name), kind, value});
  return *this;
}

AnimatorController& AnimatorController::addBool(std::string name, bool defaultValue) {
  ParameterValue v;
  v.flag = defaultValue;
  return addParameter(std::move(name), ParameterKind::Bool, v);
}

AnimatorController& AnimatorController::addFloat(std::string name, float defaultValue) {
  ParameterValue v;
  v.number = defaultValue;
  return addParameter(std::move(name), ParameterKind::Float, v);
}

AnimatorController& AnimatorController::addInteger(std::string name, int defaultValue) {
  ParameterValue v;
  v.integer = defaultValue;
  return addParameter(std::move(name), ParameterKind::Int, v);
}

AnimatorController& AnimatorController::addTrigger(std::string name) {
  return addParameter(std::move(name), ParameterKind::Trigger, {});
}

AnimatorController& AnimatorController::addState(AnimatorState state) {
  if (state.name.empty()) format::throwInvalidArgument({where(), "a state has no name"});
  // addTransition reads this name in `from` as "any state", so a state that bore it could never be
  // named as the one a transition leaves.
  if (state.name == AnimatorTransition::kAnyState)
    format::throwInvalidArgument(
        {where(), "'", state.name, "' is reserved for any-state transitions"});
  if (findState(state.name) >= 0)
    format::throwInvalidArgument({where(), "state '", state.name, "' is declared twice"});
  // Written as a negated comparison so that NaN, which fails every comparison, is refused along
  // with negative numbers. Positive infinity passes that half and is caught by isfinite. Zero is
  // allowed.
  if (!(state.speed >= 0) || !std::isfinite(state.speed))
    format::throwInvalidArgument({where(), "state '", state.name, "' has speed ",
                                  format::number(state.speed), "; it must be 0 or more"});
  // Stays -1 when the state names no speed parameter. A name that is given must already be
  // declared, and as a float.
  int speedParameter = -1;
  if (!state.speedParameter.empty()) {
    speedParameter = findParameter(state.speedParameter);
    if (speedParameter < 0)
      format::throwInvalidArgument({where(), "state '", state.name, "' uses speed parameter '",
                                    state.speedParameter, "', which is not declared"});
    if (parameters_[speedParameter].kind != ParameterKind::Float)
      format::throwInvalidArgument(
          {where(), "state '", state.name, "' uses speed parameter '", state.speedParameter,
           "', which is a ", parameterKindName(parameters_[speedParameter].kind), ", not a float"});
  }
  // The two vectors run in parallel: entry i of stateSpeedParameter_ belongs to state i, so they
  // must grow together.
  states_.push_back(std::move(state));
  stateSpeedParameter_.push_back(speedParameter);
  // True only for the first state, whose index is 0. Later additions leave the default alone,
  // including one chosen with setDefaultState.
  if (defaultState_ < 0) defaultState_ = 0;
  return *this;
}

AnimatorController& AnimatorController::addState(std::string name,
                                                 std::shared_ptr<const AnimationClip> clip,
                                                 float speed) {
  AnimatorState s;
  s.name = std::move(name);
  s.clip = std::move(clip);
  s.speed = speed;
  return addState(std::move(s));
}

AnimatorController& AnimatorController::setDefaultState(std::string_view name) {
  int i = findState(name);
  if (i < 0) format::throwInvalidArgument({where(), "default state '", name, "' is not declared"});
  defaultState_ = i;
  return *this;
}

AnimatorController& AnimatorController::addTransition(AnimatorTransition transition) {
  const bool fromAny = transition.from == AnimatorTransition::kAnyState;
  // Made only for a refusal: a controller declares its transitions at start-up, many of them.
  const auto label = [&] {
    // Reads the transition by reference, so it may only be called before the transition is moved
    // away at the end.
    return "transition '" + transition.from + "' -> '" + transition.to + "'";
  };
  Link link{};
  // Here -1 means "any state", the same number findState returns for an unknown name; the next
  // check needs `fromAny` to tell them apart.
  link.from = fromAny ? -1 : findState(transition.from);
  if (!fromAny && link.from < 0)
    format::throwInvalidArgument({where(), label(), " leaves an undeclared state"});
  link.to = findState(transition.to);
  if (link.to < 0) format::throwInvalidArgument({where(), label(), " enters an undeclared state"});
  if (transition.hasExitTime &&
      (!(transition.exitTime >= 0) || !std::isfinite(transition.exitTime)))
    format::throwInvalidArgument({where(), label(), " has exit time ",
                                  format::number(transition.exitTime), "; it must be 0 or more"});
  // Only any-state transitions are held to this. One leaving a given state may have neither, and
  // an exit time of 0 is enough to pass.
  if (fromAny && !transition.hasExitTime && transition.conditions.empty())
    format::throwInvalidArgument({where(), label(),
                                  " has neither conditions nor an exit time and would fire every "
                                  "frame"});
  link.hasExitTime = transition.hasExitTime;
  link.exitTime = transition.exitTime;
  link.canTransitionToSelf = transition.canTransitionToSelf;
  for (const AnimatorCondition& c : transition.conditions) {
    int p = findParameter(c.parameter);
    if (p < 0)
      format::throwInvalidArgument(
          {where(), label(), " tests parameter '", c.parameter, "', which is not declared"});
    ParameterKind kind = parameters_[p].kind;
    if (!opFits(c.op, kind))
      format::throwInvalidArgument({where(), label(), " applies a ", opName(c.op), " test to '",
                                    c.parameter, "', which is a ", parameterKindName(kind)});
    // Keeps the kind beside the op, as Greater and Less serve both floats and ints. For example,
    // with "pace" (float) and "hit" (trigger) declared in that order, a trigger condition on "hit"
    // becomes parameter 1, TriggerSet, Trigger, with flag true and both numbers 0 by default.
    link.conditions.push_back({p, c.op, kind, c.flag, c.number, c.integer});
  }
  (fromAny ? anyLinks_ : stateLinks_).push_back(std::move(link));
  // The link went to one of two lists, each in the order of adding; this list keeps the named form
  // of both kinds together.
  transitions_.push_back(std::move(transition));
  return *this;
}

}  // namespace soak
