#pragma once
// Surface settings that a renderer reads: a shader chosen by name, a main colour
// and named float, vector and colour properties.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/MathTypes.h"

namespace soak {

/// A material. Shared between renderers through std::shared_ptr; a renderer makes
/// its own copy when one object's look must change alone. Properties live in
/// small flat lists: looking one up compares names and never allocates.
class Material {
 public:
  /// Render queues: opaque geometry is drawn first, then see-through surfaces back to front.
  static constexpr int kQueueGeometry = 2000;
  static constexpr int kQueueTransparent = 3000;
  /// The colour property that is the main colour.
  static constexpr std::string_view kMainColor = "_Color";

  /// A material with the default shader and a white main colour.
  Material();
  /// A material drawn by the shader of that name; throws std::invalid_argument when empty.
  explicit Material(std::string shader);

  /// A new material with every setting of this one, for sharing on its own.
  std::shared_ptr<Material> clone() const;

  /// The name shown in tools and logs.
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  /// The shader that draws the material, by name; the renderer resolves it.
  const std::string& shader() const { return shader_; }
  /// Swaps the shader; properties are kept. Throws std::invalid_argument when empty.
  void setShader(std::string name);

  /// The main colour (also readable as the colour property "_Color").
  const Color& color() const { return color_; }
  void setColor(const Color& c) { color_ = c; }

  /// True when the float property exists.
  bool hasFloat(std::string_view name) const;
  /// The float property, or `fallback` when it was never set.
  float getFloat(std::string_view name, float fallback = 0.0f) const;
  /// Sets or adds a float property; throws std::invalid_argument for an empty name.
  void setFloat(std::string_view name, float value);

  bool hasVector(std::string_view name) const;
  Vec4 getVector(std::string_view name, const Vec4& fallback = Vec4(0.0f)) const;
  void setVector(std::string_view name, const Vec4& value);

  /// True for "_Color" and for every colour property set.
  bool hasColor(std::string_view name) const;
  /// The colour property ("_Color" is the main colour), or `fallback`.
  Color getColor(std::string_view name, const Color& fallback = Color{}) const;
  void setColor(std::string_view name, const Color& value);

  /// See-through surfaces are blended and drawn after opaque ones.
  bool transparent() const { return transparent_; }
  void setTransparent(bool transparent) { transparent_ = transparent; }
  /// The explicit queue when set, otherwise the queue of the transparency flag.
  int renderQueue() const;
  /// Sets the queue explicitly; a negative value goes back to the transparency flag.
  void setRenderQueue(int queue) { renderQueue_ = queue < 0 ? -1 : queue; }

  /// A named property value, as the renderer walks them.
  template <class V>
  struct Property {
    std::string name;  ///< the shader's name for it
    V value;           ///< its value
  };
  /// Every float property, in the order first set.
  const std::vector<Property<float>>& floats() const { return floats_; }
  /// Every vector property, in the order first set.
  const std::vector<Property<Vec4>>& vectors() const { return vectors_; }
  /// Every colour property besides the main colour, in the order first set.
  const std::vector<Property<Color>>& colors() const { return colors_; }

  /// The shader a material gets when none is named.
  static constexpr std::string_view kDefaultShader = "Standard";

 private:
  std::string name_;
  std::string shader_;
  Color color_{1, 1, 1, 1};
  bool transparent_ = false;
  int renderQueue_ = -1;  // -1: follow the transparency flag
  std::vector<Property<float>> floats_;
  std::vector<Property<Vec4>> vectors_;
  std::vector<Property<Color>> colors_;
};

}  // namespace soak
