#pragma once
// Turns the scene into the 3D part of a draw list: every active object with a
// renderer, liquid, particle system or 3D label, seen from the main camera.
//
// Meshes are made by name (see MeshCatalogue). Vertices are placed and lit
// here, on the CPU, and poured into a few large batches: opaque surfaces
// in one, see-through ones (sorted back to front) in another, so that a busy
// frame takes a handful of draw calls whatever the number of objects.
//
// What the drawing reads besides meshes and materials:
// - the first blend-shape weight of a skinned mesh swells it outwards (the tub's bulge);
// - a material's vector "_PlanePosition" (y, in world height) cuts a building at that
//   height and shows the rest as a ghost, unless its shader is a plain diffuse one;
// - a material's float "_Arc2" on a ring: the unfilled degrees (360 empty, 0 full);
// - a liquid fills its object's tub basin to its level with its colours;
// - people under the tub sit down in the water;
// - the road follows the path (Spline) of its object;
// - the objects tagged "Road", "Tub", "Pimp" and "Passenger" are drawn with the road, tub and
//   person models when nothing under them has a renderer of its own;
// - road tiles that share a parent are one road: they are drawn as one strip along them (see
//   RoadStrip), with its kerbs and beaches;
// - the tub, people (the objects tagged "Passenger" and "Pimp") and what stands along the road
//   cast a soft dark blob on the ground below them (their own foot when they stand about level
//   with the road or lower, the road when they are above it), a little away from the sun.

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"
#include "render/DrawList.h"
#include "render/Mesh.h"
#include "render/MeshCatalogue.h"
#include "render/MeshLibrary.h"
#include "render/RecentTable.h"
#include "render/RoadStrip.h"

namespace soak {

class Camera;
class GameObject;
class LiquidEffect;
class ParticleSystem;
class RendererComponent;
class SkinnedMeshRenderer;
class TextLabel3D;
class Transform;
class World;

/// Builds the world passes of a draw list. Keeps its scratch memory between frames.
class SceneDrawBuilder {
 public:
  /// Takes meshes from `meshes`.
  explicit SceneDrawBuilder(MeshLibrary& meshes);

  /// Fills the camera, clear colour and the opaque and transparent batches of `out` (which must
  /// have been cleared) from the world's main camera. Without a main camera only the clear colour
  /// is set.
  void build(World& world, DrawList& out);

 private:
  static constexpr int kSlots = 8;
  /// One mesh placed in the world with its colours.
  struct Instance {
    const Mesh* mesh = nullptr;
    Mat4 model{1.0f};
    std::array<Vec4, kSlots> tint{};
    std::array<float, kSlots> clipY{};
    std::array<bool, kSlots> see{};  ///< slot drawn see-through
    float swell = 0;
    /// What draws it (a renderer, a liquid, a road chunk), which keeps its lit vertices from
    /// frame to frame while nothing about it changes; none for what is never kept.
    const void* owner = nullptr;
  };
  /// Something drawn in the see-through pass, placed by its distance.
  struct Pending {
    enum class Kind { MeshPart, Ghost, Particles, Label } kind = Kind::MeshPart;
    float depth = 0;
    std::uint32_t order = 0;
    std::uint32_t instance = 0;  ///< index into instances_ (mesh kinds)
    int part = 0;
    const ParticleSystem* particles = nullptr;
    const TextLabel3D* label = nullptr;
  };

  void addRenderer(GameObject& object, RendererComponent& renderer, bool skinned);
  void addStandIn(GameObject& object, MeshKind kind);
  /// Notes that `object` and everything above it has a renderer at or below it this frame.
  void markRendererAt(const GameObject& object);
  void addLiquid(GameObject& object, const LiquidEffect& liquid);
  /// Draws an instance unless it has nothing to draw or is out of view; false then.
  bool addInstance(const Instance& instance);
  /// True for an instance with nothing to draw or out of view (counted as culled).
  bool skipped(const Instance& instance);
  /// Draws an instance that `skipped` let through.
  void addSeen(const Instance& instance);
  void addRoadStrip(GameObject& surface);
  void addShadow(const GameObject& object, const Instance& inst, MeshKind kind);
  void addPersonShadow(const GameObject& person);
  /// A blob under something whose middle is `centre`, whose lowest point is at `lowest` and
  /// whose footprint has the half axes `ax` and `az`; none when it is higher than `reach`.
  void pushShadow(const Vec3& centre, float lowest, Vec3 ax, Vec3 az, float reach);
  void emitShadows(Geometry<WorldVertex>& out) const;
  void fillTints(Instance& inst, const RendererComponent* renderer, MeshKind kind,
                 std::uint32_t seed) const;
  template <class V>
  void emitPart(const Instance& inst, int part, Geometry<V>& out, bool ghost);
  /// Places and lights a part's vertices into `dst` (ghost: the pale form above a fill plane).
  template <class V>
  static void lightPart(const Instance& inst, const MeshPart& part, bool ghost, V* dst);
  void forgetPartsOfForgottenMeshes();
  void emitParticles(const ParticleSystem& ps, Geometry<WorldVertex>& out) const;
  void emitLabel(const TextLabel3D& label, Geometry<WorldVertex>& out) const;
  bool visible(const Vec3& centre, float radius) const;
  /// The transform's local-to-world matrix, made once per frame for each transform (a child
  /// reuses its parent's).
  Mat4 worldOf(const Transform& t) { return worldEntry(t).matrix; }
  /// A world matrix and the stamp that names its value.
  struct World4 {
    Mat4 matrix;
    std::uint64_t stamp;
  };
  World4 worldEntry(const Transform& t);

  /// The transform's world position, as Transform::position gives it.
  Vec3 positionOf(const Transform& t);
  std::uint32_t seedOf(const GameObject& object);
  static bool sitsInTub(const GameObject& object);

  MeshLibrary& meshes_;
  // Per frame.
  Mat4 viewProjection_{1.0f};
  Vec3 cameraPosition_{0, 0, 0};
  Vec3 cameraForward_{0, 0, 1};
  Vec3 cameraRight_{1, 0, 0};
  Vec3 cameraUp_{0, 1, 0};
  float pixelsPerUnitAtOne_ = 1;  ///< screen pixels covered by one world unit at depth 1
  float farClip_ = 1000;
  std::array<Vec4, 6> planes_{};
  DrawList* out_ = nullptr;
  std::vector<Instance> instances_;
  // World matrices, kept from frame to frame: most transforms stand still, so a matrix is
  // made again only when its local values or its parent's matrix changed (compared bit for
  // bit).
  struct WorldKept {
    const Transform* parent = nullptr;
    std::uint32_t frame = 0;                ///< the last frame that checked it
    std::uint64_t stamp = 0;                ///< names this matrix's value (a new one for each made)
    std::uint64_t parentStamp = 0;          ///< the parent's stamp it was made from
    std::array<std::uint32_t, 10> local{};  ///< the bits of the local position, rotation, scale
    Mat4 matrix{1.0f};
  };
  RecentTable<WorldKept> worlds_;
  std::uint32_t worldFrame_ = 0;  ///< counts this builder's frames for the kept tables
  std::uint64_t worldStamps_ = 0;
  std::vector<Pending> pending_;
  /// A blob on the ground: its middle and its two half axes, and how dark it is.
  struct Shadow {
    Vec3 centre;
    Vec3 axisX, axisZ;
    float alpha = 0;
  };
  std::vector<Shadow> shadows_;
  bool hasRoad_ = false;
  float roadTop_ = 0;                          ///< the height of the road this frame
  std::vector<const GameObject*> stripsDone_;  ///< road surfaces drawn this frame
  /// Tagged objects that drew nothing themselves this frame, and the stand-in each would get.
  std::vector<std::pair<GameObject*, MeshKind>> standIns_;
  RecentTable<std::uint32_t> rendererMarks_;  ///< the last frame something below had a renderer
  std::vector<RoadPiece> pieces_;
  std::uint32_t order_ = 0;
  // Stable colour seeds per object: people keep their swimwear from frame to frame.
  struct Seed {
    Ref<GameObject> object;
    std::uint32_t value = 0;
  };
  std::unordered_map<const GameObject*, Seed> seeds_;
  // Lit vertices of the parts that stood still: most of a level's scenery does, and placing
  // and lighting its vertices again every frame was most of the drawing's work. A part is
  // kept by what draws it and reused while everything its vertices come from is the same.
  /// Everything a part's lit vertices depend on, compared bit for bit.
  struct PartInputs {
    const Mesh* mesh = nullptr;
    std::array<std::uint32_t, 22> bits{};  ///< the model matrix, the tint, the fill height, swell
  };
  struct KeptPart {
    PartInputs inputs;
    std::vector<unsigned char> vertices;  ///< empty until the part stood still for a frame
  };
  /// By what draws them: each part of its mesh three times over (for the opaque batch, the
  /// see-through one, and as a ghost).
  RecentTable<std::vector<KeptPart>> kept_;
  /// A renderer's mesh as the library last found it for the renderer's mesh name.
  struct MeshMemo {
    std::string name;
    MeshLibrary::Found found;
    bool swing = false;  ///< a ball player's piece that swings
  };
  RecentTable<MeshMemo> meshMemo_;
  std::uint64_t meshesForgotten_ = 0;  ///< the library's count when kept_ was last valid
  std::uint32_t nextSeed_ = 0;
  std::uint64_t frames_ = 0;
};

}  // namespace soak
