#pragma once
// Animation controllers: the parameters, states and transitions that choose
// which clip an animator plays. A controller is shared, immutable data once
// built; every animator that uses it keeps its own parameter values.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace soak {

/// The kind of a controller parameter.
enum class ParameterKind { Bool, Float, Int, Trigger };

/// "bool", "float", "int" or "trigger", for messages.
const char* parameterKindName(ParameterKind kind);

/// The value of one parameter; only the member of its kind is meaningful
/// (`flag` for bools and triggers).
struct ParameterValue {
  bool flag = false;  ///< bool value, or whether a trigger is set
  float number = 0;   ///< float value
  int integer = 0;    ///< int value
};

/// A declared parameter with its default value.
struct AnimatorParameter {
  std::string name;             ///< unique within the controller
  ParameterKind kind;           ///< bool, float, int or trigger
  ParameterValue defaultValue;  ///< the value an animator starts with
};

/// How a condition compares its parameter.
enum class ConditionOp {
  BoolEquals,  ///< bool parameter equals `flag`
  Greater,     ///< float or int parameter above the threshold
  Less,        ///< float or int parameter below the threshold
  Equals,      ///< int parameter equals `integer`
  NotEqual,    ///< int parameter differs from `integer`
  TriggerSet,  ///< trigger parameter is set (a transition that fires consumes it)
};

/// One condition of a transition. Build it with the named constructors.
struct AnimatorCondition {
  std::string parameter;                     ///< the parameter's name
  ConditionOp op = ConditionOp::BoolEquals;  ///< the comparison
  bool flag = true;                          ///< BoolEquals: the value wanted
  float number = 0;                          ///< float Greater/Less: the threshold
  int integer = 0;                           ///< int comparisons: the threshold

  /// The bool parameter equals `value`.
  static AnimatorCondition boolIs(std::string parameter, bool value);
  /// The float parameter is above `threshold`.
  static AnimatorCondition floatGreater(std::string parameter, float threshold);
  /// The float parameter is below `threshold`.
  static AnimatorCondition floatLess(std::string parameter, float threshold);
  /// The int parameter equals `value`.
  static AnimatorCondition intEquals(std::string parameter, int value);
  /// The int parameter differs from `value`.
  static AnimatorCondition intNotEqual(std::string parameter, int value);
  /// The int parameter is above `threshold`.
  static AnimatorCondition intGreater(std::string parameter, int threshold);
  /// The int parameter is below `threshold`.
  static AnimatorCondition intLess(std::string parameter, int threshold);
  /// The trigger is set.
  static AnimatorCondition trigger(std::string parameter);
};

/// A transition between states. All conditions must hold (and the exit time be
/// reached, when it has one) for it to fire.
struct AnimatorTransition {
  /// The `from` of a transition that can leave any state.
  static constexpr std::string_view kAnyState = "*";

  std::string from;                           ///< the state it leaves, or kAnyState
  std::string to;                             ///< the state it enters
  std::vector<AnimatorCondition> conditions;  ///< all must hold
  bool hasExitTime = false;  ///< also wait until the state has played to `exitTime`
  /// Normalized time of the state (1 = one full play; 2.5 = half-way through the
  /// third loop) from which the transition may fire.
  float exitTime = 1;
  /// Any-state transitions only: whether it may restart the state it leads to.
  bool canTransitionToSelf = false;
};

/// A state: the clip it plays and how fast.
struct AnimatorState {
  std::string name;                           ///< unique within the controller
  std::shared_ptr<const AnimationClip> clip;  ///< may be null: a still state one second long
  float speed = 1;                            ///< playback speed, 0 or more
  std::string speedParameter;                 ///< optional float parameter multiplying `speed`
};

/// A controller: parameters, states and transitions, checked as they are added.
/// Parameters and states must be added before the transitions that name them.
/// Every adding call throws std::invalid_argument with a precise message on bad input.
class AnimatorController {
 public:
  /// `name` is the identifier the library registers it under; it must not be empty.
  explicit AnimatorController(std::string name);

  /// Declares a bool parameter.
  AnimatorController& addBool(std::string name, bool defaultValue = false);
  /// Declares a float parameter.
  AnimatorController& addFloat(std::string name, float defaultValue = 0);
  /// Declares an int parameter.
  AnimatorController& addInteger(std::string name, int defaultValue = 0);
  /// Declares a trigger (starts unset).
  AnimatorController& addTrigger(std::string name);
  /// Declares a state; the first state added is the default state.
  AnimatorController& addState(AnimatorState state);
  /// Shorthand for a state playing `clip` at `speed`.
  AnimatorController& addState(std::string name, std::shared_ptr<const AnimationClip> clip,
                               float speed = 1);
  /// Makes an existing state the one an animator starts in.
  AnimatorController& setDefaultState(std::string_view name);
  /// Adds a transition; transitions are tried in the order they were added.
  AnimatorController& addTransition(AnimatorTransition transition);

  /// The identifier.
  const std::string& name() const { return name_; }
  /// Parameters in declaration order.
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  /// States in declaration order.
  const std::vector<AnimatorState>& states() const { return states_; }
  /// Transitions in declaration order.
  const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
  /// Index of the default state, or -1 when there are no states.
  int defaultState() const { return defaultState_; }
  /// Index of a parameter by name, or -1.
  int findParameter(std::string_view name) const;
  /// Index of a state by name, or -1.
  int findState(std::string_view name) const;

 private:
  friend class Animator;

  // Names resolved to indices, so that animators never compare strings per frame.
  struct Condition {
    int parameter;
    ConditionOp op;
    ParameterKind kind;
    bool flag;
    float number;
    int integer;
  };
  struct Link {
    int from;  // -1 for any state
    int to;
    bool hasExitTime;
    float exitTime;
    bool canTransitionToSelf;
    std::vector<Condition> conditions;
  };

  AnimatorController& addParameter(std::string name, ParameterKind kind, ParameterValue value);
  std::string where() const;

  std::string name_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::vector<int> stateSpeedParameter_;  // per state, -1 when none
  std::vector<AnimatorTransition> transitions_;
  std::vector<Link> anyLinks_;    // any-state transitions, in order
  std::vector<Link> stateLinks_;  // from a given state, in order
  int defaultState_ = -1;
};

}  // namespace soak
