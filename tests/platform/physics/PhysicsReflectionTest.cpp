/*
 * Sets collider and body properties by name through a TypeRegistry and reads them back through the
 * typed getters, for accepted and refused values alike.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"

namespace soak {
namespace {

TEST(PhysicsReflection, SettingsByNameAndRefusals) {
  TypeRegistry types;
  registerPhysicsTypes(types);
  World world;
  auto& g = world.createObject("g");
  auto& box = g.addComponent<BoxCollider>();
  auto& body = g.addComponent<Rigidbody>();
  EXPECT_TRUE(types.set(box, "size", Value::of(Vec3(2, 1, 3))));
  EXPECT_TRUE(types.set(box, "isTrigger", Value::of(true)));
  EXPECT_EQ(box.size(), Vec3(2, 1, 3));
  EXPECT_TRUE(box.isTrigger());
  EXPECT_TRUE(types.set(body, "isKinematic", Value::of(true)));
  // The constraints go in as a plain integer, and 7 must cover FreezePosition when read back.
  EXPECT_TRUE(types.set(body, "constraints", Value::of(7)));
  EXPECT_TRUE(body.isFrozen(RigidbodyConstraints::FreezePosition));
  // A setter's refusal becomes a message, and nothing changes.
  Status s = types.set(box, "size", Value::of(Vec3(-1, 1, 1)));
  EXPECT_FALSE(s);
  // The message has to name both type and property, so a caller can tell which setting was
  // refused.
  EXPECT_NE(s.message.find("BoxCollider.size"), std::string::npos) << s.message;
  EXPECT_EQ(box.size(), Vec3(2, 1, 3));
  EXPECT_FALSE(types.set(body, "mass", Value::of(0.0f)));
  // No earlier line sets the mass, so 1 is the default, kept after the refusal.
  EXPECT_EQ(body.mass(), 1.0f);
}

}  // namespace
}  // namespace soak
