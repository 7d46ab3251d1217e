/*
 * Advances bodies by a fixed step, separates solid colliders that overlap and tells components
 * about contacts that begin, last or end. A step snapshots colliders into entries, moves the
 * bodies, finds pairs, compares them with the previous step's pairs and only then runs callbacks.
 * Colliders and bodies live in reusable slots, and a serial given at each registration tells a
 * slot's present occupant from an earlier one. Overlap and ray queries bypass the snapshot and
 * read the registered colliders' current shapes.
 */
#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <stdexcept>

#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace soak {

namespace {

/// Broadphase boxes grow by this, so that pairs survive the small pushes of the solid pass.
constexpr float kBroadMargin = 0.1f;
/// A continuous sweep tries at most this many positions per collider pair.
constexpr int kMaxSweepSamples = 256;

// Works on world axes, and serves velocities and position offsets alike.
Vec3 maskPosition(Vec3 v, RigidbodyConstraints c) {
  if ((c & RigidbodyConstraints::FreezePositionX) != RigidbodyConstraints::None) v.x = 0;
  if ((c & RigidbodyConstraints::FreezePositionY) != RigidbodyConstraints::None) v.y = 0;
  if ((c & RigidbodyConstraints::FreezePositionZ) != RigidbodyConstraints::None) v.z = 0;
  return v;
}

Vec3 maskRotation(Vec3 w, RigidbodyConstraints c) {
  if ((c & RigidbodyConstraints::FreezeRotationX) != RigidbodyConstraints::None) w.x = 0;
  if ((c & RigidbodyConstraints::FreezeRotationY) != RigidbodyConstraints::None) w.y = 0;
  if ((c & RigidbodyConstraints::FreezeRotationZ) != RigidbodyConstraints::None) w.z = 0;
  return w;
}

bool chainAlive(const GameObject& g) {
  for (const GameObject* o = &g; o; o = o->parent())
    if (o->destroyRequested()) return false;
  return true;
}

bool finite(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

PhysicsSystem::PhysicsSystem() {
  colliders_.reserve(256);
  bodies_.reserve(64);
  lookup_.reserve(64);
  entries_.reserve(256);
  order_.reserve(256);
  candidates_.reserve(256);
  current_.reserve(128);
  previous_.reserve(128);
  events_.reserve(128);
}

// Components may outlive the system, so their back pointers are cleared to keep them from pointing
// at a destroyed object.
PhysicsSystem::~PhysicsSystem() {
  for (auto& s : colliders_)
    if (s.collider) s.collider->system_ = nullptr;
  for (auto& s : bodies_)
    if (s.body) s.body->system_ = nullptr;
}

// ---------------------------------------------------------------- registration

void PhysicsSystem::registerCollider(Collider& c) {
  if (c.system_) return;
  std::uint32_t slot;
  if (!freeColliders_.empty()) {
    slot = freeColliders_.back();
    freeColliders_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(colliders_.size());
    colliders_.emplace_back();
  }
  // Slots are reused but serials are not, so a pair remembered from the previous step can't be
  // mistaken for a newcomer in the same slot.
  colliders_[slot] = {&c, nextSerial_++};
  c.system_ = this;
  c.slot_ = slot;
  ++colliderCount_;
}

void PhysicsSystem::unregisterCollider(Collider& c) {
  if (c.system_ != this) return;
  // The slot is emptied, not erased, because other colliders hold their index into this vector.
  colliders_[c.slot_] = {};
  freeColliders_.push_back(c.slot_);
  c.system_ = nullptr;
  --colliderCount_;
}

void PhysicsSystem::registerBody(Rigidbody& b) {
  if (b.system_) return;
  std::uint32_t slot;
  if (!freeBodies_.empty()) {
    slot = freeBodies_.back();
    freeBodies_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(bodies_.size());
    bodies_.emplace_back();
  }
  bodies_[slot] = {&b, nextSerial_++, -1};
  b.system_ = this;
  b.slot_ = slot;
  ++bodyCount_;
  lookupDirty_ = true;
}

void PhysicsSystem::unregisterBody(Rigidbody& b) {
  if (b.system_ != this) return;
  bodies_[b.slot_] = {};
  freeBodies_.push_back(b.slot_);
  b.system_ = nullptr;
  --bodyCount_;
  lookupDirty_ = true;
}

// Rebuilds the object-to-body table only after a body came or went. It is sorted by object address
// for the binary search in resolveBody, and by serial within one object, so the body registered
// first is preferred. std::less is used because it guarantees a total order over unrelated
// pointers.
void PhysicsSystem::refreshLookup() {
  if (!lookupDirty_) return;
  lookup_.clear();
  for (std::uint32_t i = 0; i < bodies_.size(); ++i)
    if (bodies_[i].body) lookup_.push_back({&bodies_[i].body->gameObject(), i, bodies_[i].serial});
  std::sort(lookup_.begin(), lookup_.end(), [](const BodyLookup& a, const BodyLookup& b) {
    if (a.object != b.object) return std::less<const GameObject*>()(a.object, b.object);
    return a.serial < b.serial;
  });
  lookupDirty_ = false;
}

// Finds the nearest body at or above `g`, leaving -1 when there is none. The walk goes on to the
// root even after a body is found, because a pending destruction of any ancestor makes the result
// false.
bool PhysicsSystem::resolveBody(const GameObject& g, int& body) const {
  body = -1;
  for (const GameObject* o = &g; o; o = o->parent()) {
    if (o->destroyRequested()) return false;
    if (body >= 0 || lookup_.empty()) continue;
    auto it = std::lower_bound(lookup_.begin(), lookup_.end(), o,
                               [](const BodyLookup& l, const GameObject* key) {
                                 return std::less<const GameObject*>()(l.object, key);
                               });
    for (; it != lookup_.end() && it->object == o; ++it) {
      const BodySlot& s = bodies_[it->slot];
      // The serial check guards against a table row whose slot has since been emptied or handed to
      // another body.
      if (s.body && s.serial == it->serial && !s.body->destroyRequested()) {
        body = static_cast<int>(it->slot);
        break;
      }
    }
  }
  return true;
}

// True while the same registration still fills the slot and neither the collider nor any object
// above it is due for destruction. A collider that left and joined again has a new serial and
// fails here.
bool PhysicsSystem::takesPart(std::uint32_t slot, std::uint64_t serial) const {
  if (slot >= colliders_.size()) return false;
  const ColliderSlot& s = colliders_[slot];
  return s.collider && s.serial == serial && !s.collider->destroyRequested() &&
         chainAlive(s.collider->gameObject());
}

Vec3 PhysicsSystem::bodyVelocity(int body) const {
  return body >= 0 ? bodies_[body].body->velocity_ : Vec3{0, 0, 0};
}

// ---------------------------------------------------------------- the step

void PhysicsSystem::fixedStep(World& /*world*/, float dt) {
  // Written in the negated form so that NaN is refused along with zero and negative steps;
  // prepareBodies divides by `dt`.
  if (!(dt > 0)) return;
  refreshLookup();
  prepareBodies(dt);

  // Every collider as it stands before the bodies move.
  for (auto& b : bodies_) b.firstEntry = -1;
  entries_.clear();
  for (std::uint32_t slot = 0; slot < colliders_.size(); ++slot) {
    Collider* c = colliders_[slot].collider;
    if (!c || c->destroyRequested()) continue;
    int body;
    if (!resolveBody(c->gameObject(), body)) continue;
    Entry e;
    e.slot = slot;
    e.serial = colliders_[slot].serial;
    e.body = body;
    e.nextOfBody = -1;
    makeEntry(slot, e);
    if (body >= 0) {
      // Pushes the entry onto the front of its body's linked list, using indices because entries_
      // may reallocate while it grows. If entries 3 and 5 belong to one body, firstEntry is 5,
      // entry 5 links to 3, and 3 ends with -1.
      e.nextOfBody = bodies_[body].firstEntry;
      bodies_[body].firstEntry = static_cast<int>(entries_.size());
    }
    entries_.push_back(e);
  }

  moveBodies(dt);
  findPairs();
  compare();
  // The lists are settled before any callback runs; deliver works from the copies of the pairs
  // held in events_.
  previous_.swap(current_);
  current_.clear();
  deliver();
}

void PhysicsSystem::makeEntry(std::uint32_t slot, Entry& e) const {
  const Collider& c = *colliders_[slot].collider;
  e.shape = c.worldShape();
  e.bounds = e.shape.bounds();
  e.trigger = c.isTrigger();
  e.dynamic = e.body >= 0 && !bodies_[e.body].body->isKinematic_;
}

// Must follow every change to a body's transform within the step, or later tests would use the old
// shape. Only shape and box are renewed; the trigger and dynamic flags stay as they were when the
// step began.
void PhysicsSystem::refreshEntriesOf(int body) {
  for (int i = bodies_[body].firstEntry; i >= 0; i = entries_[i].nextOfBody) {
    Entry& e = entries_[i];
    const Collider& c = *colliders_[e.slot].collider;
    e.shape = c.worldShape();
    e.bounds = e.shape.bounds();
  }
}

void PhysicsSystem::prepareBodies(float dt) {
  for (auto& s : bodies_) {
    Rigidbody* rb = s.body;
    if (!rb || rb->destroyRequested()) continue;
    Transform& t = rb->transform();
    // Applied before the kinematic branch, so that a requested move shows up in the velocity
    // computed there.
    if (rb->hasMoveTarget_) {
      t.setPosition(rb->moveTarget_);
      rb->hasMoveTarget_ = false;
    }
    if (rb->isKinematic_) {
      // Moved by its transform: its velocity is how far that went.
      Vec3 p = t.position();
      // A kinematic body that went 0.1 units in a step of 0.02 gets a speed of 5, which contacts
      // then use when they push other bodies.
      rb->velocity_ = (p - rb->lastPosition_) / dt;
      rb->lastPosition_ = p;
      rb->pendingAcceleration_ = Vec3{0, 0, 0};
      continue;
    }
    Vec3 v = rb->velocity_;
    if (rb->useGravity_) v += gravity_ * dt;
    v += rb->pendingAcceleration_ * dt;
    rb->pendingAcceleration_ = Vec3{0, 0, 0};
    // Drag 10 with a step of 0.02 keeps 0.8 of the speed. The clamp matters for large values: drag
    // 60 would give -0.2 and reverse the motion.
    v *= std::max(0.0f, 1 - rb->drag_ * dt);
    rb->velocity_ = maskPosition(v, rb->constraints_);
    Vec3 w = rb->angularVelocity_ * std::max(0.0f, 1 - rb->angularDrag_ * dt);
    rb->angularVelocity_ = maskRotation(w, rb->constraints_);
  }
}

// Bodies move one after another in slot order, each refreshing its own entries, so a later sweep
// sees the current shapes.
void PhysicsSystem::moveBodies(float dt) {
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    Rigidbody* rb = bodies_[i].body;
    if (!rb || rb->isKinematic_ || rb->destroyRequested() || !chainAlive(rb->gameObject()))
      continue;
    int body = static_cast<int>(i);
    Vec3 motion = rb->velocity_ * dt;
    if (rb->detection_ == CollisionDetection::Continuous) {
      Vec3 n;
      float t = sweep(body, motion, n);
      if (t < 1) {
        motion *= t;
        float into = glm::dot(rb->velocity_, n);
        // Takes away only the part of the velocity that runs into the surface, so the body can
        // slide on. With normal (0, 1, 0), velocity (3, -4, 0) becomes (3, 0, 0).
        if (into < 0) rb->velocity_ = maskPosition(rb->velocity_ - n * into, rb->constraints_);
      }
    }
    if (motion != Vec3{0, 0, 0}) moveBody(body, motion);
    float spin = glm::length(rb->angularVelocity_);
    if (spin > 0) {
      Transform& t = rb->transform();
      // The length of the angular velocity is the speed in radians per second and its direction
      // the axis. Multiplying on the left turns the body about world axes.
      t.setRotation(glm::angleAxis(spin * dt, rb->angularVelocity_ / spin) * t.rotation());
      refreshEntriesOf(body);
    }
  }
}

// Returns the fraction of `motion` that is free of obstacles, 1 when nothing is in the way.
// `normal` is written only when the result is below 1. Each solid collider of the body is tried,
// and the earliest hit wins.
float PhysicsSystem::sweep(int body, const Vec3& motion, Vec3& normal) const {
  float length = glm::length(motion);
  float best = 1;
  for (int i = bodies_[body].firstEntry; i >= 0; i = entries_[i].nextOfBody) {
    const Entry& self = entries_[i];
    float thickness = self.shape.thickness();
    // Slow enough to be caught at its end position: the discrete pass will do.
    if (self.trigger || thickness <= 0 || length <= thickness * 0.5f) continue;
    Bounds swept = self.bounds.merged({self.bounds.min + motion, self.bounds.max + motion});
    // Spaces the samples no more than one thickness apart until the cap is reached. A motion of
    // 2.5 with thickness 1 takes 3 samples, at 1/3, 2/3 and 1.
    int samples = std::min(kMaxSweepSamples, static_cast<int>(std::ceil(length / thickness)));
    for (const Entry& other : entries_) {
      // Dynamic obstacles are left out, so a sweep stops only at colliders without a body or with
      // a kinematic one.
      if (other.trigger || other.body == body || other.dynamic) continue;
      if (!swept.intersects(other.bounds)) continue;
      ShapeContact c;
      // Already touching: resting and sliding contacts are left to the discrete pass.
      if (self.shape.contact(other.shape, kContactMargin, c)) continue;
      float before = 0;
      for (int k = 1; k <= samples && before < best; ++k) {
        float t = static_cast<float>(k) / static_cast<float>(samples);
        if (!self.shape.translated(motion * t).overlaps(other.shape)) {
          before = t;
          continue;
        }
        float lo = before, hi = t;
        // Bisection keeps `lo` free and `hi` overlapping; 16 halvings narrow the gap to 1/65536 of
        // a sample interval.
        for (int step = 0; step < 16; ++step) {
          float mid = 0.5f * (lo + hi);
          if (self.shape.translated(motion * mid).overlaps(other.shape)) {
            hi = mid;
          } else {
            lo = mid;
          }
        }
        if (lo < best) {
          best = lo;
          // The normal is taken at `hi`, where the shapes do overlap; at `lo` they are still apart
          // and there may be no contact to ask about.
          self.shape.translated(motion * hi).contact(other.shape, 0, c);
          normal = c.normal;
        }
        break;
      }
    }
  }
  return best;
}

void PhysicsSystem::moveBody(int body, const Vec3& offset) {
  Rigidbody& rb = *bodies_[body].body;
  Vec3 d = maskPosition(offset, rb.constraints_);
  if (d == Vec3{0, 0, 0}) return;
  Transform& t = rb.transform();
  t.setPosition(t.position() + d);
  // Kept in step with the transform, since prepareBodies measures a kinematic body's velocity from
  // this position.
  rb.lastPosition_ = t.position();
  refreshEntriesOf(body);
}

void PhysicsSystem::findPairs() {
  // Broadphase: sort along z (the long axis of the road), sweep for overlapping boxes.
  auto before = [&](std::uint32_t a, std::uint32_t b) {
    const Entry& ea = entries_[a];
    const Entry& eb = entries_[b];
    if (ea.bounds.min.z != eb.bounds.min.z) return ea.bounds.min.z < eb.bounds.min.z;
    return ea.serial < eb.serial;
  };
  // With an equal count, order_ is still a permutation of the entry indices even if the colliders
  // behind them changed. The insertion sort therefore gives a correct order in any case, and only
  // its speed depends on how little has moved.
  if (order_.size() == entries_.size()) {
    // Things move little between steps: last step's order is nearly sorted already.
    for (std::size_t i = 1; i < order_.size(); ++i)
      for (std::size_t j = i; j > 0 && before(order_[j], order_[j - 1]); --j)
        std::swap(order_[j], order_[j - 1]);
  } else {
    order_.resize(entries_.size());
    std::iota(order_.begin(), order_.end(), 0u);
    std::sort(order_.begin(), order_.end(), before);
  }
  candidates_.clear();
  const std::size_t n = order_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Entry& a = entries_[order_[i]];
    Bounds grown = a.bounds.expanded(kBroadMargin);
    for (std::size_t j = i + 1; j < n; ++j) {
      const Entry& b = entries_[order_[j]];
      // Entries are sorted by their lower z bound, so everything after this one starts beyond the
      // box as well.
      if (b.bounds.min.z > grown.max.z) break;
      if (a.body == b.body) continue;  // one body, or no body on either side
      if (!a.trigger && !b.trigger && !a.dynamic && !b.dynamic) continue;
      if (!grown.intersects(b.bounds)) continue;
      // Packs two entry indices into one number, the first in the upper half: 3 and 7 become 3 <<
      // 32 | 7, and the passes below split them again with a shift and a mask.
      candidates_.push_back(static_cast<std::uint64_t>(order_[i]) << 32 | order_[j]);
    }
  }

  auto makePair = [&](const Entry& a, const Entry& b, Kind kind, const ShapeContact& c) {
    // Puts the lower serial first, so that a pair has the same key in each step whatever order the
    // sweep met it in. The normal is turned along with it and keeps pointing from B towards A.
    bool flip = a.serial > b.serial;
    const Entry& first = flip ? b : a;
    const Entry& second = flip ? a : b;
    Pair p;
    p.serialA = first.serial;
    p.serialB = second.serial;
    p.slotA = first.slot;
    p.slotB = second.slot;
    p.kind = kind;
    p.point = c.point;
    p.normal = flip ? -c.normal : c.normal;
    p.velocityA = bodyVelocity(first.body);
    p.velocityB = bodyVelocity(second.body);
    return p;
  };

  // Solid contacts first: they move bodies, and the trigger tests see where those end up.
  for (std::uint64_t cand : candidates_) {
    const Entry& a = entries_[cand >> 32];
    const Entry& b = entries_[cand & 0xffffffffu];
    if (a.trigger || b.trigger) continue;
    ShapeContact c;
    if (!a.shape.contact(b.shape, kContactMargin, c)) continue;
    // Recorded before resolve runs, because the pair must carry the velocities from before this
    // contact changes them.
    current_.push_back(makePair(a, b, Kind::Collision, c));
    // Within the margin but without depth, the pair counts as touching yet nothing is pushed.
    // Resolving updates the entries in place, so later candidates are tested against the moved
    // shapes.
    if (c.depth > 0) resolve(a, b, c);
  }
  for (std::uint64_t cand : candidates_) {
    const Entry& a = entries_[cand >> 32];
    const Entry& b = entries_[cand & 0xffffffffu];
    if (!a.trigger && !b.trigger) continue;
    ShapeContact c;
    // Trigger pairs need real overlap; merely touching or being within the contact margin is not
    // enough.
    if (!a.shape.contact(b.shape, 0, c) || !(c.depth > 0)) continue;
    current_.push_back(makePair(a, b, Kind::Trigger, c));
  }
}

// Pushes the two apart along the normal in proportion to their inverse masses, then cancels the
// speed at which they approach. For masses 1 and 3 and depth 0.4 the inverse masses are 1 and 1/3,
// so A moves 0.3 and B moves 0.1. A side that is not dynamic counts as having infinite mass and
// stays put.
void PhysicsSystem::resolve(const Entry& a, const Entry& b, const ShapeContact& c) {
  Rigidbody* ra = a.dynamic ? bodies_[a.body].body : nullptr;
  Rigidbody* rb = b.dynamic ? bodies_[b.body].body : nullptr;
  float ia = ra ? 1 / ra->mass_ : 0;
  float ib = rb ? 1 / rb->mass_ : 0;
  float total = ia + ib;
  if (total <= 0) return;
  const Vec3& n = c.normal;
  int bodyA = a.body, bodyB = b.body;  // the entries move with their bodies
  if (ra) moveBody(bodyA, n * (c.depth * ia / total));
  if (rb) moveBody(bodyB, -n * (c.depth * ib / total));
  float into = glm::dot(bodyVelocity(bodyA) - bodyVelocity(bodyB), n);
  if (into < 0) {
    // The impulse brings the approach speed to zero without bounce, before frozen axes are masked.
    // With masses 1 and 3, A at -4 along the normal and B at rest, j is 4 / (4/3) = 3, and both
    // end at -1.
    float j = -into / total;
    if (ra) ra->velocity_ = maskPosition(ra->velocity_ + n * (j * ia), ra->constraints_);
    if (rb) rb->velocity_ = maskPosition(rb->velocity_ - n * (j * ib), rb->constraints_);
  }
}

// ---------------------------------------------------------------- contacts

void PhysicsSystem::compare() {
  auto before = [](const Pair& x, const Pair& y) {
    if (x.serialA != y.serialA) return x.serialA < y.serialA;
    if (x.serialB != y.serialB) return x.serialB < y.serialB;
    // The kind is part of the key, so a collider switched between solid and trigger ends the old
    // contact and begins a new one.
    return x.kind < y.kind;
  };
  // The merge below needs both lists in this order; previous_ has it already, being the list
  // sorted here one step earlier.
  std::sort(current_.begin(), current_.end(), before);
  events_.clear();
  // Walks both sorted lists; `fn(old, now)` gets null for the side a pair is missing from.
  auto merge = [&](auto&& fn) {
    std::size_t i = 0, j = 0;
    while (i < previous_.size() || j < current_.size()) {
      if (j == current_.size() || (i < previous_.size() && before(previous_[i], current_[j]))) {
        fn(&previous_[i++], nullptr);
      } else if (i == previous_.size() || before(current_[j], previous_[i])) {
        fn(nullptr, &current_[j++]);
      } else {
        fn(&previous_[i++], &current_[j++]);
      }
    }
  };
  // Left first, so that an object passing from one volume into the next leaves before it enters.
  merge([&](const Pair* old, const Pair* now) {
    // A pair is also missing when one collider left the physics or is being destroyed; such a pair
    // ends silently, without an Exit event.
    if (old && !now && takesPart(old->slotA, old->serialA) && takesPart(old->slotB, old->serialB))
      events_.push_back({EventType::Exit, *old});
  });
  merge([&](const Pair* old, const Pair* now) {
    if (now && !old) events_.push_back({EventType::Enter, *now});
  });
  merge([&](const Pair* old, const Pair* now) {
    if (now && old) events_.push_back({EventType::Stay, *now});
  });
}

void PhysicsSystem::deliver() {
  for (std::size_t i = 0; i < events_.size(); ++i) {
    const Event& ev = events_[i];
    const Pair& p = ev.pair;
    // Callbacks for earlier events can disable or destroy either collider, so both are checked
    // again before each side is told.
    if (!takesPart(p.slotA, p.serialA) || !takesPart(p.slotB, p.serialB)) continue;
    deliverSide(ev.type, p, true);
    if (!takesPart(p.slotA, p.serialA) || !takesPart(p.slotB, p.serialB)) continue;
    deliverSide(ev.type, p, false);
  }
}

void PhysicsSystem::deliverSide(EventType type, const Pair& p, bool sideA) {
  const std::uint32_t selfSlot = sideA ? p.slotA : p.slotB;
  const std::uint32_t otherSlot = sideA ? p.slotB : p.slotA;
  const std::uint64_t selfSerial = sideA ? p.serialA : p.serialB;
  const std::uint64_t otherSerial = sideA ? p.serialB : p.serialA;
  Collider& self = *colliders_[selfSlot].collider;
  Collider& other = *colliders_[otherSlot].collider;
  refreshLookup();  // earlier callbacks may have added or removed bodies
  GameObject& object = self.gameObject();
  int body;
  // The result is ignored because the callers have just checked with takesPart that no object in
  // the chain is being destroyed.
  resolveBody(object, body);
  GameObject* bodyObject = body >= 0 ? &bodies_[body].body->gameObject() : nullptr;
  // When the body sits on the collider's own object, clearing this keeps its components from being
  // called twice.
  if (bodyObject == &object) bodyObject = nullptr;

  Collision contact;
  if (p.kind == Kind::Collision) {
    int otherBody;
    resolveBody(other.gameObject(), otherBody);
    contact.collider = Ref<Collider>(&other);
    if (otherBody >= 0) contact.rigidbody = Ref<Rigidbody>(bodies_[otherBody].body);
    contact.point = p.point;
    contact.normal = sideA ? p.normal : -p.normal;
    // Uses the velocities stored with the pair, since the bodies' current ones have already been
    // changed by the solid pass.
    contact.relativeVelocity = sideA ? p.velocityB - p.velocityA : p.velocityA - p.velocityB;
  }

  // Index loops: callbacks may add components; they stop once either collider drops out.
  auto call = [&](GameObject& target) {
    for (std::size_t k = 0; k < target.components().size(); ++k) {
      if (!takesPart(selfSlot, selfSerial) || !takesPart(otherSlot, otherSerial)) return false;
      Component* c = target.components()[k].get();
      if (c->destroyRequested()) continue;
      if (p.kind == Kind::Trigger) {
        switch (type) {
          case EventType::Enter:
            c->onTriggerEnter(other);
            break;
          case EventType::Stay:
            c->onTriggerStay(other);
            break;
          case EventType::Exit:
            c->onTriggerExit(other);
            break;
        }
      } else {
        switch (type) {
          case EventType::Enter:
            c->onCollisionEnter(contact);
            break;
          case EventType::Stay:
            c->onCollisionStay(contact);
            break;
          case EventType::Exit:
            c->onCollisionExit(contact);
            break;
        }
      }
    }
    return true;
  };
  // The collider's own object hears first, then the object of its body, and that one only if both
  // colliders still take part.
  if (call(object) && bodyObject) call(*bodyObject);
}

// ---------------------------------------------------------------- queries

void PhysicsSystem::overlapSphere(const Vec3& centre, float radius, std::vector<Collider*>& out,
                                  QueryTriggers triggers) const {
  if (!std::isfinite(radius) || radius < 0)
    format::throwInvalidArgument({"overlapSphere radius must be finite and not negative"});
  if (!finite(centre)) format::throwInvalidArgument({"overlapSphere centre must be finite"});
  out.clear();
  Bounds probe = Shape::sphere(centre, radius).bounds();
  for (const ColliderSlot& s : colliders_) {
    Collider* c = s.collider;
    if (!c || c->destroyRequested() || !chainAlive(c->gameObject())) continue;
    if (triggers == QueryTriggers::Ignore && c->isTrigger()) continue;
    Shape shape = c->worldShape();
    // A cheap box test that spares most distant colliders the exact closest-point calculation.
    if (!shape.bounds().intersects(probe)) continue;
    Vec3 off = shape.closestPoint(centre) - centre;
    // A centre inside the shape is its own closest point, giving distance 0, and a shape that just
    // touches the sphere counts as overlapping.
    if (glm::dot(off, off) <= radius * radius) out.push_back(c);
  }
  // Slots are reused, so slot order is not registration order; sorting by serial lists the
  // longest-registered colliders first.
  std::sort(out.begin(), out.end(), [&](const Collider* a, const Collider* b) {
    return colliders_[a->slot_].serial < colliders_[b->slot_].serial;
  });
}

std::vector<Collider*> PhysicsSystem::overlapSphere(const Vec3& centre, float radius,
                                                    QueryTriggers triggers) const {
  std::vector<Collider*> out;
  overlapSphere(centre, radius, out, triggers);
  return out;
}

std::optional<RaycastHit> PhysicsSystem::raycast(const Vec3& origin, const Vec3& direction,
                                                 float maxDistance, QueryTriggers triggers) const {
  if (!finite(origin) || !finite(direction))
    format::throwInvalidArgument({"raycast origin and direction must be finite"});
  float len = glm::length(direction);
  if (len < 1e-12f) format::throwInvalidArgument({"raycast direction must not be zero"});
  if (std::isnan(maxDistance) || maxDistance < 0)
    format::throwInvalidArgument({"raycast maximum distance must not be negative"});
  // With a unit direction, the ray parameter `t` is a distance in world units and can be compared
  // with `maxDistance`.
  Vec3 dir = direction / len;
  std::optional<RaycastHit> best;
  std::uint64_t bestSerial = 0;
  for (const ColliderSlot& s : colliders_) {
    Collider* c = s.collider;
    if (!c || c->destroyRequested() || !chainAlive(c->gameObject())) continue;
    if (triggers == QueryTriggers::Ignore && c->isTrigger()) continue;
    Vec3 normal;
    auto t = c->worldShape().raycast(origin, dir, maxDistance, normal);
    if (!t) continue;
    // At equal distance the collider registered earlier wins, which makes the answer independent
    // of slot reuse.
    if (best && (*t > best->distance || (*t == best->distance && s.serial > bestSerial))) continue;
    best = RaycastHit{c, origin + dir * *t, normal, *t};
    bestSerial = s.serial;
  }
  return best;
}

}  // namespace soak
