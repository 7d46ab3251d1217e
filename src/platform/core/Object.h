#pragma once
// The base of everything that lives in a world (scene objects and components),
// and the weak handles that refer to them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace soak {

class Object;

namespace detail {
/// Shared by an object and every handle to it; cleared when the object is destroyed.
struct Anchor {
  Object* target = nullptr;
};

/// While a template is being copied, every handle copied into the copy is noted
/// here so that handles pointing inside the template can be pointed at the copies.
struct CopyRecorder {
  std::vector<struct RefBase*> refs;
};
CopyRecorder*& activeCopyRecorder();

struct RefBase {
  std::shared_ptr<Anchor> anchor;

  RefBase() = default;
  explicit RefBase(std::shared_ptr<Anchor> a) : anchor(std::move(a)) {}
  RefBase(const RefBase& o) : anchor(o.anchor) { noteCopy(); }
  RefBase& operator=(const RefBase& o) {
    anchor = o.anchor;
    noteCopy();
    return *this;
  }
  RefBase(RefBase&&) noexcept = default;
  RefBase& operator=(RefBase&&) noexcept = default;
  ~RefBase() = default;

  Object* object() const { return anchor ? anchor->target : nullptr; }

 private:
  void noteCopy() {
    if (auto* rec = activeCopyRecorder(); rec && anchor) rec->refs.push_back(this);
  }
};
}  // namespace detail

/// Base of scene objects and components: an identity whose handles can tell
/// when it has been destroyed.
class Object {
 public:
  Object() : anchor_(std::make_shared<detail::Anchor>()) { anchor_->target = this; }
  Object(const Object&) : Object() {}  // a copy is a new identity
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() { anchor_->target = nullptr; }

  /// True once destruction has been requested (the object still exists until the frame ends).
  bool destroyRequested() const { return destroyRequested_; }

  const std::shared_ptr<detail::Anchor>& anchor() const { return anchor_; }

 protected:
  friend class World;
  bool destroyRequested_ = false;

 private:
  std::shared_ptr<detail::Anchor> anchor_;
};

/// A weak handle to an object or component. It tests as missing (false, null)
/// once its target has been destroyed; it never keeps the target alive.
template <class T>
class Ref : public detail::RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : RefBase(target ? target->anchor() : nullptr) {}
  Ref(T& target) : RefBase(target.anchor()) {}
  template <class U>
    requires std::is_base_of_v<T, U>
  Ref(const Ref<U>& other) : RefBase(other) {}

  /// The target, or null when it is missing.
  T* get() const { return static_cast<T*>(object()); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { anchor.reset(); }

  template <class U>
  friend bool operator==(const Ref& a, const Ref<U>& b) {
    return a.object() == b.object();
  }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
};

/// The type name a component registers under; empty for unnamed types.
using TypeName = std::string;

}  // namespace soak
