#pragma once
// The meshes the drawing needs, made once and kept: models by name, roads by
// their path, zone rings by how full they are.

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/core/MathTypes.h"
#include "render/Mesh.h"
#include "render/MeshCatalogue.h"
#include "render/RoadStrip.h"

namespace soak {

class GameObject;
class Spline;
class Transform;

/// Makes meshes on first use and keeps them for the life of the library.
class MeshLibrary {
 public:
  MeshLibrary();
  ~MeshLibrary();
  MeshLibrary(const MeshLibrary&) = delete;
  MeshLibrary& operator=(const MeshLibrary&) = delete;

  /// The model for a mesh name (an unknown name gives the small neutral box).
  const Mesh& model(std::string_view name);
  /// The model's kind for a mesh name, remembered with the model.
  MeshRequest request(std::string_view name);
  /// A model and its kind.
  struct Found {
    const Mesh* mesh = nullptr;
    MeshRequest request;
  };
  /// The model and its kind for a mesh name, with one look-up of the name.
  Found find(std::string_view name);
  /// The road along `path`, in the space of the object `space` (whose transform draws it).
  const Mesh& road(const Spline& path, const Transform& space);
  /// The road laid by `pieces` (in the space of the object `surface` that holds them) as one
  /// strip, in chunks; made again only when the pieces change.
  const std::vector<Mesh>& roadStrip(const GameObject& surface, std::span<const RoadPiece> pieces);
  /// A road tile or kerb block of one unit whose stripes suit its size in the world
  /// (`worldScale`, kept per whole unit).
  const Mesh& tile(MeshKind kind, const Vec3& worldScale);
  /// A zone ring with `filledDegrees` of its arc filled (kept per 5 degrees).
  const Mesh& ring(float filledDegrees);
  /// A column of water of radius 1 and height 1.
  const Mesh& water();
  /// The sea plane.
  const Mesh& sea();

  /// Number of meshes made so far (for tests and benchmarks).
  std::size_t size() const;
  /// Counts the meshes the library has let go (roads and strips it no longer keeps), so that
  /// what is kept by a mesh's address knows when that address may hold another mesh.
  std::uint64_t forgotten() const { return forgotten_; }

 private:
  struct Entry {
    MeshRequest request;
    Mesh mesh;
  };
  struct RoadEntry {
    const Spline* path = nullptr;
    std::vector<Vec3> points;
    Mesh mesh;
  };

  struct StripEntry {
    const GameObject* surface = nullptr;
    std::vector<RoadPiece> pieces;
    std::vector<Mesh> chunks;
  };

  std::map<std::string, Entry, std::less<>> models_;
  std::vector<std::unique_ptr<StripEntry>> strips_;
  std::vector<std::unique_ptr<RoadEntry>> roads_;
  std::map<int, Mesh> rings_;
  std::map<std::tuple<int, int, int>, Mesh> tiles_;
  std::unique_ptr<Mesh> water_;
  std::unique_ptr<Mesh> sea_;
  std::uint64_t forgotten_ = 0;
};

}  // namespace soak
