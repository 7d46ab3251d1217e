#pragma once
// The animator component: plays the states of an animation controller on its
// object, driven by parameters, and calls the operations marked in the clips.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"

namespace soak {

template <class C>
class TypeBuilder;

/// Plays an animation controller on its object. Every frame (game time) it
/// first starts a state that is waiting to start (firing its events at 0),
/// then fires at most one transition (any-state transitions first, each group in
/// declaration order; the new state starts at once), then advances the state's
/// clip and fires every event whose moment was crossed, once per crossing, loop
/// wrap-arounds and frames longer than the clip included.
///
/// Parameters: unknown names (and setters of the wrong kind) are ignored and
/// reported once per name through the log. Bools and triggers accept each
/// other's setters and getters, so data that treats a trigger as a flag still works.
///
/// Normalized time counts plays: 0.5 is half-way through the first play, 2.5
/// half-way through the third loop. A non-looping clip holds its last moment
/// once it has run out (no more events, no more root motion), while its
/// normalized time keeps growing.
///
/// A copy (from a template or a live object) takes the configuration only:
/// it starts in the default state with default parameters and no listeners.
class Animator final : public Component {
  SOAK_COMPONENT(Animator)

  /// Calls an event's operation on the components of the object; true when something answered.
  using EventInvoker = std::function<bool(GameObject&, const AnimationEvent&)>;
  /// Hears every event this animator fires.
  using EventListener = std::function<void(const AnimationEvent&)>;

  /// Frames longer than this many loops of a clip fire the events of the first ones only.
  static constexpr int kMaxLoopsPerFrame = 1000;

  Animator() = default;
  /// An animator starting in the controller's default state.
  explicit Animator(std::shared_ptr<const AnimatorController> controller);
  /// Copies the configuration; the copy starts afresh (see the class comment).
  Animator(const Animator& other);

  /// Installs the process-wide hook that delivers events to components (null
  /// removes it). Not to be called from inside an event.
  static void setEventInvoker(EventInvoker invoker);
  /// Whether an event invoker is installed.
  static bool hasEventInvoker();

  // Controller and avatar.
  /// Swaps the controller: values of parameters whose name and kind still exist
  /// are kept, the others take the new defaults, and the new default state
  /// starts. Setting the current controller again does nothing; null stops animating.
  void setController(std::shared_ptr<const AnimatorController> controller);
  /// Swaps to the controller registered under `name` in the world's
  /// AnimatorLibrary (the animator must belong to an object). False, with a log
  /// line, when there is none.
  bool setController(std::string_view name);
  /// Removes the controller: the animator stops animating.
  void setController(std::nullptr_t) { setController(std::shared_ptr<const AnimatorController>()); }
  /// The controller in use, possibly null.
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
  /// The skeleton mapping's identifier.
  const std::string& avatar() const { return avatar_; }
  /// Swaps the skeleton mapping. A different avatar rebinds the character: the
  /// default state starts again; parameter values are kept.
  void setAvatar(std::string avatar);

  // Playback.
  /// Whether the clips' root motion moves the object.
  bool applyRootMotion() const { return applyRootMotion_; }
  /// Turns root motion on or off.
  void setApplyRootMotion(bool on) { applyRootMotion_ = on; }
  /// Playback speed multiplier for every state.
  float speed() const { return speed_; }
  /// Sets the playback speed; negative values are taken as 0.
  void setSpeed(float speed) { speed_ = speed > 0 ? speed : 0; }
  /// Goes to a state now; it starts (firing its events at 0) on the next update.
  /// Playing the current state restarts it. False, with a log line, for an unknown state.
  bool play(std::string_view stateName);
  /// The current state's name, or empty without a controller.
  const std::string& currentStateName() const;
  /// Whether the current state has that name.
  bool isInState(std::string_view stateName) const;
  /// Normalized time of the current state (see the class comment); a state
  /// without a clip counts as one second long.
  float normalizedTime() const;

  // Parameters.
  /// Sets a bool (or a trigger: true sets it, false resets it).
  void setBool(std::string_view name, bool value);
  /// A bool's value (or whether a trigger is set); false when unknown.
  bool getBool(std::string_view name) const;
  /// Sets a float.
  void setFloat(std::string_view name, float value);
  /// A float's value; 0 when unknown.
  float getFloat(std::string_view name) const;
  /// Sets an int.
  void setInteger(std::string_view name, int value);
  /// An int's value; 0 when unknown.
  int getInteger(std::string_view name) const;
  /// Sets a trigger; it stays set until a transition that tests it fires.
  void setTrigger(std::string_view name);
  /// Clears a trigger that no transition has used yet.
  void resetTrigger(std::string_view name);
  /// Whether the controller declares a parameter with that name.
  bool hasParameter(std::string_view name) const;

  // Events.
  /// Adds a listener that hears every event this animator fires, after the invoker.
  /// Listeners may add and clear listeners; that takes effect after the current event.
  void addEventListener(EventListener listener);
  /// Removes every listener.
  void clearEventListeners();

  /// Runs one frame of the controller with the world's game time.
  void onUpdate() override;
  /// Runs the controller for `dt` seconds (the frame callback calls this).
  void update(float dt);

  /// Registers what scene files and the driver reach by name; `controller` goes by
  /// the name it has in the world's AnimatorLibrary.
  static void reflect(TypeBuilder<Animator>& t);

 private:
  // Operations by name pass owned strings.
  bool playNamed(const std::string& state) { return play(state); }
  bool isInStateNamed(const std::string& state) const { return isInState(state); }
  void setBoolNamed(const std::string& name, bool value) { setBool(name, value); }
  bool getBoolNamed(const std::string& name) const { return getBool(name); }
  void setFloatNamed(const std::string& name, float value) { setFloat(name, value); }
  float getFloatNamed(const std::string& name) const { return getFloat(name); }
  void setIntegerNamed(const std::string& name, int value) { setInteger(name, value); }
  int getIntegerNamed(const std::string& name) const { return getInteger(name); }
  void setTriggerNamed(const std::string& name) { setTrigger(name); }
  void resetTriggerNamed(const std::string& name) { resetTrigger(name); }

  using Link = AnimatorController::Link;

  void enterState(int state);
  bool startState();
  const Link* pickTransition() const;
  bool holds(const Link& link) const;
  void run(float dt);
  bool callOperation(const AnimationEvent& event);
  bool fire(const AnimatorState& state, const AnimationEvent& event, std::uint64_t serial);
  int lookup(std::string_view name, ParameterKind kind) const;
  bool firstReport(char what, std::string_view name) const;
  std::string who() const;

  std::shared_ptr<const AnimatorController> controller_;
  std::string avatar_;
  bool applyRootMotion_ = false;
  float speed_ = 1;

  std::vector<ParameterValue> values_;  // one per controller parameter
  int state_ = -1;
  double stateTime_ = 0;  // clip seconds played in the current state
  bool pendingStart_ = false;
  std::uint64_t serial_ =
      0;  // counts state entries, so event handlers that switch state stop the rest

  std::vector<EventListener> listeners_;
  std::vector<EventListener> addedDuringEvent_;  // joins listeners_ after the event
  bool inEvent_ = false;
  bool clearAfterEvent_ = false;
  mutable std::vector<std::pair<char, std::string>>
      reported_;  // (kind of report, name) already logged
};

}  // namespace soak
