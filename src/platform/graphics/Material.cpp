/*
 * Stores a material's shader name and its named float, vector and colour values, and works out its
 * render queue. Each kind has its own list, searched from the front by name, with setters
 * replacing an existing entry or appending a new one. The main colour is the exception: it lives
 * in color_ and bypasses the colour list.
 */
#include "platform/graphics/Material.h"

#include <stdexcept>

#include "platform/core/Format.h"

namespace soak {

namespace {

// The pointer leads into the list itself, so adding a property can invalidate it.
template <class V>
const Material::Property<V>* findProperty(const std::vector<Material::Property<V>>& list,
                                          std::string_view name) {
  for (const auto& p : list)
    if (p.name == name) return &p;
  return nullptr;
}

template <class V>
void putProperty(std::vector<Material::Property<V>>& list, std::string_view name, const V& value,
                 const char* kind) {
  // Names stay unique within a list because a match is overwritten in place; the same name may
  // still exist in another list.
  if (name.empty()) format::throwInvalidArgument({"material ", kind, " property needs a name"});
  for (auto& p : list)
    if (p.name == name) {
      p.value = value;
      return;
    }
  list.push_back({std::string(name), value});
}

}  // namespace

Material::Material() : shader_(kDefaultShader) {}

Material::Material(std::string shader) {
  // Goes through the setter so that an empty name is refused here too.
  setShader(std::move(shader));
}

std::shared_ptr<Material> Material::clone() const {
  return std::make_shared<Material>(*this);
}

void Material::setShader(std::string name) {
  if (name.empty()) format::throwInvalidArgument({"material shader name is empty"});
  shader_ = std::move(name);
}

bool Material::hasFloat(std::string_view name) const {
  return findProperty(floats_, name) != nullptr;
}

float Material::getFloat(std::string_view name, float fallback) const {
  const auto* p = findProperty(floats_, name);
  // A value stored under this name as a vector or colour is not seen, and the fallback is
  // returned.
  return p ? p->value : fallback;
}

void Material::setFloat(std::string_view name, float value) {
  putProperty(floats_, name, value, "float");
}

bool Material::hasVector(std::string_view name) const {
  return findProperty(vectors_, name) != nullptr;
}

Vec4 Material::getVector(std::string_view name, const Vec4& fallback) const {
  const auto* p = findProperty(vectors_, name);
  return p ? p->value : fallback;
}

void Material::setVector(std::string_view name, const Vec4& value) {
  putProperty(vectors_, name, value, "vector");
}

bool Material::hasColor(std::string_view name) const {
  // The main colour always exists, so getColor never uses the fallback for it.
  return name == kMainColor || findProperty(colors_, name) != nullptr;
}

Color Material::getColor(std::string_view name, const Color& fallback) const {
  if (name == kMainColor) return color_;
  const auto* p = findProperty(colors_, name);
  return p ? p->value : fallback;
}

void Material::setColor(std::string_view name, const Color& value) {
  if (name == kMainColor) {
    color_ = value;
    return;
  }
  putProperty(colors_, name, value, "colour");
}

int Material::renderQueue() const {
  // A queue of 0 or more is an explicit choice and wins over transparency; a negative one means
  // the queue follows transparent_.
  if (renderQueue_ >= 0) return renderQueue_;
  return transparent_ ? kQueueTransparent : kQueueGeometry;
}

}  // namespace soak
