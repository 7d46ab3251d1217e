#include "render/SceneDrawBuilder.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

#include "platform/core/GameObject.h"
#include "platform/core/PlainMatrix.h"
#include "platform/core/SameName.h"
#include "platform/core/World.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/LiquidEffect.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/RendererComponent.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/graphics/TextLabel3D.h"
#include "platform/spline/Spline.h"
#include "render/BallPlayerLooks.h"
#include "render/Font.h"
#include "render/MeshLibrary.h"
#include "render/ProceduralMeshes.h"

namespace soak {

namespace {

// A clip height above anything in the scene. It doubles as a flag: a slot whose clipY is below
// this value has a real fill plane, and addInstance gives it a ghost.
constexpr float kNoClip = 1e30f;
/// Distance at which the haze hides everything (the shader fades in the same distance).
constexpr float kHazeEnd = 340.0f;
/// World units per point of a 3D label's font size.
constexpr float kPointSize = 0.035f;
// World height of the sea, independent of where the road lies.
constexpr float kSeaLevel = -1.2f;

// Light and air: a warm sun from behind the camera's right shoulder, a blue sky
// above and a sandy bounce below, and a haze towards the horizon.
const Vec3 kSun = glm::normalize(Vec3(0.35f, 0.85f, -0.45f));
constexpr Vec3 kSunColour{1.0f, 0.96f, 0.88f};
constexpr Vec3 kSkyAmbient{0.52f, 0.58f, 0.68f};
constexpr Vec3 kGroundAmbient{0.42f, 0.39f, 0.36f};
constexpr Color kSky{0.53f, 0.84f, 1.0f, 1.0f};

constexpr std::array<unsigned, 5> kSkinTones = {0xFFD8BC, 0xF2C09A, 0xD99E74, 0xA8734E, 0x74492E};
constexpr std::array<unsigned, 8> kSwimwear = {0xFF4F8B, 0x18CCCC, 0xFFD726, 0xFF8C26,
                                               0x9A59F2, 0xF2333F, 0x8CE640, 0x3380FF};
constexpr std::array<unsigned, 5> kHair = {0x4A2E1E, 0x1E1A1C, 0xF2D07A, 0xD8682E, 0x8A5A3A};

// Unpacks 0xRRGGBB into 0..1 channels with full alpha; 0xFF8C26 gives red 1.0, green 140/255 and
// blue 38/255.
Vec4 hex(unsigned rgb) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
          static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
          1.0f};
}

Vec4 toVec(const Color& c) {
  return {c.r, c.g, c.b, c.a};
}

// Only the characters of hay are lowered, so the needle must be given in lower case or it will not
// match.
bool containsNoCase(std::string_view hay, std::string_view needle) {
  auto it = std::search(hay.begin(), hay.end(), needle.begin(), needle.end(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == b;
  });
  return it != hay.end();
}

/// The kinds that make up a person, who sits down in a tub.
bool isPersonPiece(MeshKind k) {
  switch (k) {
    case MeshKind::Person:
    case MeshKind::Body:
    case MeshKind::Skin:
    case MeshKind::Hat:
    case MeshKind::Glasses:
    case MeshKind::Hair:
    case MeshKind::Beard:
    case MeshKind::Necklace:
    case MeshKind::Swimsuit:
    case MeshKind::Banknote:
      return true;
    default:
      return false;
  }
}

// The columns of the matrix are the scaled axes, so the longest column is the largest scale.
// Multiplying a bounding radius by it keeps the sphere large enough under uneven scale, provided
// the matrix has no shear. Comparing squared lengths leaves a single root to take.
float maxScale(const Mat4& m) {
  return std::sqrt(std::max({glm::dot(Vec3(m[0]), Vec3(m[0])), glm::dot(Vec3(m[1]), Vec3(m[1])),
                             glm::dot(Vec3(m[2]), Vec3(m[2]))}));
}

// glm stores matrices by column, so the offset goes in the fourth column.
Mat4 translation(const Vec3& v) {
  Mat4 m(1.0f);
  m[3] = Vec4(v, 1.0f);
  return m;
}

/// Whether two runs of words are the same, compared in line (the browser build's memcmp goes
/// byte by byte).
template <std::size_t N>
[[gnu::always_inline]] inline bool sameWords(const std::array<std::uint32_t, N>& a,
                                             const std::array<std::uint32_t, N>& b) {
  std::uint32_t differ = 0;
  for (std::size_t i = 0; i < N; ++i) differ |= a[i] ^ b[i];
  return differ == 0;
}

/// A float's bits (the browser build's C++ library has no std::bit_cast).
std::uint32_t bitsOf(float f) {
  std::uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

// Converts atlas pixels to 0..1 texture coordinates.
Vec2 atlasUv(float x, float y) {
  return {x / static_cast<float>(atlas::kWidth), y / static_cast<float>(atlas::kHeight)};
}

/// A see-through quad of corners `c` (counter-clockwise from the bottom left) showing the atlas
/// between `uv0` (bottom left) and `uv1` (top right), written straight into the batch.
void addQuad(Geometry<WorldVertex>& out, const std::array<Vec3, 4>& c, Vec2 uv0, Vec2 uv1,
             std::uint32_t rgba, float soft, float outline) {
  const std::uint16_t base = out.reserve(4);
  WorldVertex* v = out.extend(4);
  v[0] = {c[0].x, c[0].y, c[0].z, uv0.x, uv0.y, rgba, kNoClip, soft, outline};
  v[1] = {c[1].x, c[1].y, c[1].z, uv1.x, uv0.y, rgba, kNoClip, soft, outline};
  v[2] = {c[2].x, c[2].y, c[2].z, uv1.x, uv1.y, rgba, kNoClip, soft, outline};
  v[3] = {c[3].x, c[3].y, c[3].z, uv0.x, uv1.y, rgba, kNoClip, soft, outline};
  std::uint16_t* i = out.extendIndices(6);
  const std::uint16_t b = base;
  i[0] = b, i[1] = static_cast<std::uint16_t>(b + 1), i[2] = static_cast<std::uint16_t>(b + 2);
  i[3] = b, i[4] = static_cast<std::uint16_t>(b + 2), i[5] = static_cast<std::uint16_t>(b + 3);
}

}  // namespace

SceneDrawBuilder::SceneDrawBuilder(MeshLibrary& meshes) : meshes_(meshes) {}

// Sphere test against the haze distance and the frustum, in world units. It depends on build
// having filled planes_ with unit normals pointing inwards: the dot product is then a true
// distance, and a sphere is rejected once it lies wholly behind one plane.
bool SceneDrawBuilder::visible(const Vec3& c, float r) const {
  // Past the haze nothing shows: the far plane is where the fog is complete.
  if (glm::length(c - cameraPosition_) - r > kHazeEnd) return false;
  for (const Vec4& p : planes_)
    if (glm::dot(Vec3(p), c) + p.w < -r) return false;
  return true;
}

SceneDrawBuilder::World4 SceneDrawBuilder::worldEntry(const Transform& t) {
  if (const WorldKept* k = worlds_.find(&t); k && k->frame == worldFrame_)
    return {k->matrix, k->stamp};
  const Transform* p = t.parent();
  const World4 parent = p ? worldEntry(*p) : World4{Mat4(1.0f), 0};
  const Vec3& lp = t.localPosition();
  const Quat& lr = t.localRotation();
  const Vec3& ls = t.localScale();
  const std::array<float, 10> values = {lp.x, lp.y, lp.z, lr.w, lr.x, lr.y, lr.z, ls.x, ls.y, ls.z};
  std::array<std::uint32_t, 10> local;
  std::memcpy(local.data(), values.data(), sizeof(local));
  WorldKept& k = worlds_.use(&t, worldFrame_);  // after the parent's turn, which may add
  if (k.stamp != 0 && k.parent == p && k.parentStamp == parent.stamp && sameWords(k.local, local)) {
    k.frame = worldFrame_;
    return {k.matrix, k.stamp};
  }
  // The same product as Transform::localToWorld, with the parent's part made once.
  const Mat4 own = plain::trs(lp, lr, ls);
  const Mat4 world = p ? plain::multiply(parent.matrix, own) : own;
  k = {p, worldFrame_, ++worldStamps_, parent.stamp, local, world};
  return {world, k.stamp};
}

Vec3 SceneDrawBuilder::positionOf(const Transform& t) {
  // Transform::position's product, from the parent's matrix made once.
  const Transform* p = t.parent();
  return p ? plain::point(worldOf(*p), t.localPosition()) : t.localPosition();
}

// Gives an object a number that stays the same from frame to frame, so a person keeps their
// colours. The map is keyed by address, which a new object may reuse after the old one is gone;
// the stored reference reveals this, and the stale entry is replaced with a fresh number.
std::uint32_t SceneDrawBuilder::seedOf(const GameObject& object) {
  auto it = seeds_.find(&object);
  if (it != seeds_.end() && it->second.object.get() == &object) return it->second.value;
  Seed s{Ref<GameObject>(const_cast<GameObject*>(&object)), nextSeed_++};
  seeds_.insert_or_assign(&object, s);
  return s.value;
}

bool SceneDrawBuilder::sitsInTub(const GameObject& object) {
  for (const GameObject* g = object.parent(); g; g = g->parent())
    if (sameName(g->tag(), "Tub")) return true;
  return false;
}

// Sets the colour, see-through flag and clip height of each slot. A slot without a material stays
// white, opaque and unclipped, which lets the mesh's own vertex colours show unchanged.
void SceneDrawBuilder::fillTints(Instance& inst, const RendererComponent* renderer, MeshKind kind,
                                 std::uint32_t seed) const {
  for (int s = 0; s < kSlots; ++s) {
    Vec4 t(1.0f);
    bool see = false;
    bool given = false;
    float clip = kNoClip;
    if (renderer && static_cast<std::size_t>(s) < renderer->materialCount()) {
      if (const auto& m = renderer->sharedMaterials()[static_cast<std::size_t>(s)]) {
        given = true;
        t = toVec(m->color());
        see = m->transparent() || m->renderQueue() >= Material::kQueueTransparent;
        // A plane position on the material acts as a fill height, unless the shader's name
        // contains "diffuse"; in that case the value is ignored and the part is drawn whole.
        if (m->hasVector("_PlanePosition") && !containsNoCase(m->shader(), "diffuse"))
          clip = m->getVector("_PlanePosition").y;
      }
    }
    // A whole person without materials gets skin, swimwear and hair of its own.
    if (kind == MeshKind::Person && !given) {
      // Different multipliers and offsets keep the three choices from stepping together. Seed 4
      // takes skin 4 (4 % 5), swimwear 7 (31 % 8) and hair 3 (13 % 5). A slot that does have a
      // material keeps its colour.
      if (s == 0) t = hex(kSkinTones[seed % kSkinTones.size()]);
      if (s == 1) t = hex(kSwimwear[(seed * 7 + 3) % kSwimwear.size()]);
      if (s == 2) t = hex(kHair[(seed * 3 + 1) % kHair.size()]);
    }
    inst.tint[static_cast<std::size_t>(s)] = t;
    inst.see[static_cast<std::size_t>(s)] = see;
    inst.clipY[static_cast<std::size_t>(s)] = clip;
  }
}

bool SceneDrawBuilder::skipped(const Instance& inst) {
  const Mesh& mesh = *inst.mesh;
  if (mesh.parts.empty()) return true;
  if (visible(plain::point(inst.model, mesh.bounds.center),
              mesh.radius * maxScale(inst.model) * (1.0f + inst.swell)))
    return false;
  ++out_->culled;
  return true;
}

bool SceneDrawBuilder::addInstance(const Instance& inst) {
  if (skipped(inst)) return false;
  addSeen(inst);
  return true;
}

void SceneDrawBuilder::addSeen(const Instance& inst) {
  const Mesh& mesh = *inst.mesh;
  const Vec3 centre = plain::point(inst.model, mesh.bounds.center);
  ++out_->instances;
  const float depth = glm::dot(centre - cameraPosition_, cameraForward_);
  bool needsRecord = false;
  for (std::size_t p = 0; p < mesh.parts.size(); ++p) {
    const int slot = std::min(mesh.parts[p].slot, kSlots - 1);
    const auto s = static_cast<std::size_t>(slot);
    const float alpha = inst.tint[s].w * mesh.vertices[mesh.parts[p].firstVertex].color.w;
    const bool see = inst.see[s] || alpha < 0.999f;
    if (see || inst.clipY[s] < kNoClip) needsRecord = true;
    if (!see) emitPart(inst, static_cast<int>(p), out_->opaque, false);
  }
  if (!needsRecord) return;
  const auto index = static_cast<std::uint32_t>(instances_.size());
  instances_.push_back(inst);
  for (std::size_t p = 0; p < mesh.parts.size(); ++p) {
    const auto s = static_cast<std::size_t>(std::min(mesh.parts[p].slot, kSlots - 1));
    const float alpha = inst.tint[s].w * mesh.vertices[mesh.parts[p].firstVertex].color.w;
    const bool see = inst.see[s] || alpha < 0.999f;
    if (see) {
      if (alpha > 0.002f)
        pending_.push_back({Pending::Kind::MeshPart, depth, order_++, index, static_cast<int>(p)});
    } else if (inst.clipY[s] < kNoClip) {
      // Above the fill plane the building shows as a pale ghost.
      pending_.push_back({Pending::Kind::Ghost, depth, order_++, index, static_cast<int>(p)});
    }
  }
}

void SceneDrawBuilder::addRenderer(GameObject& object, RendererComponent& renderer, bool skinned) {
  const std::string& name = renderer.mesh();
  if (name.empty()) return;
  // The library's answer for the renderer's mesh name, asked again only when the name changed.
  MeshMemo& memo = meshMemo_.use(&renderer, worldFrame_);
  if (!memo.found.mesh || !sameName(memo.name, name)) {
    memo.name = name;
    memo.found = meshes_.find(name);
    memo.swing = isSwingPiece(name);
  }
  const MeshLibrary::Found found = memo.found;
  const MeshRequest req = found.request;
  if (req.kind == MeshKind::Water && object.getComponent<LiquidEffect>()) return;  // drawn by it
  Instance inst;
  inst.owner = &renderer;
  inst.model = worldOf(object.transform());
  if (memo.swing)
    inst.model = plain::multiply(inst.model, swingPose(object));  // a ball player's swing
  switch (req.kind) {
    case MeshKind::Road:
      if (auto* path = object.getComponent<Spline>()) {
        inst.mesh = &meshes_.road(*path, object.transform());
      } else if (GameObject* surface = object.parent()) {
        addRoadStrip(*surface);
        return;
      } else {
        inst.mesh = &meshes_.tile(req.kind, object.transform().lossyScale());
      }
      break;
    case MeshKind::Kerb:
      inst.mesh = &meshes_.tile(req.kind, object.transform().lossyScale());
      break;
    case MeshKind::Ring: {
      auto m = renderer.sharedMaterial(0);
      float unfilled = m ? m->getFloat("_Arc2", 360.0f) : 360.0f;
      inst.mesh = &meshes_.ring(360.0f - std::clamp(unfilled, 0.0f, 360.0f));
      break;
    }
    default:
      break;
  }
  if (!inst.mesh) inst.mesh = found.mesh;
  if (isPersonPiece(req.kind) && sitsInTub(object))
    inst.model = plain::multiply(inst.model, translation({0, -0.42f, 0}));
  if (skinned) {
    const auto& w = static_cast<SkinnedMeshRenderer&>(renderer).blendShapeWeights();
    if (!w.empty()) inst.swell = std::max(0.0f, w[0]) / 100.0f * 0.12f;
  }
  // Every person gets its seed in turn, seen or not; the tints are only worth making for
  // what is in view, which most of a long level is not.
  const std::uint32_t seed = req.kind == MeshKind::Person ? seedOf(object) : 0;
  if (skipped(inst)) return;
  fillTints(inst, &renderer, req.kind, seed);
  addSeen(inst);
  addShadow(object, inst, req.kind);
}

void SceneDrawBuilder::markRendererAt(const GameObject& object) {
  for (const GameObject* g = &object; g; g = g->parent()) {
    std::uint32_t& mark = rendererMarks_.use(g, worldFrame_);
    if (mark == worldFrame_) return;  // and so is everything above it
    mark = worldFrame_;
  }
}

void SceneDrawBuilder::addStandIn(GameObject& object, MeshKind kind) {
  Instance inst;
  inst.owner = &object;
  inst.model = worldOf(object.transform());
  if (kind == MeshKind::Road) {
    if (auto* path = object.getComponent<Spline>())
      inst.mesh = &meshes_.road(*path, object.transform());
    else
      inst.mesh = &meshes_.model("Road");
  } else if (kind == MeshKind::Tub) {
    inst.mesh = &meshes_.model("Tub0");
  } else {
    inst.mesh = &meshes_.model("Person");
    if (sitsInTub(object)) inst.model = plain::multiply(inst.model, translation({0, -0.42f, 0}));
  }
  const std::uint32_t seed = kind == MeshKind::Person ? seedOf(object) : 0;
  if (skipped(inst)) return;
  fillTints(inst, nullptr, kind, seed);
  addSeen(inst);
  addShadow(object, inst, kind);
}

void SceneDrawBuilder::addRoadStrip(GameObject& surface) {
  if (std::find(stripsDone_.begin(), stripsDone_.end(), &surface) != stripsDone_.end()) return;
  stripsDone_.push_back(&surface);
  pieces_.clear();
  const RendererComponent* look = nullptr;
  for (GameObject* child : surface.children()) {
    if (!child->activeInHierarchy() || child->getComponent<Spline>()) continue;
    auto* r = child->getComponent<MeshRenderer>();
    if (!r || !r->enabled() || r->mesh().empty() ||
        meshes_.request(r->mesh()).kind != MeshKind::Road)
      continue;
    if (!look) look = r;
    const Transform& t = child->transform();
    const Vec3 scale = t.localScale();
    pieces_.push_back({t.localPosition(), t.localRotation() * Vec3(0, 0, 1), std::fabs(scale.x),
                       std::fabs(scale.z)});
  }
  Instance inst;
  inst.model = worldOf(surface.transform());
  fillTints(inst, look, MeshKind::Road, 0);
  for (const Mesh& chunk : meshes_.roadStrip(surface, pieces_)) {
    inst.mesh = &chunk;
    inst.owner = &chunk;
    addInstance(inst);
  }
}

namespace {

/// Whether a model casts a blob, and from how high.
enum class Caster { None, Grounded, Free };

// A kind not listed here casts a grounded blob, so a new flat or ground-like kind has to be added
// to the None group.
Caster casterOf(MeshKind kind) {
  switch (kind) {
    case MeshKind::Tub:
      return Caster::Free;  // seen in the air too: jumps
    // People cast from the object that carries them (see addPersonShadow), whatever they wear.
    case MeshKind::Person:
    case MeshKind::Body:
    // The ground itself, flat markers, whole buildings, and the pieces of a person or a tub
    // (the person's body or the tub casts for them).
    case MeshKind::Unknown:
    case MeshKind::Water:
    case MeshKind::Skin:
    case MeshKind::Hat:
    case MeshKind::Glasses:
    case MeshKind::Hair:
    case MeshKind::Beard:
    case MeshKind::Necklace:
    case MeshKind::Swimsuit:
    case MeshKind::Banknote:
    case MeshKind::Road:
    case MeshKind::Kerb:
    case MeshKind::RaisedRoad:
    case MeshKind::Roadside:
    case MeshKind::Ramp:
    case MeshKind::Slide:
    case MeshKind::Arch:
    case MeshKind::TubFrame:
    case MeshKind::Heart:
    case MeshKind::Building:
    case MeshKind::Zone:
    case MeshKind::Ring:
    case MeshKind::Island:
    case MeshKind::Cube:
    case MeshKind::Sphere:
    case MeshKind::Cylinder:
    case MeshKind::Plane:
    case MeshKind::Quad:
      return Caster::None;
    default:
      return Caster::Grounded;
  }
}

// Opacity given to a blob whose caster touches the ground; pushShadow lowers it with height.
constexpr float kShadowAlpha = 0.34f;
constexpr float kGroundedReach = 3.0f;  ///< higher than this above the ground: no blob
constexpr float kFreeReach = 25.0f;     ///< a tub or a person fades out by this height
// Longest half-axis a blob may have, checked before widening. Larger things get no blob.
constexpr float kLargestShadow = 14.0f;
constexpr float kStandingReach = 0.6f;  ///< ground this far above the road is still stood on

}  // namespace

void SceneDrawBuilder::addShadow(const GameObject& object, const Instance& inst, MeshKind kind) {
  const Caster caster = casterOf(kind);
  if (caster == Caster::None || sitsInTub(object)) return;
  const MeshBounds& b = inst.mesh->bounds;
  const Mat4& m = inst.model;
  const Vec3 centre = plain::point(m, b.center);
  const Vec3 half = b.size * 0.5f * (1.0f + inst.swell);
  const float lowest = centre.y - (std::fabs(m[0].y) * half.x + std::fabs(m[1].y) * half.y +
                                   std::fabs(m[2].y) * half.z);
  pushShadow(centre, lowest, Vec3(m[0].x, 0, m[0].z) * half.x, Vec3(m[2].x, 0, m[2].z) * half.z,
             caster == Caster::Free ? kFreeReach : kGroundedReach);
}

void SceneDrawBuilder::addPersonShadow(const GameObject& person) {
  if (sitsInTub(person)) return;  // the tub's blob covers them
  const Transform& t = person.transform();
  const Vec3 scale = glm::abs(t.lossyScale());
  const Vec3 foot = positionOf(t);
  // A person's footprint: shoulders across, a body's depth along.
  const Quat turn = t.rotation();  // right() and forward() each make it again
  pushShadow(foot + Vec3(0, 0.5f * scale.y, 0), foot.y, (turn * vec::right) * (0.32f * scale.x),
             (turn * vec::forward) * (0.22f * scale.z), kFreeReach);
}

void SceneDrawBuilder::pushShadow(const Vec3& centre, float lowest, Vec3 ax, Vec3 az, float reach) {
  // What stands about level with the road or lower stands on its own ground (the road, the
  // beach, an island); what is higher is in the air over the road (a jump, a floating gem).
  const float ground = hasRoad_ && lowest > roadTop_ + kStandingReach ? roadTop_ : lowest;
  // With the road at 0, something whose lowest point is 0.5 stands on its own ground, so its
  // height is 0; at 2 it is airborne, with height 2 and its blob on the road. Without a road, the
  // height is always 0.
  const float height = lowest - ground;
  if (height > reach) return;
  // Flattening the axes keeps the blob level even under a tilted caster.
  ax.y = 0;
  az.y = 0;
  if (glm::length(ax) > kLargestShadow || glm::length(az) > kLargestShadow) return;
  // A blob a little wider than the footprint, never thinner than a finger.
  const auto widen = [](Vec3 v) {
    // Half-axes of 1 become 1.15, and one of 0.1 becomes 0.25. An axis of almost no length has no
    // usable direction, so a fixed one replaces it and the division by zero is avoided.
    const float len = glm::length(v);
    return len > 1e-4f ? v * (std::max(len * 1.15f, 0.25f) / len) : Vec3(0.25f, 0, 0);
  };
  ax = widen(ax);
  az = widen(az);
  // Thrown away from the sun by part of the height of the object's middle.
  const float lift = std::min(centre.y - ground, 4.0f) * 0.6f;
  // Slides the blob along the ground by the sun's horizontal-to-vertical ratio. A middle 1 unit up
  // gives a lift of 0.6, so the blob moves about 0.25 towards -x and 0.32 towards +z. The cap at 4
  // limits the lift to 2.4, which keeps the blob of a high jump near its caster.
  const Vec3 drop = Vec3(-kSun.x, 0, -kSun.z) * (lift / kSun.y);
  // Fades in a straight line with height: a tub 12.5 above the road has half the full opacity,
  // 0.17, and at full reach nothing is left.
  const float alpha = kShadowAlpha * (1.0f - height / reach);
  if (alpha <= 0.01f) return;
  // The small rise lifts the blob clear of the surface it lies on.
  const Vec3 at(centre.x + drop.x, ground + 0.02f, centre.z + drop.z);
  if (!visible(at, std::max(glm::length(ax), glm::length(az)))) return;
  shadows_.push_back({at, ax, az, alpha});
}

void SceneDrawBuilder::emitShadows(Geometry<WorldVertex>& out) const {
  const auto& shapes = atlas::kShapes;
  const float cx = static_cast<float>(shapes.discX), cy = static_cast<float>(shapes.discY);
  const float cell = static_cast<float>(shapes.discSize);
  const Vec2 uv0 = atlasUv(cx, cy + cell), uv1 = atlasUv(cx + cell, cy);
  const float fill = cell / (2.0f * shapes.discRadius);  // the disc's cell is wider than the disc
  // A wide soft edge: the blob fades from its middle outwards.
  const float soft = 0.45f;
  for (const Shadow& s : shadows_) {
    const std::uint32_t rgba = packColor(0.08f, 0.1f, 0.16f, s.alpha);
    const Vec3 x = s.axisX * fill, z = s.axisZ * fill;
    std::array<Vec3, 4> c = {s.centre - x - z, s.centre + x - z, s.centre + x + z,
                             s.centre - x + z};
    // Pulled towards the camera along the line of sight: the blob shows in the same place
    // but wins against the road beneath it even with a coarse depth buffer.
    for (Vec3& p : c) {
      const Vec3 to = cameraPosition_ - p;
      const float d = glm::length(to);
      if (d > 1e-3f) p += to * (std::min(d * 0.5f, 0.02f + d * d * 1.2e-4f) / d);
    }
    addQuad(out, c, uv0, uv1, rgba, soft, 0);
  }
}

void SceneDrawBuilder::addLiquid(GameObject& object, const LiquidEffect& liquid) {
  if (liquid.level() <= 0.001f) return;
  Instance inst;
  inst.owner = &liquid;
  inst.mesh = &meshes_.water();
  const float R = ModelSizes::kBasinRadius - 0.02f;
  const float range = ModelSizes::kLiquidRange;
  const float top = (liquid.level() - 0.5f) * range;
  const float bottom = -range;
  Mat4 fit = translation({0, bottom, 0});
  fit = glm::scale(fit, Vec3(R, std::max(0.01f, top - bottom), R));
  inst.model = worldOf(object.transform()) * fit;
  for (int s = 0; s < kSlots; ++s) {
    inst.tint[static_cast<std::size_t>(s)] = Vec4(1.0f);
    inst.clipY[static_cast<std::size_t>(s)] = kNoClip;
  }
  const Color& bodyColour = liquid.color();
  // A surface left at its default colour is a lighter shade of the body, whatever the liquid.
  static const Color kDefaultSurface = LiquidEffect().surfaceColor();
  Color surface = liquid.surfaceColor();
  if (surface == kDefaultSurface)
    surface = {bodyColour.r * 0.6f + 0.4f, bodyColour.g * 0.6f + 0.4f, bodyColour.b * 0.6f + 0.4f,
               std::max(bodyColour.a, 0.85f)};
  inst.tint[0] = toVec(bodyColour);
  inst.tint[1] = toVec(surface);
  inst.tint[2] = Vec4(1, 1, 1, std::min(1.0f, surface.a + 0.05f));
  addInstance(inst);
}

template <class V>
void SceneDrawBuilder::emitPart(const Instance& inst, int partIndex, Geometry<V>& out, bool ghost) {
  const Mesh& mesh = *inst.mesh;
  const MeshPart& part = mesh.parts[static_cast<std::size_t>(partIndex)];
  const std::uint16_t base = out.reserve(part.vertexCount);
  V* dst = out.extend(part.vertexCount);
  const std::size_t bytes = part.vertexCount * sizeof(V);
  if (!inst.owner) {
    lightPart(inst, part, ghost, dst);
  } else {
    const auto s = static_cast<std::size_t>(std::min(part.slot, kSlots - 1));
    // Compared as bits: the same bits in give the same vertices out.
    PartInputs now;
    now.mesh = &mesh;
    std::memcpy(now.bits.data(), &inst.model[0][0], 16 * sizeof(float));
    std::memcpy(now.bits.data() + 16, &inst.tint[s][0], 4 * sizeof(float));
    std::memcpy(now.bits.data() + 20, &inst.clipY[s], sizeof(float));
    std::memcpy(now.bits.data() + 21, &inst.swell, sizeof(float));
    constexpr bool solid = std::is_same_v<V, SolidVertex>;
    forgetPartsOfForgottenMeshes();
    std::vector<KeptPart>& parts = kept_.use(inst.owner, worldFrame_);
    const auto at = static_cast<std::size_t>(partIndex) * 3 + (ghost ? 2 : solid ? 0 : 1);
    if (parts.size() <= at) parts.resize(at + 1);
    KeptPart& kept = parts[at];
    if (kept.inputs.mesh != now.mesh || !sameWords(kept.inputs.bits, now.bits)) {
      // Moved, recoloured or new: lit afresh, and kept only once it stands still a frame.
      kept.inputs = now;
      kept.vertices.clear();
      lightPart(inst, part, ghost, dst);
    } else if (kept.vertices.size() != bytes) {
      lightPart(inst, part, ghost, dst);
      const auto* from = reinterpret_cast<const unsigned char*>(dst);
      kept.vertices.assign(from, from + bytes);
    } else {
      std::memcpy(dst, kept.vertices.data(), bytes);
    }
  }
  std::uint16_t* to = out.extendIndices(part.indexCount);
  const std::uint16_t* from = mesh.indices.data() + part.firstIndex;
  for (std::uint32_t i = 0; i < part.indexCount; ++i)
    to[i] = static_cast<std::uint16_t>(base + from[i]);
}

void SceneDrawBuilder::forgetPartsOfForgottenMeshes() {
  // Kept vertices name meshes by address: when the library lets a mesh go, another may take
  // its place (even in the same frame: a moved road piece makes its strip again), so
  // everything kept goes too.
  if (meshes_.forgotten() != meshesForgotten_) {
    meshesForgotten_ = meshes_.forgotten();
    kept_.clear();
  }
}

template <class V>
void SceneDrawBuilder::lightPart(const Instance& inst, const MeshPart& part, bool ghost, V* dst) {
  const Mesh& mesh = *inst.mesh;
  const auto s = static_cast<std::size_t>(std::min(part.slot, kSlots - 1));
  const Vec4 tint = ghost ? Vec4(1, 1, 1, 0.3f) : inst.tint[s];
  const float clip = ghost ? kNoClip : inst.clipY[s];
  const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(inst.model)));
  const float sx = 1.0f + inst.swell, sy = 1.0f + inst.swell * 0.3f;
  const auto& shapes = atlas::kShapes;
  const float half = static_cast<float>(shapes.solidSize) * 0.5f;
  const Vec2 uv =
      atlasUv(static_cast<float>(shapes.solidX) + half, static_cast<float>(shapes.solidY) + half);
  // Every vertex of every part that moves passes here each frame, so the loop is written out in
  // plain numbers (the size-optimised browser build would otherwise call out for each vector
  // operation): the same operations in the same order as the matrix and vector forms
  // `model * (p, 1)`, `normalMat * normal`, `normalize`, `dot` and `mix`. Every number the
  // loop reads is copied out first, as even a glm element access or std::max is a call there.
  const float* pm = &inst.model[0][0];
  const float m00 = pm[0], m01 = pm[1], m02 = pm[2], m10 = pm[4], m11 = pm[5], m12 = pm[6];
  const float m20 = pm[8], m21 = pm[9], m22 = pm[10], m30 = pm[12], m31 = pm[13], m32 = pm[14];
  const float* pn = &normalMat[0][0];
  const float n00 = pn[0], n01 = pn[1], n02 = pn[2], n10 = pn[3], n11 = pn[4], n12 = pn[5];
  const float n20 = pn[6], n21 = pn[7], n22 = pn[8];
  const float sunX = kSun.x, sunY = kSun.y, sunZ = kSun.z;
  const float sunR = kSunColour.x, sunG = kSunColour.y, sunB = kSunColour.z;
  const float groundR = kGroundAmbient.x, groundG = kGroundAmbient.y, groundB = kGroundAmbient.z;
  const float skyR = kSkyAmbient.x, skyG = kSkyAmbient.y, skyB = kSkyAmbient.z;
  const float tr = tint.x, tg = tint.y, tb = tint.z, ta = tint.w;
  const float u = uv.x, vv = uv.y;
  const bool swell = inst.swell > 0;
  const MeshVertex* src = mesh.vertices.data() + part.firstVertex;
  std::array<std::uint32_t, 3> lastNormal{};
  std::array<std::uint32_t, 4> lastColor{};
  float lightR = 0, lightG = 0, lightB = 0;
  std::uint32_t rgba = 0;
  bool fresh = true;
  for (std::uint32_t i = 0; i < part.vertexCount; ++i) {
    const MeshVertex& v = src[i];
    float px = v.position.x, py = v.position.y, pz = v.position.z;
    if (swell) px *= sx, py *= sy, pz *= sx;
    const float wx = (m00 * px + m10 * py) + (m20 * pz + m30);
    const float wy = (m01 * px + m11 * py) + (m21 * pz + m31);
    const float wz = (m02 * px + m12 * py) + (m22 * pz + m32);
    // Flat shading: the corners of a face share its normal, and mostly its colour, so the
    // light and the packed colour of the corner before are used again when the bits match.
    const std::array<std::uint32_t, 3> normalBits = {bitsOf(v.normal.x), bitsOf(v.normal.y),
                                                     bitsOf(v.normal.z)};
    const std::array<std::uint32_t, 4> colorBits = {bitsOf(v.color.x), bitsOf(v.color.y),
                                                    bitsOf(v.color.z), bitsOf(v.color.w)};
    if (i == 0 || normalBits != lastNormal) {
      lastNormal = normalBits;
      const float qx = v.normal.x, qy = v.normal.y, qz = v.normal.z;
      float nx = n00 * qx + n10 * qy + n20 * qz;
      float ny = n01 * qx + n11 * qy + n21 * qz;
      float nz = n02 * qx + n12 * qy + n22 * qz;
      const float nl = std::sqrt(nx * nx + ny * ny + nz * nz);
      if (nl > 1e-6f) {
        nx = nx / nl, ny = ny / nl, nz = nz / nl;
      } else {
        nx = 0, ny = 1, nz = 0;
      }
      const float facing = nx * sunX + ny * sunY + nz * sunZ;
      const float sun = facing > 0.0f ? facing : 0.0f;  // std::max(0, facing), NaN included
      const float up = ny * 0.5f + 0.5f, down = 1.0f - up;
      const float lit = sun * 0.5f;
      lightR = (groundR * down + skyR * up) + sunR * lit;
      lightG = (groundG * down + skyG * up) + sunG * lit;
      lightB = (groundB * down + skyB * up) + sunB * lit;
      fresh = true;
    }
    if (fresh || colorBits != lastColor) {
      lastColor = colorBits;
      fresh = false;
      const float r = (v.color.x * tr) * lightR;
      const float g = (v.color.y * tg) * lightG;
      const float b = (v.color.z * tb) * lightB;
      rgba = packColor(r, g, b, v.color.w * ta);
    }
    if constexpr (std::is_same_v<V, SolidVertex>)
      dst[i] = {wx, wy, wz, rgba, clip};
    else
      dst[i] = {wx, wy, wz, u, vv, rgba, clip, 0, 0};
  }
}

void SceneDrawBuilder::emitParticles(const ParticleSystem& ps, Geometry<WorldVertex>& out) const {
  const auto& shapes = atlas::kShapes;
  const float cx = static_cast<float>(shapes.discX), cy = static_cast<float>(shapes.discY);
  const float cell = static_cast<float>(shapes.discSize);
  const Vec2 uv0 = atlasUv(cx, cy + cell), uv1 = atlasUv(cx + cell, cy);
  const float cellWorld = cell / (2.0f * shapes.discRadius);  // the disc fills the size
  for (const Particle& p : ps.particles()) {
    const float life = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    const float fade = life > 0.7f ? (1.0f - life) / 0.3f : 1.0f;
    const float size = p.size * (1.0f - 0.4f * life) * cellWorld * 0.5f;
    if (size <= 0 || p.color.a * fade <= 0.01f) continue;
    const float depth = glm::dot(p.position - cameraPosition_, cameraForward_);
    if (depth <= 0.05f) continue;
    const float pixels = size * 2 * pixelsPerUnitAtOne_ / depth;
    const float soft = std::clamp(
        0.5f * (atlas::kDistanceScale / 255.0f) * cell / std::max(pixels, 1.0f), 0.01f, 0.4f);
    const Vec3 r = cameraRight_ * size, u = cameraUp_ * size;
    const std::uint32_t rgba = packColor(p.color.r, p.color.g, p.color.b, p.color.a * fade);
    addQuad(out, {p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u},
            uv0, uv1, rgba, soft, 0);
  }
}

void SceneDrawBuilder::emitLabel(const TextLabel3D& label, Geometry<WorldVertex>& out) const {
  const std::string& text = label.text();
  if (text.empty()) return;
  const Transform& t = label.transform();
  const Vec3 origin = t.position();
  const Vec3 scale = t.lossyScale();
  const float lineWorld = label.fontSize() * kPointSize * std::fabs(scale.y);
  if (lineWorld <= 0) return;
  Vec3 right = t.right() * (scale.x < 0 ? -1.0f : 1.0f);
  const Vec3 up = t.up();
  // Read from whichever side the camera stands: never mirrored.
  if (glm::dot(cameraPosition_ - origin, t.forward()) > 0) right = -right;
  const Font& font = Font::builtIn();
  const float k = lineWorld / atlas::kFont.pixelHeight;  // world units per atlas pixel
  const float depth = std::max(0.1f, glm::dot(origin - cameraPosition_, cameraForward_));
  const float pixels = lineWorld * pixelsPerUnitAtOne_ / depth;
  const float soft = std::clamp(
      0.5f * (atlas::kDistanceScale / 255.0f) * atlas::kFont.pixelHeight / std::max(pixels, 1.0f),
      0.01f, 0.3f);
  const float outline = 0.16f;
  const Color& c = label.color();
  const std::uint32_t rgba = packColor(c);
  // Lines centred on the origin vertically; each aligned as the label says.
  int lineCount = 1;
  for (char ch : text) lineCount += ch == '\n';
  const float lh = font.lineHeight(lineWorld);
  const float cap = font.capHeight(lineWorld);
  float baseline = (lh * static_cast<float>(lineCount - 1) + cap) * 0.5f - cap;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    const float width = font.measure(line, lineWorld);
    float x = label.alignment() == TextAlignment::Left    ? 0.0f
              : label.alignment() == TextAlignment::Right ? -width
                                                          : -width * 0.5f;
    for (std::size_t i = 0; i < line.size();) {
      const atlas::GlyphRecord& g = font.glyph(Font::decode(line, i));
      if (g.w > 0) {
        const float left = x + static_cast<float>(g.xoff) * k;
        const float top = baseline - static_cast<float>(g.yoff) * k;
        const float w = static_cast<float>(g.w) * k, h = static_cast<float>(g.h) * k;
        const Vec2 uv0 = atlasUv(g.x, static_cast<float>(g.y + g.h));
        const Vec2 uv1 = atlasUv(static_cast<float>(g.x + g.w), g.y);
        auto P = [&](float a, float b) { return origin + right * a + up * b; };
        addQuad(out, {P(left, top - h), P(left + w, top - h), P(left + w, top), P(left, top)}, uv0,
                uv1, rgba, soft, outline);
      }
      x += g.advance * k;
    }
    baseline -= lh;
    start = end + 1;
  }
}

void SceneDrawBuilder::build(World& world, DrawList& out) {
  out_ = &out;
  instances_.clear();
  if (++worldFrame_ == 0) {  // after two years of frames: everything kept is made again
    worlds_.clear();
    meshMemo_.clear();
    kept_.clear();
    rendererMarks_.clear();
    worldFrame_ = 1;
  }
  pending_.clear();
  shadows_.clear();
  stripsDone_.clear();
  standIns_.clear();
  order_ = 0;
  out.width = world.screen().width;
  out.height = world.screen().height;
  out.clear = kSky;
  Camera* cam = Camera::main(world);
  if (!cam) return;
  out.hasCamera = true;
  // A camera left at the engine's default colour shows the game's sky.
  static const Color kDefaultBackground = Camera().backgroundColor();
  if (!(cam->backgroundColor() == kDefaultBackground)) out.clear = cam->backgroundColor();
  const Mat4 view = cam->viewMatrix();
  viewProjection_ = cam->projectionMatrix() * view;
  out.viewProjection = viewProjection_;
  const Transform& ct = cam->transform();
  cameraPosition_ = ct.position();
  cameraForward_ = ct.forward();
  cameraRight_ = ct.right();
  cameraUp_ = ct.up();
  out.cameraPosition = cameraPosition_;
  farClip_ = cam->farClip();
  const float halfHeight = cam->orthographic()
                               ? cam->orthographicSize()
                               : std::tan(cam->fieldOfView() * 0.5f * 3.14159265f / 180.0f);
  pixelsPerUnitAtOne_ = static_cast<float>(std::max(1, out.height)) * 0.5f / halfHeight;
  // Frustum planes from the combined matrix (rows of clip space): x, y and z within +-w.
  const Mat4& m = viewProjection_;
  auto row = [&](int r) { return Vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
  const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (Vec4& p : planes_) {
    float len = glm::length(Vec3(p));
    if (len > 0) p /= len;
  }

  const GameObject* road = world.findWithTag("Road");
  hasRoad_ = road != nullptr;
  roadTop_ = road ? positionOf(road->transform()).y : 0.0f;

  // The sea follows the camera so that it always reaches the horizon.
  {
    Instance sea;
    sea.mesh = &meshes_.sea();
    sea.model = translation({cameraPosition_.x, kSeaLevel, cameraPosition_.z});
    fillTints(sea, nullptr, MeshKind::Plane, 0);
    addInstance(sea);
  }

  world.forEachObject([&](GameObject& object) {
    GameObject* g = &object;
    if (!g->activeInHierarchy()) return;
    const std::string_view tag = g->tag();
    const bool person = sameName(tag, "Passenger") || sameName(tag, "Pimp");
    if (person) addPersonShadow(*g);
    bool drew = false;
    for (const auto& c : g->components()) {
      if (c->destroyRequested()) continue;
      const std::string_view type = c->typeName();
      const bool mesh = sameName(type, MeshRenderer::kTypeName);
      const bool skinned = !mesh && sameName(type, SkinnedMeshRenderer::kTypeName);
      if (mesh || skinned) markRendererAt(*g);  // enabled or not, as a stand-in's check counts them
      if (!c->enabled()) continue;
      if (mesh || skinned) {
        addRenderer(*g, static_cast<RendererComponent&>(*c), skinned);
        drew = true;
      } else if (sameName(type, LiquidEffect::kTypeName)) {
        addLiquid(*g, static_cast<const LiquidEffect&>(*c));
      } else if (sameName(type, ParticleSystem::kTypeName)) {
        auto& ps = static_cast<const ParticleSystem&>(*c);
        if (ps.particleCount() > 0)
          pending_.push_back(
              {Pending::Kind::Particles,
               glm::dot(positionOf(g->transform()) - cameraPosition_, cameraForward_), order_++, 0,
               0, &ps, nullptr});
      } else if (sameName(type, TextLabel3D::kTypeName)) {
        auto& label = static_cast<const TextLabel3D&>(*c);
        const Vec3 p = positionOf(g->transform());
        if (!label.text().empty() && visible(p, label.fontSize() * kPointSize * 8))
          pending_.push_back({Pending::Kind::Label, glm::dot(p - cameraPosition_, cameraForward_),
                              order_++, 0, 0, nullptr, &label});
      }
    }
    if (drew) return;
    // The game's main objects always show, even before their scene gives them a model.
    MeshKind standIn = MeshKind::Unknown;
    if (sameName(tag, "Road"))
      standIn = MeshKind::Road;
    else if (sameName(tag, "Tub"))
      standIn = MeshKind::Tub;
    else if (person)
      standIn = MeshKind::Person;
    if (standIn != MeshKind::Unknown) standIns_.push_back({g, standIn});
  });
  // Once every renderer has marked the objects above it: those with none at or below them.
  for (const auto& [g, kind] : standIns_)
    if (const std::uint32_t* mark = rendererMarks_.find(g); !mark || *mark != worldFrame_)
      addStandIn(*g, kind);

  // Blobs lie on the ground, under everything else that is see-through.
  emitShadows(out.transparent);
  std::sort(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
  });
  for (const Pending& p : pending_) {
    switch (p.kind) {
      case Pending::Kind::MeshPart:
        emitPart(instances_[p.instance], p.part, out.transparent, false);
        break;
      case Pending::Kind::Ghost:
        emitPart(instances_[p.instance], p.part, out.transparent, true);
        break;
      case Pending::Kind::Particles:
        emitParticles(*p.particles, out.transparent);
        break;
      case Pending::Kind::Label:
        emitLabel(*p.label, out.transparent);
        break;
    }
  }

  // Forget the seeds of objects that are gone, now and then.
  if (++frames_ % 600 == 0) std::erase_if(seeds_, [](const auto& kv) { return !kv.second.object; });
}

}  // namespace soak
