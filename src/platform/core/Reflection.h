#pragma once
// Components describe themselves: their fields (public ones writable, private
// ones readable), static fields and operations, by name. Scene files, the
// headless driver, button and animation bindings all go through this registry.
//
//   class Door : public Component {
//     SOAK_COMPONENT(Door)
//     float width = 2;
//     void Open();
//     static void reflect(TypeBuilder<Door>& t) {
//       t.field("width", &Door::width).op("Open", &Door::Open);
//     }
//   };
//   registry.add<Door>();

#include <array>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EventBinding.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Value.h"

namespace soak {

/// Success, or what went wrong in words a designer can act on.
struct Status {
  bool ok = true;
  std::string message;
  static Status success() { return {}; }
  static Status fail(std::string m) { return {false, std::move(m)}; }
  explicit operator bool() const { return ok; }
};

/// Who may write a field: anyone (public), only scene files (a private field that a
/// scene sets, such as a reference to a panel), or no one (private state).
enum class Access { Public, SceneSet, Private };

struct FieldInfo {
  std::string name;
  std::string typeLabel;  ///< e.g. "float", "list of GameObject"
  Access access = Access::Public;
  std::function<Value(const Component&)> get;
  std::function<Status(Component&, const Value&)> set;
};

struct StaticFieldInfo {
  std::string name;
  std::string typeLabel;
  Access access = Access::Public;
  std::function<Value()> get;
  std::function<Status(const Value&)> set;
};

struct OperationInfo {
  std::string name;
  int arity = 0;
  std::vector<std::string> argLabels;  ///< type label of each argument
  std::function<Status(Component&, const std::vector<Value>&, Value& result)> call;
};

/// Everything registered about one component type.
struct TypeInfo {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;  ///< in declaration order
  std::vector<StaticFieldInfo> statics;
  std::vector<OperationInfo> operations;

  const FieldInfo* field(std::string_view n) const;
  const StaticFieldInfo* staticField(std::string_view n) const;
  const OperationInfo* operation(std::string_view n) const;
};

// ---------------------------------------------------------------- value codecs

template <class T, class = void>
struct Codec;

template <>
struct Codec<bool> {
  static const char* label() { return "bool"; }
  static Value encode(bool x) { return Value::of(x); }
  static Status decode(const Value& v, bool& out) {
    if (v.kind != Value::Kind::Bool) return Status::fail("expected a bool");
    out = v.b;
    return {};
  }
};
template <>
struct Codec<int> {
  static const char* label() { return "int"; }
  static Value encode(int x) { return Value::of(x); }
  static Status decode(const Value& v, int& out) {
    return v.asInt(out) ? Status{} : Status::fail("expected an integer");
  }
};
template <>
struct Codec<float> {
  static const char* label() { return "float"; }
  static Value encode(float x) { return Value::of(x); }
  static Status decode(const Value& v, float& out) {
    return v.asFloat(out) ? Status{} : Status::fail("expected a number");
  }
};
template <>
struct Codec<double> {
  static const char* label() { return "float"; }
  static Value encode(double x) { return Value::of(static_cast<float>(x)); }
  static Status decode(const Value& v, double& out) {
    float f;
    if (!v.asFloat(f)) return Status::fail("expected a number");
    out = f;
    return {};
  }
};
template <>
struct Codec<std::string> {
  static const char* label() { return "string"; }
  static Value encode(const std::string& x) { return Value::of(x); }
  static Status decode(const Value& v, std::string& out) {
    if (v.kind == Value::Kind::Null) {
      out.clear();
      return {};
    }
    if (v.kind != Value::Kind::String) return Status::fail("expected a string");
    out = v.s;
    return {};
  }
};
template <>
struct Codec<Vec2> {
  static const char* label() { return "vector2"; }
  static Value encode(Vec2 x) { return Value::of(x); }
  static Status decode(const Value& v, Vec2& out) {
    if (v.kind != Value::Kind::Vector2 && v.kind != Value::Kind::Vector3)
      return Status::fail("expected a vector x,y");
    out = Vec2(v.v.x, v.v.y);
    return {};
  }
};
template <>
struct Codec<Vec3> {
  static const char* label() { return "vector3"; }
  static Value encode(Vec3 x) { return Value::of(x); }
  static Status decode(const Value& v, Vec3& out) {
    if (v.kind != Value::Kind::Vector3 && v.kind != Value::Kind::Vector2)
      return Status::fail("expected a vector x,y,z");
    out = Vec3(v.v.x, v.v.y, v.kind == Value::Kind::Vector3 ? v.v.z : 0.0f);
    return {};
  }
};
template <>
struct Codec<Vec4> {
  static const char* label() { return "vector4"; }
  static Value encode(Vec4 x) { return Value::of(x); }
  static Status decode(const Value& v, Vec4& out) {
    if (v.kind == Value::Kind::Vector4 || v.kind == Value::Kind::Vector3) {
      out = v.v;
      return {};
    }
    if (v.kind == Value::Kind::Colour) {
      out = Vec4(v.c.r, v.c.g, v.c.b, v.c.a);
      return {};
    }
    return Status::fail("expected a vector x,y,z,w");
  }
};
template <>
struct Codec<Quat> {
  static const char* label() { return "rotation (Euler degrees)"; }
  static Value encode(const Quat& q) { return Value::of(mathf::toEuler(q)); }
  static Status decode(const Value& v, Quat& out) {
    Vec3 e;
    if (auto s = Codec<Vec3>::decode(v, e); !s) return Status::fail("expected Euler degrees x,y,z");
    out = mathf::fromEuler(e);
    return {};
  }
};
template <>
struct Codec<Color> {
  static const char* label() { return "colour"; }
  static Value encode(const Color& x) { return Value::of(x); }
  static Status decode(const Value& v, Color& out) {
    if (v.kind == Value::Kind::Colour) {
      out = v.c;
      return {};
    }
    if (v.kind == Value::Kind::Vector4 || v.kind == Value::Kind::Vector3) {
      out = Color{v.v.x, v.v.y, v.v.z, v.kind == Value::Kind::Vector4 ? v.v.w : 1.0f};
      return {};
    }
    return Status::fail("expected a colour r,g,b,a");
  }
};
template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static const char* label() { return "int"; }
  static Value encode(E x) { return Value::of(static_cast<int>(x)); }
  static Status decode(const Value& v, E& out) {
    int i;
    if (!v.asInt(i)) return Status::fail("expected an integer");
    out = static_cast<E>(i);
    return {};
  }
};

/// The registered name of T for labels ("GameObject" for scene objects).
template <class T>
std::string refTypeName() {
  if constexpr (std::is_same_v<T, GameObject>) {
    return "GameObject";
  } else if constexpr (requires { T::kTypeName; }) {
    return std::string(T::kTypeName);
  } else {
    return "Component";
  }
}

template <class T>
struct Codec<Ref<T>> {
  static std::string label() { return refTypeName<T>(); }
  static Value encode(const Ref<T>& r) {
    return r ? Value::ofRef(Ref<Object>(static_cast<Object*>(r.get()))) : Value::null();
  }
  static Status decode(const Value& v, Ref<T>& out) {
    if (v.kind == Value::Kind::Null) {
      out.reset();
      return {};
    }
    if (v.kind != Value::Kind::Reference) return Status::fail("expected an object reference");
    Object* o = v.ref.get();
    if (!o) {
      out.reset();
      return {};
    }
    if (auto* t = dynamic_cast<T*>(o)) {
      out = Ref<T>(t);
      return {};
    }
    // A scene object stands for its component of the wanted type, and a
    // component for its scene object.
    if constexpr (std::is_base_of_v<Component, T>) {
      if (auto* g = dynamic_cast<GameObject*>(o)) {
        if (auto* t = g->getComponent<T>()) {
          out = Ref<T>(t);
          return {};
        }
        return Status::fail("'" + g->path() + "' has no " + label());
      }
    }
    if constexpr (std::is_same_v<T, GameObject>) {
      if (auto* c = dynamic_cast<Component*>(o)) {
        out = Ref<T>(&c->gameObject());
        return {};
      }
    }
    return Status::fail("expected a reference to " + label());
  }
};

template <class T>
struct ListCodec {
  static std::string label() { return "list of " + std::string(Codec<T>::label()); }
  template <class Container>
  static Value encode(const Container& c) {
    std::vector<Value> out;
    out.reserve(c.size());
    for (const auto& x : c) out.push_back(Codec<T>::encode(x));
    return Value::ofList(std::move(out));
  }
};

template <class T>
struct Codec<std::vector<T>> {
  static std::string label() { return ListCodec<T>::label(); }
  static Value encode(const std::vector<T>& c) { return ListCodec<T>::encode(c); }
  static Status decode(const Value& v, std::vector<T>& out) {
    if (v.kind == Value::Kind::Null) {
      out.clear();
      return {};
    }
    if (v.kind != Value::Kind::List) return Status::fail("expected a list");
    std::vector<T> tmp(v.list.size());
    for (std::size_t i = 0; i < v.list.size(); ++i)
      if (auto s = Codec<T>::decode(v.list[i], tmp[i]); !s)
        return Status::fail("item " + std::to_string(i) + ": " + s.message);
    out = std::move(tmp);
    return {};
  }
};

template <class T, std::size_t N>
struct Codec<std::array<T, N>> {
  static std::string label() { return "array of " + std::to_string(N) + " " + Codec<T>::label(); }
  static Value encode(const std::array<T, N>& c) { return ListCodec<T>::encode(c); }
  static Status decode(const Value& v, std::array<T, N>& out) {
    if (v.kind != Value::Kind::List || v.list.size() != N)
      return Status::fail("expected a list of " + std::to_string(N));
    std::array<T, N> tmp{};
    for (std::size_t i = 0; i < N; ++i)
      if (auto s = Codec<T>::decode(v.list[i], tmp[i]); !s)
        return Status::fail("item " + std::to_string(i) + ": " + s.message);
    out = tmp;
    return {};
  }
};

/// A binding as a list [target or null, component, operation, argument or null].
template <>
struct Codec<EventBinding> {
  static const char* label() { return "binding"; }
  static Value encode(const EventBinding& b) {
    return Value::ofList({Codec<Ref<GameObject>>::encode(b.target), Value::of(b.component),
                          Value::of(b.operation),
                          b.argument ? Value::of(*b.argument) : Value::null()});
  }
  static Status decode(const Value& v, EventBinding& out) {
    if (v.kind != Value::Kind::List || v.list.size() != 4)
      return Status::fail("expected a binding [target, component, operation, argument]");
    EventBinding b;
    if (auto s = Codec<Ref<GameObject>>::decode(v.list[0], b.target); !s) return s;
    if (v.list[1].kind != Value::Kind::String || v.list[2].kind != Value::Kind::String ||
        v.list[2].s.empty())
      return Status::fail("a binding needs a component type and an operation name");
    b.component = v.list[1].s;
    b.operation = v.list[2].s;
    if (v.list[3].kind == Value::Kind::String) b.argument = v.list[3].s;
    out = std::move(b);
    return {};
  }
};

// ---------------------------------------------------------------- builder

namespace detail {
template <class T>
using Bare = std::remove_cvref_t<T>;

template <class F>
struct MemberFn;
template <class R, class C, class... A>
struct MemberFn<R (C::*)(A...)> {
  using Result = R;
  using Args = std::tuple<Bare<A>...>;
  static constexpr std::size_t arity = sizeof...(A);
};
template <class R, class C, class... A>
struct MemberFn<R (C::*)(A...) const> : MemberFn<R (C::*)(A...)> {};

template <class C, class F, std::size_t... I>
Status callWith(C& obj, F fn, const std::vector<Value>& args, Value& result,
                std::index_sequence<I...>) {
  using Traits = MemberFn<F>;
  typename Traits::Args decoded;
  Status s;
  auto decodeOne = [&](auto index) {
    constexpr std::size_t k = decltype(index)::value;
    if (!s) return;
    using Arg = std::tuple_element_t<k, typename Traits::Args>;
    s = Codec<Arg>::decode(args[k], std::get<k>(decoded));
    if (!s) s.message = "argument " + std::to_string(k + 1) + ": " + s.message;
  };
  (decodeOne(std::integral_constant<std::size_t, I>{}), ...);
  (void)decodeOne;  // unused for operations without arguments
  if (!s) return s;
  using R = typename Traits::Result;
  if constexpr (std::is_void_v<R>) {
    (obj.*fn)(std::get<I>(decoded)...);
    result = Value::null();
  } else {
    result = Codec<Bare<R>>::encode((obj.*fn)(std::get<I>(decoded)...));
  }
  return {};
}
}  // namespace detail

/// Fills a TypeInfo for component type C.
template <class C>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class F>
  TypeBuilder& field(std::string name, F C::*member, Access access = Access::Public) {
    FieldInfo f;
    f.name = std::move(name);
    f.typeLabel = Codec<F>::label();
    f.access = access;
    f.get = [member](const Component& c) {
      return Codec<F>::encode(static_cast<const C&>(c).*member);
    };
    if (access != Access::Private) {
      f.set = [member](Component& c, const Value& v) {
        return Codec<F>::decode(v, static_cast<C&>(c).*member);
      };
    }
    info_.fields.push_back(std::move(f));
    return *this;
  }
  /// A field read and written through functions (for values kept in another form).
  template <class F>
  TypeBuilder& property(std::string name, std::function<F(const C&)> get,
                        std::function<void(C&, const F&)> set = {},
                        Access access = Access::Public) {
    FieldInfo f;
    f.name = std::move(name);
    f.typeLabel = Codec<F>::label();
    f.access = access;
    f.get = [get](const Component& c) { return Codec<F>::encode(get(static_cast<const C&>(c))); };
    if (set && access != Access::Private) {
      f.set = [set](Component& c, const Value& v) {
        F x{};
        if (auto s = Codec<F>::decode(v, x); !s) return s;
        try {
          set(static_cast<C&>(c), x);  // setters refuse bad values by throwing
        } catch (const std::exception& e) {
          return Status::fail(e.what());
        }
        return Status{};
      };
    }
    info_.fields.push_back(std::move(f));
    return *this;
  }
  template <class F>
  TypeBuilder& staticField(std::string name, F* variable, Access access = Access::Public) {
    StaticFieldInfo f;
    f.name = std::move(name);
    f.typeLabel = Codec<F>::label();
    f.access = access;
    f.get = [variable] { return Codec<F>::encode(*variable); };
    if (access != Access::Private)
      f.set = [variable](const Value& v) { return Codec<F>::decode(v, *variable); };
    info_.statics.push_back(std::move(f));
    return *this;
  }
  /// An operation from a member function; arguments and result go through the codecs.
  template <class F>
  requires std::is_member_function_pointer_v<F> TypeBuilder& op(std::string name, F fn) {
    using Traits = detail::MemberFn<F>;
    OperationInfo o;
    o.name = std::move(name);
    o.arity = static_cast<int>(Traits::arity);
    o.argLabels = labels(static_cast<typename Traits::Args*>(nullptr));
    o.call = [fn](Component& c, const std::vector<Value>& args, Value& result) {
      if (args.size() != Traits::arity)
        return Status::fail("takes " + std::to_string(Traits::arity) + " argument(s), got " +
                            std::to_string(args.size()));
      try {
        return detail::callWith(static_cast<C&>(c), fn, args, result,
                                std::make_index_sequence<Traits::arity>{});
      } catch (const std::exception& e) {
        return Status::fail(e.what());  // operations refuse bad arguments by throwing
      }
    };
    info_.operations.push_back(std::move(o));
    return *this;
  }

 private:
  template <class... A>
  static std::vector<std::string> labels(std::tuple<A...>*) {
    return {std::string(Codec<A>::label())...};
  }
  TypeInfo& info_;
};

/// Every component type by name.
class TypeRegistry {
 public:
  /// The registry the whole program shares.
  static TypeRegistry& global();

  /// Registers C (its `reflect` function when it has one). Registering twice is harmless.
  template <class C>
  TypeInfo& add() {
    std::string name(C::kTypeName);
    auto it = types_.find(name);
    if (it != types_.end()) return *it->second;
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    if constexpr (std::is_default_constructible_v<C>)
      info->create = [] { return std::unique_ptr<Component>(std::make_unique<C>()); };
    TypeBuilder<C> b(*info);
    if constexpr (requires { C::reflect(b); }) C::reflect(b);
    TypeInfo& ref = *info;
    types_.emplace(name, std::move(info));
    return ref;
  }

  const TypeInfo* find(std::string_view name) const;
  std::vector<std::string> names() const;

  // Conveniences used by bindings and the driver.
  Status get(const Component& c, std::string_view field, Value& out) const;
  /// Sets a public field (what tools may change); scene-set and private fields are refused.
  Status set(Component& c, std::string_view field, const Value& v) const;
  /// Sets a field as a scene file does: public and scene-set fields.
  Status setFromScene(Component& c, std::string_view field, const Value& v) const;
  Status call(Component& c, std::string_view operation, const std::vector<Value>& args,
              Value& result) const;
  /// Calls `operation` on the first component of `object` that has it
  /// (or on the component named `typeName` when given).
  Status callOn(GameObject& object, std::string_view typeName, std::string_view operation,
                const std::vector<Value>& args, Value& result) const;

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types_;
};

}  // namespace soak
