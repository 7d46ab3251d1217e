#pragma once
// The tween kinds: functions that start a tween on a scene object or a value.
//
// Each function creates the tween in the world of its target (reached through
// the target itself), returns it for setting options, and leaves it to run:
//
//   TweenHandle pulse = tweenColor(renderer, getColour, setColour, red, 0.6f)
//                           .setEase(Ease::Linear)
//                           .setLoops(Tween::kForever, LoopType::Yoyo);
//   tweenScale(counter, 0.9f, 0.05f).onComplete([&counter] { tweenScale(counter, 0.7f, 0.05f); });
//
// A tween is killed silently once its target is destroyed, before it would
// touch the target again, so getters and setters may capture the target (or
// anything it owns) by reference.
//
// Colour, fade and fill kinds of materials, images and text labels live with
// those classes and are written on the generic kinds here, for example:
//
//   Tween& tweenFill(Image& image, float end, float duration) {
//     return tweenFloat(image, [&image] { return image.fillAmount(); },
//                       [&image](float v) { image.setFillAmount(v); }, end, duration);
//   }
//   Tween& tweenFade(Label& label, float alpha, float duration) {
//     return tweenFade(label, [&label] { return label.color(); },
//                      [&label](const Color& c) { label.setColor(c); }, alpha, duration);
//   }

#include <functional>

#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"
#include "platform/tween/JumpTween.h"
#include "platform/tween/LookAtTween.h"
#include "platform/tween/PunchTween.h"
#include "platform/tween/RotateTween.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/ValueTween.h"

namespace soak {

class Component;
class GameObject;
class World;

/// What a generic tween belongs to: the world that runs it and the object whose
/// destruction kills it. Made implicitly from a scene object or a component.
struct TweenTarget {
  TweenTarget(GameObject& object);    ///< the object and its world
  TweenTarget(Component& component);  ///< the component and its object's world
  /// Any object of `w` (for targets that are neither objects nor components).
  TweenTarget(World& w, Ref<Object> o) : world(&w), object(std::move(o)) {}

  World* world;        ///< the world whose TweenSystem runs the tween
  Ref<Object> object;  ///< liveness: the tween dies with it
};

// ---------------------------------------------------------------- transforms

/// Moves the position (world or local) to `end`.
Tween& tweenMove(GameObject& object, const Vec3& end, float duration, Space space = Space::World);
/// Moves one coordinate of the position to `end`; the other two are left to others
/// (two single-axis moves of one object may run at once).
Tween& tweenMoveAxis(GameObject& object, Axis axis, float end, float duration,
                     Space space = Space::World);
/// Turns the rotation (world or local) to Euler degrees, the shortest way by default.
Tween& tweenRotate(GameObject& object, const Vec3& euler, float duration,
                   Space space = Space::World, RotateMode mode = RotateMode::Shortest);
/// Scales the local scale to `end`.
Tween& tweenScale(GameObject& object, const Vec3& end, float duration);
/// Scales the local scale to `end` on all three axes.
Tween& tweenScale(GameObject& object, float end, float duration);
/// Scales one axis of the local scale to `end`.
Tween& tweenScaleAxis(GameObject& object, Axis axis, float end, float duration);
/// Jumps the position (world or local) to `end` with `jumps` hops of `height` (see JumpTween).
Tween& tweenJump(GameObject& object, const Vec3& end, float height, int jumps, float duration,
                 Space space = Space::World);
/// Punches the local position by `strength` (see PunchTween).
Tween& tweenPunchPosition(GameObject& object, const Vec3& strength, float duration,
                          int vibrations = 10, float elasticity = 1.0f);
/// Punches the local scale by `strength`.
Tween& tweenPunchScale(GameObject& object, const Vec3& strength, float duration,
                       int vibrations = 10, float elasticity = 1.0f);
/// Punches the local rotation by `strength` Euler degrees.
Tween& tweenPunchRotation(GameObject& object, const Vec3& strength, float duration,
                          int vibrations = 10, float elasticity = 1.0f);
/// Turns the object to face `point` (see LookAtTween).
Tween& tweenLookAt(GameObject& object, const Vec3& point, float duration, const Vec3& up = vec::up);

// ---------------------------------------------------------------- values

/// Tweens any float from `get()` (read when the tween starts) to `end` through `set`.
Tween& tweenFloat(TweenTarget target, std::function<float()> get,
                  std::function<void(const float&)> set, float end, float duration);
/// Tweens any Vec2.
Tween& tweenVec2(TweenTarget target, std::function<Vec2()> get,
                 std::function<void(const Vec2&)> set, const Vec2& end, float duration);
/// Tweens any Vec3.
Tween& tweenVec3(TweenTarget target, std::function<Vec3()> get,
                 std::function<void(const Vec3&)> set, const Vec3& end, float duration);
/// Tweens a colour, all four components.
Tween& tweenColor(TweenTarget target, std::function<Color()> get,
                  std::function<void(const Color&)> set, const Color& end, float duration);
/// Tweens only the alpha of a colour to `alpha`; red, green and blue are read
/// back every frame and left as they are.
Tween& tweenFade(TweenTarget target, std::function<Color()> get,
                 std::function<void(const Color&)> set, float alpha, float duration);

/// Kills every running tween of `target`; returns how many.
int killTweens(TweenTarget target);

}  // namespace soak
