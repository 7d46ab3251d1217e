#include "platform/core/Reflection.h"

namespace soak {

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
  if (f->access != Access::Public)
    return Status::fail(t->name + "." + f->name + " is private (read only)");
  return setFromScene(c, field, v);
}

Status TypeRegistry::setFromScene(Component& c, std::string_view field, const Value& v) const {
  const TypeInfo* t = find(c.typeName());
  if (!t) return Status::fail("type " + std::string(c.typeName()) + " is not registered");
  const FieldInfo* f = t->field(field);
  if (!f) return Status::fail(t->name + " has no field " + std::string(field));
  if (!f->set) return Status::fail(t->name + "." + f->name + " is private (read only)");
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
