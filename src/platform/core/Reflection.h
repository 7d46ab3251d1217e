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
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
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

/// Text that lasts as long as the program (a registered name or type label), kept
/// without a copy: it reads as a string_view and gives a std::string where one is wanted.
class StaticText : public std::string_view {
 public:
  constexpr StaticText() = default;
  constexpr explicit StaticText(std::string_view text) : std::string_view(text) {}
  operator std::string() const { return std::string(data(), size()); }
};

namespace detail {
/// The copy of a name given as text of unknown lifetime, kept for the rest of the
/// program (once for each distinct text).
const char* keepName(std::string_view text);

/// A member's name as a type describes itself: a string literal is kept as it is
/// (checked when compiling), other text is copied once.
class Name {
 public:
  consteval Name(const char* literal) : literal_(literal) {}  // NOLINT: literals convert
  Name(std::string_view text) : given_(text) {}                // NOLINT
  Name(const std::string& text) : given_(text) {}              // NOLINT
  /// The name as text that lasts the program, null-terminated. Inline, so that a
  /// literal's registration passes the literal itself, with no call and no spilled Name.
  [[gnu::always_inline]] const char* keep() const { return literal_ ? literal_ : keepName(given_); }

 private:
  const char* literal_ = nullptr;
  std::string_view given_;
};

/// A plain function and the little state it works on (a member pointer or a small
/// callable), where std::function would make a class with its own copy, call and
/// type-name code for every member: here one function serves every member of one
/// type and signature, and the usual state lives inline without allocating.
template <class Sig>
class Thunk;

template <class R, class... A>
class Thunk<R(A...)> {
 public:
  using Fn = R (*)(const void* state, A... args);

  Thunk() = default;
  Thunk(std::nullptr_t) {}  // NOLINT: "no function", as with std::function
  template <class S>
  Thunk(Fn fn, const S& state) : fn_(fn) {
    if constexpr (std::is_trivially_copyable_v<S> && sizeof(S) <= sizeof(inline_) &&
                  alignof(S) <= alignof(void*)) {
      ::new (static_cast<void*>(inline_)) S(state);
    } else {
      heap_ = std::make_shared<const S>(state);  // a larger callable, such as a std::function
    }
  }

  /// From a trivially copyable state of `size` bytes (at most two pointers), copied as
  /// it is: what the registration steps out of line use.
  Thunk(Fn fn, const void* state, std::size_t size) : fn_(fn) {
    std::memcpy(inline_, state, size < sizeof(inline_) ? size : sizeof(inline_));
  }

  explicit operator bool() const { return fn_ != nullptr; }
  R operator()(A... args) const {
    return fn_(heap_ ? heap_.get() : static_cast<const void*>(inline_), static_cast<A&&>(args)...);
  }

 private:
  Fn fn_ = nullptr;
  alignas(void*) unsigned char inline_[2 * sizeof(void*)] = {};
  std::shared_ptr<const void> heap_;
};
}  // namespace detail

struct FieldInfo {
  StaticText name;
  StaticText typeLabel;  ///< e.g. "float", "list of GameObject"
  Access access = Access::Public;
  detail::Thunk<Value(const Component&)> get;
  detail::Thunk<Status(Component&, const Value&)> set;  ///< empty for private fields
};

struct StaticFieldInfo {
  StaticText name;
  StaticText typeLabel;
  Access access = Access::Public;
  detail::Thunk<Value()> get;
  detail::Thunk<Status(const Value&)> set;
};

struct OperationInfo {
  StaticText name;
  int arity = 0;
  std::vector<std::string> argLabels;  ///< type label of each argument
  detail::Thunk<Status(Component&, const std::vector<Value>&, Value& result)> call;
};

/// Everything registered about one component type.
struct TypeInfo {
  StaticText name;
  std::unique_ptr<Component> (*create)() = nullptr;  ///< null for types that need arguments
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
  static constexpr const char* label() { return "bool"; }
  static Value encode(bool x) { return Value::of(x); }
  static Status decode(const Value& v, bool& out) {
    if (v.kind != Value::Kind::Bool) return Status::fail("expected a bool");
    out = v.b;
    return {};
  }
};
template <>
struct Codec<int> {
  static constexpr const char* label() { return "int"; }
  static Value encode(int x) { return Value::of(x); }
  static Status decode(const Value& v, int& out) {
    return v.asInt(out) ? Status{} : Status::fail("expected an integer");
  }
};
template <>
struct Codec<float> {
  static constexpr const char* label() { return "float"; }
  static Value encode(float x) { return Value::of(x); }
  static Status decode(const Value& v, float& out) {
    return v.asFloat(out) ? Status{} : Status::fail("expected a number");
  }
};
template <>
struct Codec<double> {
  static constexpr const char* label() { return "float"; }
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
  static constexpr const char* label() { return "string"; }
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
  static constexpr const char* label() { return "vector2"; }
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
  static constexpr const char* label() { return "vector3"; }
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
  static constexpr const char* label() { return "vector4"; }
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
  static constexpr const char* label() { return "rotation (Euler degrees)"; }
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
  static constexpr const char* label() { return "colour"; }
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
  static constexpr const char* label() { return "int"; }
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
constexpr std::string_view refTypeName() {
  if constexpr (std::is_same_v<T, GameObject>) {
    return "GameObject";
  } else if constexpr (requires { T::kTypeName; }) {
    return T::kTypeName;
  } else {
    return "Component";
  }
}

namespace detail {
/// True when T's label is known when compiling (every built-in codec's is), so that
/// the labels of lists of T are joined then too.
template <class T>
concept ConstantLabel = requires {
  typename std::integral_constant<std::size_t, std::string_view(Codec<T>::label()).size()>;
};

/// Text joined when compiling: the labels of lists and arrays.
template <std::size_t N>
struct JoinedText {
  char text[N + 1] = {};
  constexpr JoinedText(std::initializer_list<std::string_view> parts) {
    std::size_t at = 0;
    for (std::string_view part : parts)
      for (char ch : part) text[at++] = ch;
  }
  constexpr std::string_view view() const { return {text, N}; }
};

constexpr std::size_t decimalLength(std::size_t n) {
  std::size_t digits = 1;
  for (; n >= 10; n /= 10) ++digits;
  return digits;
}

/// N in decimal digits, as text made when compiling.
template <std::size_t N>
struct Decimal {
  static constexpr auto text = [] {
    JoinedText<decimalLength(N)> out{};
    std::size_t n = N;
    for (std::size_t i = decimalLength(N); i-- > 0; n /= 10) out.text[i] = static_cast<char>('0' + n % 10);
    return out;
  }();
};

/// "list of T" and "array of N T", joined when compiling where T's label is known then,
/// else once on first use.
template <class T>
struct ListLabel {
  static constexpr std::string_view element = Codec<T>::label();
  static constexpr JoinedText<8 + element.size()> text{"list of ", element};
};
template <class T, std::size_t N>
struct ArrayLabel {
  static constexpr std::string_view element = Codec<T>::label();
  static constexpr std::string_view count = Decimal<N>::text.view();
  static constexpr JoinedText<9 + count.size() + 1 + element.size()> text{"array of ", count, " ",
                                                                          element};
};
template <class T>
std::string_view listLabelOnce() {
  static const std::string label = "list of " + std::string(Codec<T>::label());
  return label;
}
template <class T, std::size_t N>
std::string_view arrayLabelOnce() {
  static const std::string label =
      "array of " + std::to_string(N) + " " + std::string(Codec<T>::label());
  return label;
}
}  // namespace detail

namespace detail {
/// What decoding a reference to one type needs to know of it; the steps themselves are
/// shared by every type (decodeRef).
struct RefTarget {
  Object* (*asTarget)(Object*);         ///< the object if it is of the type, else null
  Object* (*componentOf)(GameObject&);  ///< its component of the type; null unless a component
  bool gameObject;                      ///< the type is GameObject: a component stands for it
  std::string_view label;
};
/// Sets `out` to the object `v` refers to, as checked by `target`: null for no object, a
/// scene object standing for its component of the type, a component for its scene object.
/// Fails, leaving `out` alone, for anything else.
Status decodeRef(const Value& v, const RefTarget& target, Object*& out);
}  // namespace detail

template <class T>
struct Codec<Ref<T>> {
  static constexpr std::string_view label() { return refTypeName<T>(); }
  static Value encode(const Ref<T>& r) {
    return r ? Value::ofRef(Ref<Object>(static_cast<Object*>(r.get()))) : Value::null();
  }
  static Status decode(const Value& v, Ref<T>& out) {
    static constexpr detail::RefTarget target{
        [](Object* o) -> Object* { return dynamic_cast<T*>(o); },
        [] {
          if constexpr (std::is_base_of_v<Component, T>)
            return +[](GameObject& g) -> Object* { return g.getComponent<T>(); };
          else
            return static_cast<Object* (*)(GameObject&)>(nullptr);
        }(),
        std::is_same_v<T, GameObject>, label()};
    Object* o = nullptr;
    if (Status s = detail::decodeRef(v, target, o); !s) return s;
    if (o)
      out = Ref<T>(static_cast<T*>(o));
    else
      out.reset();
    return {};
  }
};

template <class T>
struct ListCodec {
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
  static constexpr std::string_view label()
    requires detail::ConstantLabel<T>
  {
    return detail::ListLabel<T>::text.view();
  }
  static std::string_view label()
    requires(!detail::ConstantLabel<T>)
  {
    return detail::listLabelOnce<T>();
  }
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
  static constexpr std::string_view label()
    requires detail::ConstantLabel<T>
  {
    return detail::ArrayLabel<T, N>::text.view();
  }
  static std::string_view label()
    requires(!detail::ConstantLabel<T>)
  {
    return detail::arrayLabelOnce<T, N>();
  }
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
  static constexpr const char* label() { return "binding"; }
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
  using Class = C;
  using Args = std::tuple<Bare<A>...>;
  static constexpr std::size_t arity = sizeof...(A);
};
template <class R, class C, class... A>
struct MemberFn<R (C::*)(A...) const> : MemberFn<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct MemberFn<R (C::*)(A...) noexcept> : MemberFn<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct MemberFn<R (C::*)(A...) const noexcept> : MemberFn<R (C::*)(A...)> {};

template <class M>
struct MemberOf;
template <class T, class C>
struct MemberOf<T C::*> {
  using Type = T;
};

/// A data member pointer of a component class as one of Component when it converts,
/// so that members of one type share one function whatever their class. Member
/// functions stay as they are: a call through a widened one would name the wrong
/// object where Component is not the class's first base.
template <class M>
[[gnu::always_inline]] inline auto widen(M m) {
  if constexpr (std::is_member_object_pointer_v<M>) {
    using Widened = typename MemberOf<M>::Type Component::*;
    if constexpr (requires { static_cast<Widened>(m); }) {
      return static_cast<Widened>(m);
    } else {
      return m;
    }
  } else {
    return m;
  }
}

/// The class a member function or field is reached through: Component for widened
/// member pointers, else the component class itself.
template <class C, class M>
struct OwnerOf {
  using type = C;
};
template <class C, class T>
struct OwnerOf<C, T Component::*> {
  using type = Component;
};

template <class S>
const S& stateOf(const void* state) {
  return *static_cast<const S*>(state);
}

// The shared steps, out of line.

/// Runs `step(context)`, answering what a refusing setter or operation throws as a status.
Status guarded(void (*step)(void*), void* context);
/// "takes N argument(s), got M".
Status arityMismatch(std::size_t want, std::size_t got);
/// The refusal of argument `index` (from 0), named for the player.
Status argumentRefused(std::size_t index, Status refusal);
void addField(TypeInfo& info, std::string_view name, std::string typeLabel, Access access,
              Thunk<Value(const Component&)> get, Thunk<Status(Component&, const Value&)> set);
void addStatic(TypeInfo& info, std::string_view name, std::string typeLabel, Access access,
               Thunk<Value()> get, Thunk<Status(const Value&)> set);
void addOperation(TypeInfo& info, std::string_view name, std::vector<std::string> argLabels,
                  Thunk<Status(Component&, const std::vector<Value>&, Value&)> call);

using FieldGet = Thunk<Value(const Component&)>::Fn;
using FieldSet = Thunk<Status(Component&, const Value&)>::Fn;
using StaticGet = Thunk<Value()>::Fn;
using StaticSet = Thunk<Status(const Value&)>::Fn;
using OperationCall = Thunk<Status(Component&, const std::vector<Value>&, Value&)>::Fn;
using LabelFn = StaticText (*)();

// What members of one kind share, one constant table for each: registering a member
// passes its name, its table and its member pointer's bits, nothing built at the call.

/// A field's label and the functions that read and write it (no setter: read only).
struct FieldCodec {
  LabelFn label;
  FieldGet get;
  FieldSet set;
};
struct StaticCodec {
  LabelFn label;
  StaticGet get;
  StaticSet set;
};
struct OperationCodec {
  std::size_t arity;
  const LabelFn* argLabels;  ///< `arity` of them
  OperationCall call;
};

/// A member pointer or small callable as two machine words, passed by value.
using Word = std::uintptr_t;
template <class S>
concept PlainState = std::is_trivially_copyable_v<S> && sizeof(S) <= 2 * sizeof(Word) &&
                     alignof(S) <= alignof(void*);
template <class S>
[[gnu::always_inline]] inline Word wordOf(const S& s) {
  static_assert(sizeof(S) == sizeof(Word));
  Word w;
  std::memcpy(&w, &s, sizeof w);
  return w;
}
template <class S>
struct Words {
  Word w[2] = {0, 0};
  [[gnu::always_inline]] explicit Words(const S& s) {
    if constexpr (!std::is_empty_v<S>) std::memcpy(w, &s, sizeof s);
  }
};

// Out of line and never inlined: these are the one call each registration step makes.
[[gnu::noinline]] void addMemberField(TypeInfo& info, const char* name, const FieldCodec* codec,
                                      Access access, Word member);
[[gnu::noinline]] void addPlainProperty(TypeInfo& info, const char* name,
                                        const FieldCodec* codec, Access access, bool settable,
                                        Word get0, Word get1, Word set0, Word set1);
[[gnu::noinline]] void addPlainStatic(TypeInfo& info, const char* name, const StaticCodec* codec,
                                      Access access, const void* variable);
[[gnu::noinline]] void addPlainOperation(TypeInfo& info, const char* name,
                                         const OperationCodec* codec, Word fn0, Word fn1);

/// The label of a value type, one function per type.
template <class F>
StaticText labelOf() {
  using Label = decltype(Codec<F>::label());
  if constexpr (std::is_convertible_v<Label, std::string_view> &&
                !std::is_same_v<Bare<Label>, std::string>) {
    return StaticText(std::string_view(Codec<F>::label()));
  } else {
    static const std::string label(Codec<F>::label());  // a label made as a string
    return StaticText(label);
  }
}

// The functions behind the thunks: one per owner, value type and callable type.

template <class Owner, class F>
Value readField(const void* state, const Component& c) {
  return Codec<F>::encode(static_cast<const Owner&>(c).*stateOf<F Owner::*>(state));
}
template <class Owner, class F>
Status writeField(const void* state, Component& c, const Value& v) {
  return Codec<F>::decode(v, static_cast<Owner&>(c).*stateOf<F Owner::*>(state));
}

template <class F>
Value readStatic(const void* state) {
  return Codec<F>::encode(*stateOf<F*>(state));
}
template <class F>
Status writeStatic(const void* state, const Value& v) {
  return Codec<F>::decode(v, *stateOf<F*>(state));
}

template <class Owner, class F, class G>
Value readProperty(const void* state, const Component& c) {
  decltype(auto) x = std::invoke(stateOf<G>(state), static_cast<const Owner&>(c));
  if constexpr (std::is_same_v<Bare<decltype(x)>, F>) {
    return Codec<F>::encode(x);
  } else {
    return Codec<F>::encode(static_cast<F>(x));
  }
}
template <class Owner, class F, class S>
Status writeProperty(const void* state, Component& c, const Value& v) {
  F x{};
  if (Status s = Codec<F>::decode(v, x); !s) return s;
  struct Step {
    const S* set;
    Owner* owner;
    const F* value;
  } step{&stateOf<S>(state), &static_cast<Owner&>(c), &x};
  return guarded(
      [](void* p) {
        auto& k = *static_cast<Step*>(p);
        std::invoke(*k.set, *k.owner, *k.value);
      },
      &step);
}

template <class T>
Status decodeArgument(const Value& v, T& out, std::size_t index) {
  Status s = Codec<T>::decode(v, out);
  return s ? s : argumentRefused(index, std::move(s));
}
template <class... A, std::size_t... I>
Status decodeArguments(const std::vector<Value>& args, std::tuple<A...>& out,
                       std::index_sequence<I...>) {
  Status s;
  (void)((s = decodeArgument(args[I], std::get<I>(out), I)) && ...);
  (void)args;  // unused for operations without arguments
  (void)out;
  return s;
}

template <class Owner, class M>
Status callOperation(const void* state, Component& c, const std::vector<Value>& args,
                     Value& result) {
  using Traits = MemberFn<M>;
  if (args.size() != Traits::arity) return arityMismatch(Traits::arity, args.size());
  typename Traits::Args decoded;
  if (Status s = decodeArguments(args, decoded, std::make_index_sequence<Traits::arity>{}); !s)
    return s;
  struct Step {
    M fn;
    Owner* owner;
    typename Traits::Args* args;
    Value* result;
  } step{stateOf<M>(state), &static_cast<Owner&>(c), &decoded, &result};
  return guarded(
      [](void* p) {
        auto& k = *static_cast<Step*>(p);
        auto run = [&k](auto&... a) { return ((*k.owner).*k.fn)(a...); };
        if constexpr (std::is_void_v<typename Traits::Result>) {
          std::apply(run, *k.args);
          *k.result = Value::null();
        } else {
          *k.result = Codec<Bare<typename Traits::Result>>::encode(std::apply(run, *k.args));
        }
      },
      &step);
}

// The tables, one constant for each kind of member.

template <class Owner, class F>
inline constexpr FieldCodec kFieldCodec{&labelOf<F>, &readField<Owner, F>, &writeField<Owner, F>};
template <class F>
inline constexpr StaticCodec kStaticCodec{&labelOf<F>, &readStatic<F>, &writeStatic<F>};
template <class Owner, class F, class S>
constexpr FieldSet propertySetter() {
  if constexpr (std::is_null_pointer_v<S>) {
    return nullptr;
  } else {
    return &writeProperty<Owner, F, S>;
  }
}
template <class GetOwner, class F, class G, class SetOwner, class S>
inline constexpr FieldCodec kPropertyCodec{&labelOf<F>, &readProperty<GetOwner, F, G>,
                                           propertySetter<SetOwner, F, S>()};

template <class Args>
struct ArgLabels;
template <class... A>
struct ArgLabels<std::tuple<A...>> {
  static constexpr LabelFn labels[sizeof...(A) + 1] = {&labelOf<A>..., nullptr};
};
template <class Owner, class M>
inline constexpr OperationCodec kOperationCodec{
    MemberFn<M>::arity, ArgLabels<typename MemberFn<M>::Args>::labels, &callOperation<Owner, M>};

template <class C>
std::unique_ptr<Component> createComponent() {
  return std::make_unique<C>();
}
}  // namespace detail

/// Fills a TypeInfo for component type C. Each step is one call with constants, so
/// that a type's whole description costs little code and little start-up time.
template <class C>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class F>
  [[gnu::always_inline]] TypeBuilder& field(detail::Name name, F C::*member,
                                            Access access = Access::Public) {
    auto m = detail::widen(member);
    using Owner = typename detail::OwnerOf<C, decltype(m)>::type;
    static_assert(sizeof(m) == sizeof(detail::Word), "a field pointer is one word");
    detail::addMemberField(info_, name.keep(), &detail::kFieldCodec<Owner, F>, access,
                           detail::wordOf(m));
    return *this;
  }
  /// A field read and written through functions (for values kept in another form):
  /// member functions, functions or lambdas of the component. A setter refuses a value
  /// by throwing; its words become the refusal.
  template <class F, class G, class S = std::nullptr_t>
  [[gnu::always_inline]] TypeBuilder& property(detail::Name name, G get, S set = nullptr,
                                               Access access = Access::Public) {
    auto g = detail::widen(get);
    using GetOwner = typename detail::OwnerOf<C, decltype(g)>::type;
    bool given = !std::is_null_pointer_v<S>;
    // A null function or an empty std::function is no setter.
    if constexpr (std::is_pointer_v<S> || std::is_member_pointer_v<S> ||
                  requires(const S& x) { x.operator bool(); })
      given = static_cast<bool>(set);
    auto s = detail::widen(set);
    using SetOwner = typename detail::OwnerOf<C, decltype(s)>::type;
    using Setter = std::conditional_t<std::is_null_pointer_v<S>, std::nullptr_t, decltype(s)>;
    if constexpr (detail::PlainState<decltype(g)> && detail::PlainState<decltype(s)>) {
      detail::Words<decltype(g)> gw(g);
      detail::Words<decltype(s)> sw(s);
      detail::addPlainProperty(
          info_, name.keep(),
          &detail::kPropertyCodec<GetOwner, F, decltype(g), SetOwner, Setter>, access,
          given && !std::is_null_pointer_v<S>, gw.w[0], gw.w[1], sw.w[0], sw.w[1]);
    } else {
      // A callable too large to pass as words (a std::function, a lambda holding text).
      detail::Thunk<Status(Component&, const Value&)> setter;
      if constexpr (!std::is_null_pointer_v<S>)
        if (given && access != Access::Private)
          setter = {&detail::writeProperty<SetOwner, F, decltype(s)>, s};
      detail::addField(info_, name.keep(), std::string(detail::labelOf<F>()), access,
                       {&detail::readProperty<GetOwner, F, decltype(g)>, g}, std::move(setter));
    }
    return *this;
  }
  template <class F>
  [[gnu::always_inline]] TypeBuilder& staticField(detail::Name name, F* variable,
                                                  Access access = Access::Public) {
    detail::addPlainStatic(info_, name.keep(), &detail::kStaticCodec<F>, access, variable);
    return *this;
  }
  /// An operation from a member function; arguments and result go through the codecs.
  /// An operation refuses bad arguments by throwing; its words become the refusal.
  template <class F>
  requires std::is_member_function_pointer_v<F> [[gnu::always_inline]] TypeBuilder& op(
      detail::Name name, F fn) {
    // Member functions are never widened: a call through one cast to another class
    // would name the wrong object where Component is not the class's first base.
    static_assert(detail::PlainState<F>, "a member function pointer is two words");
    detail::Words<F> w(fn);
    detail::addPlainOperation(info_, name.keep(), &detail::kOperationCodec<C, F>, w.w[0],
                              w.w[1]);
    return *this;
  }

 private:
  TypeInfo& info_;
};

namespace detail {
template <class C>
void reflectInto(TypeInfo& info) {
  TypeBuilder<C> b(info);
  C::reflect(b);
}
}  // namespace detail

/// Every component type by name.
class TypeRegistry {
 public:
  /// The registry the whole program shares.
  static TypeRegistry& global();

  /// Registers C (its `reflect` function when it has one). Registering twice is harmless.
  /// C is described when it is first looked up: a game registers every type it has before
  /// its first frame, which needs few of them.
  template <class C>
  void add() {
    std::unique_ptr<Component> (*create)() = nullptr;
    if constexpr (std::is_default_constructible_v<C>) create = &detail::createComponent<C>;
    void (*reflect)(TypeInfo&) = nullptr;
    if constexpr (requires(TypeBuilder<C> & b) { C::reflect(b); })
      reflect = &detail::reflectInto<C>;
    addType(C::kTypeName, create, reflect);
  }

  /// The type of that name, described, or null.
  const TypeInfo* find(std::string_view name) const;
  /// The registered type of that name, described, to add to; null if there is none.
  TypeInfo* findToExtend(std::string_view name);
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
  /// A registered type and, until it is first looked up, the function that describes it.
  struct Entry {
    std::unique_ptr<TypeInfo> info;
    void (*reflect)(TypeInfo&) = nullptr;
  };

  /// The entry of that name, described first if it has not been; null if there is none.
  TypeInfo* described(std::string_view name) const;
  /// Registers the type of that name (a name that lasts the program) when it is new.
  [[gnu::noinline]] void addType(std::string_view name, std::unique_ptr<Component> (*create)(),
                                 void (*reflect)(TypeInfo&));

  // Mutable: a look-up describes the type it finds the first time.
  mutable std::map<std::string_view, Entry, std::less<>> types_;
};

}  // namespace soak
