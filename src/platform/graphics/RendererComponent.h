#pragma once
// What mesh renderers and skinned-mesh renderers have in common: a mesh chosen
// by name, a list of materials and shadow settings.

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Format.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Reflection.h"
#include "platform/graphics/Material.h"

namespace soak {

/// An axis-aligned box given by its centre and full size.
struct MeshBounds {
  Vec3 center{0, 0, 0};                              ///< middle of the box
  Vec3 size{0, 0, 0};                                ///< full extent along each axis
  Vec3 min() const { return center - size * 0.5f; }  ///< lowest corner
  Vec3 max() const { return center + size * 0.5f; }  ///< highest corner
  friend bool operator==(const MeshBounds&, const MeshBounds&) = default;
};

/// One material as a scene file states it; an empty shader keeps the default one.
struct MaterialDescription {
  Color color{1, 1, 1, 1};   ///< main colour
  std::string shader;        ///< shader name, or empty for the default shader
  bool transparent = false;  ///< drawn in the transparent pass
};

/// A material description travels as [colour, shader, transparent].
template <>
struct Codec<MaterialDescription> {
  static const char* label() { return "material"; }
  static Value encode(const MaterialDescription& m) {
    return Value::ofList({Value::of(m.color), Value::of(m.shader), Value::of(m.transparent)});
  }
  static Status decode(const Value& v, MaterialDescription& out) {
    if (v.kind != Value::Kind::List || v.list.size() != 3 ||
        v.list[1].kind != Value::Kind::String || v.list[2].kind != Value::Kind::Bool)
      return Status::fail("expected a material {color, shader, transparent}");
    if (auto s = Codec<Color>::decode(v.list[0], out.color); !s) return s;
    out.shader = v.list[1].s;
    out.transparent = v.list[2].b;
    return {};
  }
};

/// Base of the components that draw a mesh. Materials are shared until one is
/// asked for with `material(i)`: that slot then holds this renderer's own copy,
/// so changing it leaves every other user of the shared material alone.
class RendererComponent : public Component {
 public:
  RendererComponent() = default;
  /// A copy shares the materials but owns none of them: its own copies are made on first use.
  RendererComponent(const RendererComponent& other);

  /// The mesh, by name; meshes are made or loaded by name by the drawing side.
  const std::string& mesh() const { return mesh_; }
  void setMesh(std::string name) { mesh_ = std::move(name); }

  /// Number of material slots (one per sub-mesh).
  std::size_t materialCount() const { return materials_.size(); }
  /// Every slot as it is drawn (shared or this renderer's own copy).
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  /// Replaces every slot; the new materials are shared, not copied.
  void setSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  /// The material in slot i, or null when there is no such slot.
  std::shared_ptr<Material> sharedMaterial(std::size_t i = 0) const;
  /// Puts a shared material in slot i, growing the list when i is the next slot.
  /// Throws std::out_of_range past that.
  void setSharedMaterial(std::shared_ptr<Material> material, std::size_t i = 0);

  /// This renderer's own copy of slot i, made from the shared one on first use.
  /// Throws std::out_of_range for a missing slot and std::logic_error for an empty one.
  Material& material(std::size_t i = 0);
  /// True when slot i holds this renderer's own copy.
  bool ownsMaterial(std::size_t i) const { return i < owned_.size() && owned_[i]; }

  /// Whether the mesh casts shadows.
  bool castShadows() const { return castShadows_; }
  void setCastShadows(bool cast) { castShadows_ = cast; }

  /// The mesh's box in the object's own space, filled in by whoever builds the mesh.
  const MeshBounds& localBounds() const { return localBounds_; }
  void setLocalBounds(const MeshBounds& bounds) { localBounds_ = bounds; }
  /// The world-space box around the local box as the object is placed, turned and scaled.
  MeshBounds bounds() const;

 protected:
  /// Registers what every renderer shows by name: the mesh, shadows and the first material's
  /// colour, shader and transparency (setting one gives the renderer its own material).
  template <class R>
  static void reflectRenderer(TypeBuilder<R>& t);

 private:
  /// This renderer's own first material; a default one is put in place when there is none.
  Material& ownFirstMaterial();

  std::string mesh_;
  std::vector<std::shared_ptr<Material>> materials_;
  // Parallel to materials_, one flag a byte: vector<bool>'s bit handling is large code.
  std::vector<unsigned char> owned_;
  bool castShadows_ = true;
  MeshBounds localBounds_;
};

template <class R>
void RendererComponent::reflectRenderer(TypeBuilder<R>& t) {
  // Without a material the renderer reads as a fresh one would: white, opaque, no shader yet.
  auto first = [](const R& r) { return r.sharedMaterial(0); };
  auto own = [](R& r) -> Material& {
    return static_cast<RendererComponent&>(r).ownFirstMaterial();
  };
  t.template property<std::string>("mesh", &R::mesh,
                                   [](R& r, const std::string& m) { r.setMesh(m); })
      .template property<bool>("castShadows", &R::castShadows, &R::setCastShadows)
      .template property<Color>(
          "color",
          [first](const R& r) {
            auto m = first(r);
            return m ? m->color() : Color{1, 1, 1, 1};
          },
          [own](R& r, const Color& c) { own(r).setColor(c); })
      .template property<std::string>(
          "shader",
          [first](const R& r) {
            auto m = first(r);
            return m ? m->shader() : std::string();
          },
          [own](R& r, const std::string& s) {
            // Refused before a material is made or copied for it.
            if (s.empty()) format::throwInvalidArgument({"material shader name is empty"});
            own(r).setShader(s);
          })
      .template property<bool>(
          "transparent",
          [first](const R& r) {
            auto m = first(r);
            return m && m->transparent();
          },
          [own](R& r, const bool& on) { own(r).setTransparent(on); })
      // Every slot at once; the single colour/shader/transparent fields set only the first.
      .template property<std::vector<MaterialDescription>>(
          "materials",
          [](const R& r) {
            std::vector<MaterialDescription> out;
            for (const auto& m : r.sharedMaterials())
              out.push_back(m ? MaterialDescription{m->color(), m->shader(), m->transparent()}
                              : MaterialDescription{});
            return out;
          },
          [](R& r, const std::vector<MaterialDescription>& list) {
            std::vector<std::shared_ptr<Material>> made;
            for (const auto& d : list) {
              auto m = d.shader.empty() ? std::make_shared<Material>()
                                        : std::make_shared<Material>(d.shader);
              m->setColor(d.color);
              m->setTransparent(d.transparent);
              made.push_back(std::move(m));
            }
            r.setSharedMaterials(std::move(made));
          })
      .template property<int>("materialCount",
                              [](const R& r) { return static_cast<int>(r.materialCount()); })
      // The mesh's box as the scene states it: a headless game builds no meshes, yet its
      // rules may need their size (a building's height).
      .template property<Vec3>(
          "boundsCenter", [](const R& r) { return r.localBounds().center; },
          [](R& r, const Vec3& c) {
            MeshBounds b = r.localBounds();
            b.center = c;
            r.setLocalBounds(b);
          })
      .template property<Vec3>(
          "boundsSize", [](const R& r) { return r.localBounds().size; },
          [](R& r, const Vec3& size) {
            if (!(size.x >= 0 && size.y >= 0 && size.z >= 0))
              format::throwInvalidArgument({"mesh bounds size must not be negative"});
            MeshBounds b = r.localBounds();
            b.size = size;
            r.setLocalBounds(b);
          });
}

}  // namespace soak
