/*
 * Builds a tween for each request, hands it to the TweenSystem of the target's world and returns a
 * reference to it for setting options. Position, scale and plain values become a getter and setter
 * pair that goes through addValue(); rotation, jump, punch and look-at have classes of their own.
 * The system owns the result and frees it after it completes or is killed, so the reference must
 * not be kept beyond that.
 */
#include "platform/tween/Tweens.h"

#include "platform/core/Component.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace soak {

TweenTarget::TweenTarget(GameObject& o) : world(&o.world()), object(static_cast<Object&>(o)) {}

// The component itself is the target, not its game object, so killTweens() on the game object does
// not match tweens made through a component.
TweenTarget::TweenTarget(Component& c) : world(&c.world()), object(static_cast<Object&>(c)) {}

namespace {

TweenSystem& systemOf(GameObject& object) {
  return object.world().system<TweenSystem>();
}

// T has to be named at each call that passes lambdas, because it cannot be deduced from a lambda
// for a std::function parameter.
template <class T>
Tween& addValue(TweenTarget target, std::function<T()> get, std::function<void(const T&)> set,
                const T& end, float duration) {
  return target.world->system<TweenSystem>().add(std::make_unique<ValueTween<T>>(
      std::move(target.object), std::move(get), std::move(set), end, duration));
}

int index(Axis axis) {
  return axis == Axis::X ? 0 : axis == Axis::Y ? 1 : 2;
}

}  // namespace

Tween& tweenMove(GameObject& object, const Vec3& end, float duration, Space space) {
  // The lambdas copy this pointer because they outlive the call. Tween::advance() checks the
  // target before it reaches them, so the pointer is not followed once the object is gone.
  Transform* t = &object.transform();
  if (space == Space::World)
    return addValue<Vec3>(
        object, [t] { return t->position(); }, [t](const Vec3& p) { t->setPosition(p); }, end,
        duration);
  return addValue<Vec3>(
      object, [t] { return t->localPosition(); }, [t](const Vec3& p) { t->setLocalPosition(p); },
      end, duration);
}

Tween& tweenMoveAxis(GameObject& object, Axis axis, float end, float duration, Space space) {
  Transform* t = &object.transform();
  const int i = index(axis);
  if (space == Space::World)
    return addValue<float>(
        object, [t, i] { return t->position()[i]; },
        [t, i](const float& v) {
          // Read again on each write, so the other two coordinates keep what others gave them. An
          // X move and a Z move can run together, where writing back a stored vector would undo
          // the other's progress.
          Vec3 p = t->position();
          p[i] = v;
          t->setPosition(p);
        },
        end, duration);
  return addValue<float>(
      object, [t, i] { return t->localPosition()[i]; },
      [t, i](const float& v) {
        Vec3 p = t->localPosition();
        p[i] = v;
        t->setLocalPosition(p);
      },
      end, duration);
}

Tween& tweenRotate(GameObject& object, const Vec3& euler, float duration, Space space,
                   RotateMode mode) {
  return systemOf(object).add(std::make_unique<RotateTween>(object, euler, duration, space, mode));
}

Tween& tweenScale(GameObject& object, const Vec3& end, float duration) {
  Transform* t = &object.transform();
  return addValue<Vec3>(
      object, [t] { return t->localScale(); }, [t](const Vec3& s) { t->setLocalScale(s); }, end,
      duration);
}

Tween& tweenScale(GameObject& object, float end, float duration) {
  return tweenScale(object, Vec3(end), duration);
}

Tween& tweenScaleAxis(GameObject& object, Axis axis, float end, float duration) {
  Transform* t = &object.transform();
  const int i = index(axis);
  return addValue<float>(
      object, [t, i] { return t->localScale()[i]; },
      [t, i](const float& v) {
        // The same fresh read as in tweenMoveAxis(), so tweens of different scale axes do not
        // overwrite each other.
        Vec3 s = t->localScale();
        s[i] = v;
        t->setLocalScale(s);
      },
      end, duration);
}

Tween& tweenJump(GameObject& object, const Vec3& end, float height, int jumps, float duration,
                 Space space) {
  return systemOf(object).add(
      std::make_unique<JumpTween>(object, end, height, jumps, duration, space));
}

Tween& tweenPunchPosition(GameObject& object, const Vec3& strength, float duration, int vibrations,
                          float elasticity) {
  // PunchTween's checks throw while this argument is being built, before add() runs, so a refused
  // punch leaves the system's list as it was.
  return systemOf(object).add(std::make_unique<PunchTween>(object, PunchKind::Position, strength,
                                                           duration, vibrations, elasticity));
}

Tween& tweenPunchScale(GameObject& object, const Vec3& strength, float duration, int vibrations,
                       float elasticity) {
  return systemOf(object).add(std::make_unique<PunchTween>(object, PunchKind::Scale, strength,
                                                           duration, vibrations, elasticity));
}

Tween& tweenPunchRotation(GameObject& object, const Vec3& strength, float duration, int vibrations,
                          float elasticity) {
  return systemOf(object).add(std::make_unique<PunchTween>(object, PunchKind::Rotation, strength,
                                                           duration, vibrations, elasticity));
}

Tween& tweenLookAt(GameObject& object, const Vec3& point, float duration, const Vec3& up) {
  return systemOf(object).add(std::make_unique<LookAtTween>(object, point, duration, up));
}

Tween& tweenFloat(TweenTarget target, std::function<float()> get,
                  std::function<void(const float&)> set, float end, float duration) {
  return addValue<float>(std::move(target), std::move(get), std::move(set), end, duration);
}

Tween& tweenVec2(TweenTarget target, std::function<Vec2()> get,
                 std::function<void(const Vec2&)> set, const Vec2& end, float duration) {
  return addValue<Vec2>(std::move(target), std::move(get), std::move(set), end, duration);
}

Tween& tweenVec3(TweenTarget target, std::function<Vec3()> get,
                 std::function<void(const Vec3&)> set, const Vec3& end, float duration) {
  return addValue<Vec3>(std::move(target), std::move(get), std::move(set), end, duration);
}

Tween& tweenColor(TweenTarget target, std::function<Color()> get,
                  std::function<void(const Color&)> set, const Color& end, float duration) {
  // The setter receives a whole Color, so a change made elsewhere to red, green or blue does not
  // last while this runs; tweenFade() keeps such changes.
  return addValue<Color>(std::move(target), std::move(get), std::move(set), end, duration);
}

Tween& tweenFade(TweenTarget target, std::function<Color()> get,
                 std::function<void(const Color&)> set, float alpha, float duration) {
  // Checked here because the two lambdas below make non-empty functions even around an empty get
  // or set, which would then fail only when the tween calls them.
  if (!get || !set) format::throwInvalidArgument({"value tween needs a getter and a setter"});
  auto readAlpha = [get] { return get().a; };
  auto writeAlpha = [get, set](const float& a) {
    // If red changes from 1 to 0.2 in the middle of a fade, the next write keeps 0.2 and replaces
    // just the alpha.
    Color c = get();
    c.a = a;
    set(c);
  };
  return addValue<float>(std::move(target), readAlpha, writeAlpha, alpha, duration);
}

int killTweens(TweenTarget target) {
  TweenSystem* system = target.world->findSystem<TweenSystem>();
  Object* object = target.object.get();
  // A world without a tween system and a target that is already gone both count as 0 kills. Killed
  // tweens stay in the system's list until its next settle().
  return system && object ? system->killAllOf(*object) : 0;
}

}  // namespace soak
