/*
 * Builds meshes the first time they are asked for and hands out references to the stored copies
 * afterwards. Named models, tiles, rings, water and sea stay as long as the library, while roads
 * and road strips sit in short lists whose oldest entries are dropped. Dropping or replacing one
 * raises forgotten_, which tells holders of mesh addresses that an address may be reused. Lookups
 * by name go through find, which classifies the name and picks the builder.
 */
#include "render/MeshLibrary.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/spline/Spline.h"
#include "render/BallPlayerLooks.h"
#include "render/OutfitLooks.h"
#include "render/PetAndCarMeshes.h"
#include "render/ProceduralMeshes.h"

namespace soak {

MeshLibrary::MeshLibrary() = default;
MeshLibrary::~MeshLibrary() = default;

const Mesh& MeshLibrary::model(std::string_view name) {
  return *find(name).mesh;
}

// The map compares a string_view directly, so only a miss copies the name into a std::string. Map
// nodes do not move, so the returned mesh pointer survives later insertions.
MeshLibrary::Found MeshLibrary::find(std::string_view name) {
  auto it = models_.find(name);
  if (it == models_.end()) {
    Entry e;
    e.request = classifyMesh(name);
    if (e.request.kind == MeshKind::Unknown && isOutfitMesh(name))
      e.request.kind = MeshKind::Swimsuit;  // clothes of a person ("outfit_female_top2")
    // Outfit pieces have models of their own; their kind still says they belong to a person.
    e.mesh = isOutfitMesh(name)                ? buildOutfitMesh(name)
             : isBallPlayerMesh(name)          ? buildBallPlayerMesh(name)
             : isPetOrCarModel(e.request.kind) ? buildPetOrCarModel(e.request)
                                               : buildModel(e.request);
    it = models_.emplace(std::string(name), std::move(e)).first;
  }
  return {&it->second.mesh, it->second.request};
}

MeshRequest MeshLibrary::request(std::string_view name) {
  return find(name).request;
}

const Mesh& MeshLibrary::road(const Spline& path, const Transform& space) {
  const Mat4 toLocal = space.worldToLocal();
  // The mesh lives in the road object's space, so a move or a widening of the object needs
  // no new mesh; only new points or a new path do.
  for (auto& r : roads_)
    if (r->path == &path && r->points == path.points()) return r->mesh;
  std::vector<RoadSample> samples;
  const double length = path.length();
  // A path without length has no direction to sample, so the plain road model is stored under the
  // same key and the next call finds it.
  if (length <= 0) {
    const MeshRequest straight{MeshKind::Road, 0, false};
    auto e = std::make_unique<RoadEntry>();
    e->path = &path;
    e->points = path.points();
    e->mesh = buildModel(straight);
    roads_.push_back(std::move(e));
    return roads_.back()->mesh;
  }
  // One piece per 2 units, rounded up: a length of 7 gives 4 pieces and 5 samples, 1.75 apart.
  // Beyond 4000 units the cap makes pieces longer instead.
  const int pieces = std::clamp(static_cast<int>(std::ceil(length / 2.0)), 1, 2000);
  for (int i = 0; i <= pieces; ++i) {
    double d = length * static_cast<double>(i) / pieces;
    SplineSample s = path.evaluate(d);
    Vec3 p = Vec3(toLocal * Vec4(s.position, 1.0f));
    // With w at 0 the object's position does not shift a direction; the point above needs w at 1.
    Vec3 t = Vec3(toLocal * Vec4(s.tangent, 0.0f));
    // The right of the direction of travel, level with the ground (left-handed: up x forward).
    Vec3 side = glm::cross(Vec3(0, 1, 0), t);
    float len = glm::length(side);
    // A tangent straight up or down leaves a cross product near zero, so +x stands in and nothing
    // is divided by zero.
    side = len > 1e-6f ? side / len : Vec3(1, 0, 0);
    samples.push_back({p, side, static_cast<float>(d)});
  }
  auto e = std::make_unique<RoadEntry>();
  e->path = &path;
  e->points = path.points();
  e->mesh = buildRoad(samples);
  roads_.push_back(std::move(e));
  // Paths of unloaded scenes are forgotten once there are many.
  if (roads_.size() > 16) {
    // The front is the oldest road and the new one is at the back. Entries are held by pointer, so
    // shifting them moves no mesh.
    roads_.erase(roads_.begin());
    ++forgotten_;
  }
  return roads_.back()->mesh;
}

namespace {

bool samePieces(std::span<const RoadPiece> a, std::span<const RoadPiece> b) {
  // Given both ends, std::equal compares lengths too, so an added or removed piece counts as a
  // change.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const RoadPiece& x, const RoadPiece& y) {
                      return x.centre == y.centre && x.forward == y.forward && x.width == y.width &&
                             x.length == y.length;
                    });
}

}  // namespace

const std::vector<Mesh>& MeshLibrary::roadStrip(const GameObject& surface,
                                                std::span<const RoadPiece> pieces) {
  for (auto& e : strips_)
    if (e->surface == &surface && samePieces(e->pieces, pieces)) return e->chunks;
  // A surface whose pieces moved replaces its strip; surfaces of unloaded scenes are
  // forgotten once there are many.
  forgotten_ += std::erase_if(strips_, [&](const auto& e) { return e->surface == &surface; });
  if (strips_.size() >= 8) {
    // Room is made before adding, so at most 8 strips are held.
    strips_.erase(strips_.begin());
    ++forgotten_;
  }
  auto e = std::make_unique<StripEntry>();
  e->surface = &surface;
  e->pieces.assign(pieces.begin(), pieces.end());
  e->chunks = buildRoadStrip(pieces);
  strips_.push_back(std::move(e));
  return strips_.back()->chunks;
}

const Mesh& MeshLibrary::tile(MeshKind kind, const Vec3& scale) {
  // A scale of -3.4 becomes 3 and 0.2 becomes 1.
  const int w = std::max(1, static_cast<int>(std::lround(std::fabs(scale.x))));
  const int l = std::max(1, static_cast<int>(std::lround(std::fabs(scale.z))));
  const auto key = std::make_tuple(static_cast<int>(kind), w, l);
  auto it = tiles_.find(key);
  if (it == tiles_.end()) {
    Mesh m = kind == MeshKind::Kerb ? buildKerb(static_cast<float>(l))
                                    : buildRoadTile(static_cast<float>(w), static_cast<float>(l));
    it = tiles_.emplace(key, std::move(m)).first;
  }
  return it->second;
}

const Mesh& MeshLibrary::ring(float filled) {
  // The key counts steps of 5 degrees: 47 gives 9, a ring filled to 45 degrees. A full ring is 72.
  int key = static_cast<int>(std::lround(std::clamp(filled, 0.0f, 360.0f) / 5.0f));
  auto it = rings_.find(key);
  if (it == rings_.end()) it = rings_.emplace(key, buildRing(static_cast<float>(key) * 5.0f)).first;
  return it->second;
}

const Mesh& MeshLibrary::water() {
  if (!water_) water_ = std::make_unique<Mesh>(buildWaterColumn());
  return *water_;
}

const Mesh& MeshLibrary::sea() {
  if (!sea_) sea_ = std::make_unique<Mesh>(buildSea(1500));
  return *sea_;
}

std::size_t MeshLibrary::size() const {
  std::size_t strips = 0;
  for (const auto& e : strips_) strips += e->chunks.size();
  return models_.size() + roads_.size() + strips + rings_.size() + tiles_.size() +
         (water_ ? 1 : 0) + (sea_ ? 1 : 0);
}

}  // namespace soak
