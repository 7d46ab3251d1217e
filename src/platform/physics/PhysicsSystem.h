#pragma once
// The physics of a world: moves bodies, stops them at solid colliders, finds
// overlaps and sends the contact callbacks; answers sphere and ray queries.

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/MathTypes.h"
#include "platform/physics/Shape.h"

namespace soak {

class Collider;
class GameObject;
class Rigidbody;
class World;

/// The first collider a ray meets.
struct RaycastHit {
  Collider* collider = nullptr;  ///< what was hit
  Vec3 point{0, 0, 0};           ///< where, in world space
  Vec3 normal{0, 1, 0};          ///< the surface normal there
  float distance = 0;            ///< from the ray's origin
};

/// Whether a query reports trigger volumes.
enum class QueryTriggers : std::uint8_t { Include, Ignore };

/// The physics, reached with `world.system<PhysicsSystem>()`. Each physics step:
/// kinematic bodies take the motion of their transforms; other bodies gain
/// gravity and forces, lose drag and move (frozen axes stay); bodies that overlap
/// solid colliders are pushed out along the axis of least overlap and lose the
/// velocity into the surface; then contacts are compared with the last step's and
/// "entered", "stayed" and "left" go out, in the order the colliders registered.
///
/// A contact needs a body on at least one side, and two colliders of one body
/// never meet (so a collider re-parented under the other's body leaves the contact).
/// A trigger contact needs a trigger on one side; a solid contact
/// needs a non-kinematic body on one side. Callbacks go to every component of
/// both objects, enabled or not, and, for a collider on a child of its body, to
/// the body's object too. A collider that is disabled, deactivated or marked for
/// destruction drops out at once: it gets no further calls and no "left".
class PhysicsSystem final : public EngineSystem {
 public:
  /// Solid surfaces this close count as touching, so resting contacts stay.
  static constexpr float kContactMargin = 0.01f;

  /// An empty physics; the world creates it on first use.
  PhysicsSystem();
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;
  /// Detaches whatever is still registered.
  ~PhysicsSystem() override;

  /// One physics step.
  void fixedStep(World& world, float dt) override;

  /// Gravity acceleration, (0, -9.81, 0) by default.
  const Vec3& gravity() const { return gravity_; }
  void setGravity(const Vec3& g) { gravity_ = g; }  ///< for every body of the world

  /// Every collider taking part whose shape lies within `radius` of `centre`,
  /// in registration order. Throws on a negative or non-finite radius.
  std::vector<Collider*> overlapSphere(const Vec3& centre, float radius,
                                       QueryTriggers triggers = QueryTriggers::Include) const;
  /// The same into `out` (cleared first), without allocating once `out` is large enough.
  void overlapSphere(const Vec3& centre, float radius, std::vector<Collider*>& out,
                     QueryTriggers triggers = QueryTriggers::Include) const;
  /// The first collider along the ray within `maxDistance`; rays starting inside
  /// a collider do not hit it. Throws on a zero or non-finite direction.
  std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction,
                                    float maxDistance = std::numeric_limits<float>::infinity(),
                                    QueryTriggers triggers = QueryTriggers::Include) const;

  /// Colliders taking part now.
  std::size_t colliderCount() const { return colliderCount_; }
  /// Bodies taking part now.
  std::size_t bodyCount() const { return bodyCount_; }

 private:
  friend class Collider;
  friend class Rigidbody;

  struct ColliderSlot {
    Collider* collider = nullptr;
    std::uint64_t serial = 0;  // registration serial; 0 for a free slot
  };
  struct BodySlot {
    Rigidbody* body = nullptr;
    std::uint64_t serial = 0;
    int firstEntry = -1;  // this step's entries of the body's colliders, linked by nextOfBody
  };
  struct BodyLookup {
    const GameObject* object;
    std::uint32_t slot;
    std::uint64_t serial;
  };
  /// A collider as this step sees it.
  struct Entry {
    Shape shape;
    Bounds bounds;
    std::uint64_t serial;
    std::uint32_t slot;
    int body;  // body slot, or -1
    int nextOfBody;
    bool trigger;
    bool dynamic;  // has a non-kinematic body
  };
  enum class Kind : std::uint8_t { Trigger, Collision };
  /// Two colliders in contact; `a` is the one that registered first.
  struct Pair {
    std::uint64_t serialA, serialB;
    std::uint32_t slotA, slotB;
    Kind kind;
    Vec3 point, normal;  // normal from b towards a
    Vec3 velocityA, velocityB;
  };
  enum class EventType : std::uint8_t { Enter, Stay, Exit };
  struct Event {
    EventType type;
    Pair pair;
  };

  void registerCollider(Collider& c);
  void unregisterCollider(Collider& c);
  void registerBody(Rigidbody& b);
  void unregisterBody(Rigidbody& b);

  void refreshLookup();
  /// The slot of the body that carries colliders on `g`, or -1; false when `g`
  /// or an ancestor is marked for destruction.
  bool resolveBody(const GameObject& g, int& body) const;
  bool takesPart(std::uint32_t slot, std::uint64_t serial) const;
  Vec3 bodyVelocity(int body) const;
  void makeEntry(std::uint32_t slot, Entry& e) const;
  void refreshEntriesOf(int body);
  void prepareBodies(float dt);
  void moveBodies(float dt);
  float sweep(int body, const Vec3& motion, Vec3& normal) const;
  void moveBody(int body, const Vec3& offset);
  void findPairs();
  void resolve(const Entry& a, const Entry& b, const ShapeContact& c);
  void compare();
  void deliver();
  void deliverSide(EventType type, const Pair& p, bool sideA);

  Vec3 gravity_{0, -9.81f, 0};
  std::vector<ColliderSlot> colliders_;
  std::vector<std::uint32_t> freeColliders_;
  std::vector<BodySlot> bodies_;
  std::vector<std::uint32_t> freeBodies_;
  std::vector<BodyLookup> lookup_;  // sorted by object
  bool lookupDirty_ = false;
  std::uint64_t nextSerial_ = 1;
  std::size_t colliderCount_ = 0;
  std::size_t bodyCount_ = 0;

  // Per-step working sets, kept between steps so that steps do not allocate.
  std::vector<Entry> entries_;
  std::vector<std::uint32_t> order_;       // entries sorted along z
  std::vector<std::uint64_t> candidates_;  // entry index pairs, high and low 32 bits
  std::vector<Pair> current_;
  std::vector<Pair> previous_;
  std::vector<Event> events_;
};

}  // namespace soak
