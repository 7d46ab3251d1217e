/*
 * Carries out what the component registry promises: adding members to a type's description,
 * finding them by name, and reading, writing or calling them on a live component. Registration
 * appends records that pair a lasting name and label with thunks, and a private member is made
 * read only there by leaving its setter empty. Lookups go from the component's type name to its
 * TypeInfo, which is filled in on first use, then to the member and its thunk. Refusals travel
 * back as a Status, gaining the argument, member and type names on the way out.
 */
#include "platform/core/Reflection.h"

#include <set>

namespace soak {

// Searches in declaration order, so with duplicate names the first one wins. The pointer leads
// into the vector and is good only until another field is added to the type.
const FieldInfo* TypeInfo::field(std::string_view n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const StaticFieldInfo* TypeInfo::staticField(std::string_view n) const {
  for (auto& f : statics)
    if (f.name == n) return &f;
  return nullptr;
}

const OperationInfo* TypeInfo::operation(std::string_view n) const {
  for (auto& o : operations)
    if (o.name == n) return &o;
  return nullptr;
}

namespace detail {

const char* keepName(std::string_view text) {
  // Never freed: names live as long as the registries that hold them, and beyond.
  static auto* kept = new std::set<std::string, std::less<>>;
  auto it = kept->find(text);
  // Set nodes stay put as the set grows, so the returned pointer survives later insertions.
  if (it == kept->end()) it = kept->emplace(text).first;
  return it->c_str();
}

Status decodeRef(const Value& v, const RefTarget& target, Object*& out) {
  if (v.kind == Value::Kind::Null) {
    out = nullptr;
    return {};
  }
  if (v.kind != Value::Kind::Reference) return Status::fail("expected an object reference");
  Object* o = v.ref.get();
  // A reference that holds no object decodes as null, not as an error.
  if (!o) {
    out = nullptr;
    return {};
  }
  if (Object* t = target.asTarget(o)) {
    out = t;
    return {};
  }
  // Set only when the target is a component type. A scene object lacking that component fails here
  // with its path, while a component of the wrong type falls through to the general message at the
  // end.
  if (target.componentOf) {
    if (auto* g = dynamic_cast<GameObject*>(o)) {
      if (Object* t = target.componentOf(*g)) {
        out = t;
        return {};
      }
      return Status::fail("'" + g->path() + "' has no " + std::string(target.label));
    }
  }
  if (target.gameObject) {
    if (auto* c = dynamic_cast<Component*>(o)) {
      out = &c->gameObject();
      return {};
    }
  }
  return Status::fail("expected a reference to " + std::string(target.label));
}

// Holds the one try block that property setters and operations share; their templates pass a plain
// function and a struct on their own stack, which works because the step finishes before this
// returns. Only exceptions derived from std::exception become a Status, and whatever the step
// changed before throwing stays changed.
Status guarded(void (*step)(void*), void* context) {
  try {
    step(context);
  } catch (const std::exception& e) {
    return Status::fail(e.what());
  }
  return {};
}

Status arityMismatch(std::size_t want, std::size_t got) {
  return Status::fail("takes " + std::to_string(want) + " argument(s), got " +
                      std::to_string(got));
}

Status argumentRefused(std::size_t index, Status refusal) {
  // Index 0 with "expected a number" reads "argument 1: expected a number".
  refusal.message = "argument " + std::to_string(index + 1) + ": " + refusal.message;
  return refusal;
}

namespace {

// The name is kept without a copy, so it must last as long as the program. Callers fill in the
// thunks straight away, since the returned reference ends with the next field added.
FieldInfo& newField(TypeInfo& info, const char* name, StaticText typeLabel, Access access) {
  FieldInfo& f = info.fields.emplace_back();
  f.name = StaticText(name);
  f.typeLabel = typeLabel;
  f.access = access;
  return f;
}

}  // namespace

void addField(TypeInfo& info, std::string_view name, std::string typeLabel, Access access,
              Thunk<Value(const Component&)> get, Thunk<Status(Component&, const Value&)> set) {
  FieldInfo& f = newField(info, keepName(name), StaticText(keepName(typeLabel)), access);
  f.get = std::move(get);
  // Only Private drops the setter. A SceneSet field keeps it, because setFromScene needs it;
  // TypeRegistry::set refuses such a field by its access instead.
  if (access != Access::Private) f.set = std::move(set);
}

void addStatic(TypeInfo& info, std::string_view name, std::string typeLabel, Access access,
               Thunk<Value()> get, Thunk<Status(const Value&)> set) {
  StaticFieldInfo& f = info.statics.emplace_back();
  f.name = StaticText(keepName(name));
  f.typeLabel = StaticText(keepName(typeLabel));
  f.access = access;
  f.get = std::move(get);
  if (access != Access::Private) f.set = std::move(set);
}

void addOperation(TypeInfo& info, std::string_view name, std::vector<std::string> argLabels,
                  Thunk<Status(Component&, const std::vector<Value>&, Value&)> call) {
  OperationInfo& o = info.operations.emplace_back();
  o.name = StaticText(keepName(name));
  // Counted before the next line moves the labels away.
  o.arity = static_cast<int>(argLabels.size());
  o.argLabels = std::move(argLabels);
  o.call = std::move(call);
}

void addMemberField(TypeInfo& info, const char* name, const FieldCodec* codec, Access access,
                    Word member) {
  FieldInfo& f = newField(info, name, codec->label(), access);
  // The thunk copies the word's bytes, so taking the address of a parameter is fine; the codec's
  // function later reads them back as a member pointer.
  f.get = {codec->get, &member, sizeof member};
  if (access != Access::Private) f.set = {codec->set, &member, sizeof member};
}

void addPlainProperty(TypeInfo& info, const char* name, const FieldCodec* codec, Access access,
                      bool settable, Word get0, Word get1, Word set0, Word set1) {
  FieldInfo& f = newField(info, name, codec->label(), access);
  const Word get[2] = {get0, get1};
  f.get = {codec->get, get, sizeof get};
  // `settable` is false when the setter given was null or empty at run time, while codec->set is
  // null when the property was declared without one.
  if (settable && codec->set && access != Access::Private) {
    const Word set[2] = {set0, set1};
    f.set = {codec->set, set, sizeof set};
  }
}

void addPlainStatic(TypeInfo& info, const char* name, const StaticCodec* codec, Access access,
                    const void* variable) {
  StaticFieldInfo& f = info.statics.emplace_back();
  f.name = StaticText(name);
  f.typeLabel = codec->label();
  f.access = access;
  // Passes the address of the pointer, so that the thunk stores the pointer itself and each read
  // sees the variable's current value.
  f.get = {codec->get, &variable, sizeof variable};
  if (access != Access::Private) f.set = {codec->set, &variable, sizeof variable};
}

void addPlainOperation(TypeInfo& info, const char* name, const OperationCodec* codec, Word fn0,
                       Word fn1) {
  OperationInfo& o = info.operations.emplace_back();
  o.name = StaticText(name);
  o.arity = static_cast<int>(codec->arity);
  o.argLabels.reserve(codec->arity);
  // The label table has one extra null entry at its end, so the loop must stop at arity.
  for (std::size_t i = 0; i < codec->arity; ++i) o.argLabels.emplace_back(codec->argLabels[i]());
  const Word fn[2] = {fn0, fn1};
  o.call = {codec->call, fn, sizeof fn};
}

}  // namespace detail

void TypeRegistry::addType(std::string_view name, std::unique_ptr<Component> (*create)(),
                           void (*reflect)(TypeInfo&)) {
  // The first registration wins; a repeat leaves the existing description untouched.
  if (types_.find(name) != types_.end()) return;
  auto info = std::make_unique<TypeInfo>();
  info->name = StaticText(name);
  info->create = create;
  // Taken before `info` is moved into the entry. The key views the registered name, which is why
  // that text must outlive the map.
  const std::string_view key = info->name;
  types_.try_emplace(key, Entry{std::move(info), reflect});
}

TypeRegistry& TypeRegistry::global() {
  // Built on the first call, so it is ready even for a registration made while other static
  // objects are being constructed.
  static TypeRegistry registry;
  return registry;
}

TypeInfo* TypeRegistry::described(std::string_view name) const {
  auto it = types_.find(name);
  if (it == types_.end()) return nullptr;
  Entry& entry = it->second;
  // Taken first: a type that looks itself up while describing itself gets what it has so far.
  if (void (*reflect)(TypeInfo&) = std::exchange(entry.reflect, nullptr)) reflect(*entry.info);
  return entry.info.get();
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  return described(name);
}

// The type's own members are described before the caller adds more, so on a name clash the lookups
// by name still find the type's own.
TypeInfo* TypeRegistry::findToExtend(std::string_view name) {
  return described(name);
}

// Sorted by name, as the map is, and without describing any type.
std::vector<std::string> TypeRegistry::names() const {
  std::vector<std::string> out;
  out.reserve(types_.size());
  for (auto& [name, info] : types_) out.emplace_back(name);
  return out;
}

namespace {

Status notRegistered(const Component& c) {
  return Status::fail("type " + std::string(c.typeName()) + " is not registered");
}

Status lacks(const TypeInfo& t, const char* what, std::string_view member) {
  std::string message(t.name);
  message.append(what).append(member);
  return Status::fail(std::move(message));
}

/// "Type.member" followed by `rest`.
Status refusal(const TypeInfo& t, std::string_view member, std::string_view rest) {
  std::string message(t.name);
  message.append(".").append(member).append(rest);
  return Status::fail(std::move(message));
}

}  // namespace

// Access is not checked, since private fields may be read. `out` is left alone when the type or
// field is not found.
Status TypeRegistry::get(const Component& c, std::string_view field, Value& out) const {
  const TypeInfo* t = find(c.typeName());
  if (!t) return notRegistered(c);
  const FieldInfo* f = t->field(field);
  if (!f) return lacks(*t, " has no field ", field);
  out = f->get(c);
  return {};
}

Status TypeRegistry::set(Component& c, std::string_view field, const Value& v) const {
  const TypeInfo* t = find(c.typeName());
  if (!t) return notRegistered(c);
  const FieldInfo* f = t->field(field);
  if (!f) return lacks(*t, " has no field ", field);
  if (f->access != Access::Public) return refusal(*t, f->name, " is private (read only)");
  return setFromScene(c, field, v);
}

Status TypeRegistry::setFromScene(Component& c, std::string_view field, const Value& v) const {
  const TypeInfo* t = find(c.typeName());
  if (!t) return notRegistered(c);
  const FieldInfo* f = t->field(field);
  if (!f) return lacks(*t, " has no field ", field);
  // The setter is empty for a private field and for a property that was given none.
  if (!f->set) return refusal(*t, f->name, " is private (read only)");
  // A bad value for a float field gives, for example, "Door.width: expected a number".
  if (auto s = f->set(c, v); !s) return refusal(*t, f->name, ": " + s.message);
  return {};
}

Status TypeRegistry::call(Component& c, std::string_view operation, const std::vector<Value>& args,
                          Value& result) const {
  const TypeInfo* t = find(c.typeName());
  if (!t) return notRegistered(c);
  const OperationInfo* o = t->operation(operation);
  if (!o) return lacks(*t, " has no operation ", operation);
  if (auto s = o->call(c, args, result); !s) return refusal(*t, o->name, ": " + s.message);
  return {};
}

Status TypeRegistry::callOn(GameObject& object, std::string_view typeName,
                            std::string_view operation, const std::vector<Value>& args,
                            Value& result) const {
  // The first match decides: its refusal is returned and later components are not tried. Returning
  // at once also means the loop never steps on after an operation that may have changed the
  // component list.
  for (auto& c : object.components()) {
    // A component about to be destroyed is passed over even when `typeName` names it.
    if (c->destroyRequested()) continue;
    if (!typeName.empty() && c->typeName() != typeName) continue;
    const TypeInfo* t = find(c->typeName());
    if (t && t->operation(operation)) return call(*c, operation, args, result);
  }
  // Built by appending: g++ 12 warns falsely about a chain of + here.
  std::string message = "'";
  message.append(object.path()).append("': ");
  message.append(typeName.empty() ? std::string_view("any component") : typeName);
  message.append(" has no operation ").append(operation);
  return Status::fail(std::move(message));
}

}  // namespace soak
