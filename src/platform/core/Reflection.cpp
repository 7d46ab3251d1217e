/*
 * Implements access to components by name: registration builds TypeInfo records, and the registry
 * later finds them through a component's typeName. A type is described in a detached record and
 * only then inserted, so lookups do not see a half-described type. Reads, writes and calls go
 * through the thunks stored in those records, which convert to and from Value. Failures come back
 * as a Status whose text gains the argument number, then the type and member name, on the way up.
 */
#include "platform/core/Reflection.h"

namespace soak {

const FieldInfo* TypeInfo::field(std::string_view n) const {
  // The first match wins, so a name registered twice keeps answering with the earlier entry.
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

Status guarded(void (*step)(void*), void* context) {
  // Only exceptions derived from std::exception turn into a refusal; other types pass on to the
  // caller.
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
  // Counted from 1 for the reader: index 0 gives "argument 1: expected a bool".
  refusal.message = "argument " + std::to_string(index + 1) + ": " + refusal.message;
  return refusal;
}

void addField(TypeInfo& info, std::string_view name, std::string typeLabel, Access access,
              Thunk<Value(const Component&)> get, Thunk<Status(Component&, const Value&)> set) {
  FieldInfo& f = info.fields.emplace_back();
  f.name = name;
  f.typeLabel = std::move(typeLabel);
  f.access = access;
  f.get = std::move(get);
  // A private field keeps an empty setter, which setFromScene later tests to refuse the write.
  if (access != Access::Private) f.set = std::move(set);
}

void addStatic(TypeInfo& info, std::string_view name, std::string typeLabel, Access access,
               Thunk<Value()> get, Thunk<Status(const Value&)> set) {
  StaticFieldInfo& f = info.statics.emplace_back();
  f.name = name;
  f.typeLabel = std::move(typeLabel);
  f.access = access;
  f.get = std::move(get);
  if (access != Access::Private) f.set = std::move(set);
}

void addOperation(TypeInfo& info, std::string_view name, std::vector<std::string> argLabels,
                  Thunk<Status(Component&, const std::vector<Value>&, Value&)> call) {
  OperationInfo& o = info.operations.emplace_back();
  o.name = name;
  // Taken before the labels are moved out on the next line, after which their count can't be
  // relied on.
  o.arity = static_cast<int>(argLabels.size());
  o.argLabels = std::move(argLabels);
  o.call = std::move(call);
}

void addPlainField(TypeInfo& info, std::string_view name, std::string (*label)(), Access access,
                   FieldGet get, FieldSet set, const void* state, std::size_t size) {
  // The thunks copy the state bytes, so the caller's member pointer may be a local that is gone
  // after this call.
  addField(info, name, label(), access, {get, state, size}, {set, state, size});
}

void addPlainStatic(TypeInfo& info, std::string_view name, std::string (*label)(), Access access,
                    StaticGet get, StaticSet set, const void* variable) {
  // The state is the pointer itself, not what it points to: its own address and size are passed so
  // that readStatic and writeStatic get the pointer back and reach the live variable.
  addStatic(info, name, label(), access, {get, &variable, sizeof variable},
            {set, &variable, sizeof variable});
}

void addPlainOperation(TypeInfo& info, std::string_view name,
                       std::vector<std::string> (*argLabels)(), OperationCall call,
                       const void* state, std::size_t size) {
  addOperation(info, name, argLabels(), {call, state, size});
}

}  // namespace detail

TypeInfo* TypeRegistry::findToFill(std::string_view name) {
  // The map's transparent comparator takes a string_view without building a string.
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second.get();
}

std::unique_ptr<TypeInfo> TypeRegistry::newType(std::string_view name,
                                                std::unique_ptr<Component> (*create)()) {
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->create = create;
  return info;
}

TypeInfo& TypeRegistry::insert(std::unique_ptr<TypeInfo> info) {
  // A type that registered itself while describing itself keeps that first entry.
  auto [it, added] = types_.try_emplace(info->name, std::move(info));
  (void)added;
  // After a duplicate, the new record is freed on return and the caller gets the registered one.
  return *it->second;
}

TypeRegistry& TypeRegistry::global() {
  static TypeRegistry registry;
  return registry;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second.get();
}

std::vector<std::string> TypeRegistry::names() const {
  std::vector<std::string> out;
  // The map is ordered, so the names come out sorted.
  for (auto& [name, info] : types_) out.push_back(name);
  return out;
}

Status TypeRegistry::get(const Component& c, std::string_view field, Value& out) const {
  const TypeInfo* t = find(c.typeName());
  if (!t) return Status::fail("type " + std::string(c.typeName()) + " is not registered");
  const FieldInfo* f = t->field(field);
  if (!f) return Status::fail(t->name + " has no field " + std::string(field));
  out = f->get(c);
  return {};
}

Status TypeRegistry::set(Component& c, std::string_view field, const Value& v) const {
  const TypeInfo* t = find(c.typeName());
  if (!t) return Status::fail("type " + std::string(c.typeName()) + " is not registered");
  const FieldInfo* f = t->field(field);
  if (!f) return Status::fail(t->name + " has no field " + std::string(field));
  // Scene-set fields do have a setter, so they must be turned away here, before setFromScene would
  // accept them.
  if (f->access != Access::Public)
    return Status::fail(t->name + "." + f->name + " is private (read only)");
  return setFromScene(c, field, v);
}

Status TypeRegistry::setFromScene(Component& c, std::string_view field, const Value& v) const {
  const TypeInfo* t = find(c.typeName());
  if (!t) return Status::fail("type " + std::string(c.typeName()) + " is not registered");
  const FieldInfo* f = t->field(field);
  if (!f) return Status::fail(t->name + " has no field " + std::string(field));
  // Also reached by a property registered without a setter, whatever its access.
  if (!f->set) return Status::fail(t->name + "." + f->name + " is private (read only)");
  // A bad value for a float field reads like "Door.width: expected a number".
  if (auto s = f->set(c, v); !s)
    return Status::fail(t->name + "." + f->name + ": " + s.message);
  return {};
}

Status TypeRegistry::call(Component& c, std::string_view operation, const std::vector<Value>& args,
                          Value& result) const {
  const TypeInfo* t = find(c.typeName());
  if (!t) return Status::fail("type " + std::string(c.typeName()) + " is not registered");
  const OperationInfo* o = t->operation(operation);
  if (!o) return Status::fail(t->name + " has no operation " + std::string(operation));
  if (auto s = o->call(c, args, result); !s)
    return Status::fail(t->name + "." + o->name + ": " + s.message);
  return {};
}

Status TypeRegistry::callOn(GameObject& object, std::string_view typeName,
                            std::string_view operation, const std::vector<Value>& args,
                            Value& result) const {
  // Only the first live component that has the operation is called, and its failure is returned
  // without trying the next. The loop does not resume after the call, so an operation that changes
  // the component list cannot upset the iteration.
  for (auto& c : object.components()) {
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
