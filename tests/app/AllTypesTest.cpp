// Every component type of the engine and the game, through the registry that
// scene files and the driver use.

#include <gtest/gtest.h>

#include "app/App.h"
#include "platform/core/World.h"

namespace soak {
namespace {

TEST(AllTypes, EachCanBeCreatedByNameAndItsFieldsReadAndWrittenBack) {
  TypeRegistry types;
  registerAllTypes(types);
  ASSERT_FALSE(types.names().empty());
  World world;
  prepareGameWorld(world);
  for (const std::string& name : types.names()) {
    const TypeInfo* info = types.find(name);
    ASSERT_NE(info, nullptr);
    if (!info->create) continue;  // abstract bases
    GameObject& g = world.createObject(name);
    Component& c = g.attach(info->create());
    EXPECT_EQ(c.typeName(), name);
    // What a fresh component reads must be accepted back, as a scene file saved
    // from it would be.
    for (const FieldInfo& f : info->fields) {
      Value v = f.get(c);
      if (f.set) {
        Status s = f.set(c, v);
        EXPECT_TRUE(s) << name << "." << f.name << " = " << describe(v) << ": " << s.message;
      }
    }
  }
  world.step(0.02f);  // and every one of them survives a frame
}

}  // namespace
}  // namespace soak
