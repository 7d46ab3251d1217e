/*
 * Drives the graphics components through a type registry, by the names of their fields and
 * operations, and checks the effect on the components themselves. The fixture registers the
 * graphics types before each test and supplies a fresh world to hold the objects. Values go in
 * through set or call and come back through get, and are mostly compared as text so that numbers,
 * colours, lists and references share one path. Failures come back as a status with a message, and
 * a refused value must leave the component as it was.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/CameraBrain.h"
#include "platform/graphics/GraphicsTypes.h"
#include "platform/graphics/LiquidEffect.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/graphics/TextLabel3D.h"
#include "platform/graphics/VirtualCamera.h"

namespace soak {
namespace {

// Turns a value into readable text, such as rgba(1,1,1,1) for a colour or quoted text for a
// string, so one comparison serves values of different kinds.
std::string text(const Value& v) { return describe(v); }

Value ref(Object& o) {
  return Value::ofRef(Ref<Object>(&o));
}

class GraphicsReflection : public ::testing::Test {
 protected:
  // Registration has to come first: the lookups by name in the tests go through this registry.
  void SetUp() override { registerGraphicsTypes(types); }

  Value get(const Component& c, const std::string& field) {
    Value v;
    Status s = types.get(c, field, v);
    // This check does not stop the test, since a fatal gtest assertion cannot be used in a
    // function that returns a value. After a failed lookup the caller receives whatever the value
    // then holds, and the message explains why.
    EXPECT_TRUE(s) << s.message;
    return v;
  }

  TypeRegistry types;
  World world;
};

TEST_F(GraphicsReflection, EveryComponentIsRegistered) {
  const std::vector<std::string> expected{"Camera",       "CameraBrain",    "LiquidEffect",
                                          "MeshRenderer", "ParticleSystem", "SkinnedMeshRenderer",
                                          "TextLabel3D",  "VirtualCamera"};
  // The comparison covers order as well as content, so a newly registered type has to be added at
  // its place in the alphabetical list.
  ASSERT_EQ(types.names(), expected);
}

TEST_F(GraphicsReflection, FieldsRoundTripByName) {
  GameObject& target = world.createObject("Target");
  auto& mesh = world.createObject("Mesh").addComponent<MeshRenderer>();
  auto& skin = world.createObject("Skin").addComponent<SkinnedMeshRenderer>();
  auto& spray = world.createObject("Spray").addComponent<ParticleSystem>();
  auto& liquid = world.createObject("Tub").addComponent<LiquidEffect>();
  auto& sign = world.createObject("Sign").addComponent<TextLabel3D>();
  auto& cam = world.createObject("Main").addComponent<Camera>();
  auto& vcam = world.createObject("Follow").addComponent<VirtualCamera>();
  auto& brain = world.createObject("Brain").addComponent<CameraBrain>();
  struct Case {
    Component* c;
    const char* field;
    Value value;
  };
  // The cases run in order on shared components. The mesh renderer starts without a material, and
  // setting its colour creates one; the shader and transparency cases that follow then use that
  // same slot, which is why the count ends at one.
  const Case cases[] = {
      {&mesh, "mesh", Value::of("tub_gold")},
      {&mesh, "castShadows", Value::of(false)},
      {&mesh, "color", Value::of(Color{1, 0.5f, 0.25f, 1})},
      {&mesh, "shader", Value::of("Unlit")},
      {&mesh, "transparent", Value::of(true)},
      {&skin, "mesh", Value::of("girl_hat2")},
      {&skin, "blendShapeWeights", Value::ofList({Value::of(0.0f), Value::of(75.0f)})},
      {&spray, "startColor", Value::of(Color{0, 1, 0, 0.5f})},
      {&spray, "startSize", Value::of(0.2f)},
      {&spray, "emissionRate", Value::of(40.0f)},
      {&spray, "looping", Value::of(false)},
      {&spray, "maxParticles", Value::of(50)},
      {&spray, "gravityModifier", Value::of(-1.5f)},
      {&liquid, "level", Value::of(0.75f)},
      {&liquid, "surfaceColor", Value::of(Color{1, 1, 0, 1})},
      {&sign, "text", Value::of("Gate 3")},
      {&sign, "fontSize", Value::of(12.0f)},
      {&sign, "alignment", Value::of(2)},
      {&cam, "fieldOfView", Value::of(45.0f)},
      {&cam, "farClip", Value::of(300.0f)},
      {&cam, "backgroundColor", Value::of(Color{0, 0, 0, 1})},
      {&vcam, "follow", ref(target)},
      {&vcam, "lookAt", ref(target)},
      {&vcam, "followOffset", Value::of(Vec3(0, 6, -9))},
      {&vcam, "offsetSpace", Value::of(1)},
      {&vcam, "damping", Value::of(0.3f)},
      {&vcam, "priority", Value::of(20)},
      {&brain, "defaultBlend", Value::of(1.0f)},
      {&brain, "updateMode", Value::of(1)},
  };
  for (const Case& k : cases) {
    Status s = types.set(*k.c, k.field, k.value);
    // A failed set ends the test here, because reading the field back would then report the old
    // value and hide the real reason.
    ASSERT_TRUE(s) << k.field << ": " << s.message;
    EXPECT_EQ(text(get(*k.c, k.field)), text(k.value)) << k.c->typeName() << "." << k.field;
  }
  // The values reached the components themselves.
  EXPECT_EQ(vcam.follow().get(), &target);
  // Index 1 is the second entry of the list set above, 75.
  EXPECT_EQ(skin.getBlendShapeWeight(1), 75.0f);
  // Enumerations travel as whole numbers: 2 arrives as Right, and 1 in the next check as
  // PhysicsStep.
  EXPECT_EQ(sign.alignment(), TextAlignment::Right);
  EXPECT_EQ(brain.updateMode(), CameraBrain::UpdateMode::PhysicsStep);
  EXPECT_EQ(mesh.materialCount(), 1u);  // the material its colour needed
}

TEST_F(GraphicsReflection, SettingTheColourGivesTheRendererItsOwnMaterial) {
  auto shared = std::make_shared<Material>("Toon");
  auto& a = world.createObject("A").addComponent<MeshRenderer>("tub", shared);
  auto& b = world.createObject("B").addComponent<MeshRenderer>("tub", shared);
  EXPECT_EQ(text(get(a, "shader")), "\"Toon\"");
  // Writing through one renderer must not recolour the other. The write first gives that renderer
  // its own copy, which keeps the Toon shader, while the shared material and the second renderer
  // stay white.
  ASSERT_TRUE(types.set(a, "color", Value::of(Color{1, 0, 0, 1})));
  EXPECT_TRUE(a.ownsMaterial(0));
  EXPECT_EQ(a.sharedMaterial(0)->color(), (Color{1, 0, 0, 1}));
  EXPECT_EQ(a.sharedMaterial(0)->shader(), "Toon");
  EXPECT_EQ(shared->color(), (Color{1, 1, 1, 1}));
  EXPECT_EQ(text(get(b, "color")), "rgba(1,1,1,1)");
}

TEST_F(GraphicsReflection, TheMaterialListSetsEverySlotAndReadsBack) {
  auto& r = world.createObject("Fountain").addComponent<MeshRenderer>();
  // Builds one entry in the shape the materials field expects: a list of colour, shader name and
  // transparency, in that order.
  auto material = [](Color c, const char* shader, bool transparent) {
    return Value::ofList({Value::of(c), Value::of(shader), Value::of(transparent)});
  };
  // Creates a green material in slot 0 beforehand, so the test can show that the list replaces an
  // existing slot instead of adding after it.
  ASSERT_TRUE(types.set(r, "color", Value::of(Color{0, 1, 0, 1})));
  Status s = types.set(
      r, "materials",
      Value::ofList({material({1, 0, 0, 1}, "", false), material({0, 0, 1, 1}, "Toon", false),
                     material({1, 1, 1, 0.5f}, "", true)}));
  ASSERT_TRUE(s) << s.message;
  // The list replaces every slot, the first too; an empty shader keeps the default one.
  ASSERT_EQ(r.materialCount(), 3u);
  EXPECT_EQ(r.sharedMaterial(0)->color(), (Color{1, 0, 0, 1}));
  EXPECT_EQ(r.sharedMaterial(0)->shader(), Material().shader());
  EXPECT_EQ(r.sharedMaterial(1)->shader(), "Toon");
  EXPECT_TRUE(r.sharedMaterial(2)->transparent());
  EXPECT_FALSE(r.sharedMaterial(1)->transparent());
  // The single colour field reads slot 0, so it now shows the red of the first list entry rather
  // than the earlier green.
  EXPECT_EQ(text(get(r, "color")), "rgba(1,0,0,1)");
  EXPECT_EQ(get(r, "materials").list.size(), 3u);
  // An empty list is a valid value and removes the slots, leaving a count of zero.
  ASSERT_TRUE(types.set(r, "materials", Value::ofList({})));
  EXPECT_EQ(r.materialCount(), 0u);
}

TEST_F(GraphicsReflection, OperationsRunByName) {
  GameObject& g = world.createObject("Spray");
  auto& spray = g.addComponent<ParticleSystem>();
  spray.setPlayOnAwake(false);
  Value r;
  ASSERT_TRUE(types.call(spray, "Play", {}, r));
  EXPECT_EQ(text(get(spray, "isPlaying")), "true");
  // No world step runs between this burst and the count below, so playback adds nothing and
  // exactly five particles are out.
  ASSERT_TRUE(types.call(spray, "Emit", {Value::of(5)}, r));
  // This call starts from the game object rather than from the component, and the operation still
  // reaches the spray on it.
  ASSERT_TRUE(types.callOn(g, "", "Stop", {}, r));
  EXPECT_EQ(text(get(spray, "isPlaying")), "false");
  EXPECT_EQ(text(get(spray, "particleCount")), "5");  // stopping keeps what is out
  ASSERT_TRUE(types.call(spray, "Clear", {}, r));
  EXPECT_EQ(spray.particleCount(), 0u);

  auto& skin = world.createObject("Skin").addComponent<SkinnedMeshRenderer>();
  ASSERT_TRUE(types.call(skin, "SetBlendShapeWeight", {Value::of(2), Value::of(140.0f)}, r));
  // The weight was set to 140 and reads back as 100: an excessive weight is clamped, whereas an
  // index out of range is refused with a message.
  ASSERT_TRUE(types.call(skin, "GetBlendShapeWeight", {Value::of(2)}, r));
  EXPECT_EQ(text(r), "100");

  world.screen().resize(200, 100);
  auto& cam = world.createObject("Cam").addComponent<Camera>();
  // On a 200 x 100 screen a point straight ahead lands at the centre, (100, 50), with its distance
  // of 10 in z. The resize has to come before this call.
  ASSERT_TRUE(types.call(cam, "WorldToScreen", {Value::of(Vec3(0, 0, 10))}, r));
  EXPECT_EQ(text(r), "(100,50,10)");
}

TEST_F(GraphicsReflection, BadValuesAreRefusedWithTheirReason) {
  auto& cam = world.createObject("Cam").addComponent<Camera>();
  auto& skin = world.createObject("Skin").addComponent<SkinnedMeshRenderer>();
  auto& mesh = world.createObject("Mesh").addComponent<MeshRenderer>();
  auto& sign = world.createObject("Sign").addComponent<TextLabel3D>();
  auto& spray = world.createObject("Spray").addComponent<ParticleSystem>();
  // Gives the renderer a weight to lose, so the check after the refusals can show that the old
  // list survived.
  skin.setBlendShapeWeight(0, 30);
  // One more than the limit of 64, the smallest list that is too long.
  std::vector<Value> tooMany(65, Value::of(1.0f));
  struct Case {
    Component* c;
    const char* field;
    Value value;
    const char* message;
  };
  const Case cases[] = {
      {&cam, "fieldOfView", Value::of("wide"), "Camera.fieldOfView: expected a number"},
      {&cam, "fieldOfView", Value::of(0.0f),
       "Camera.fieldOfView: camera field of view must be inside (0, 180), got 0.000000"},
      {&cam, "backgroundColor", Value::of(true),
       "Camera.backgroundColor: expected a colour r,g,b,a"},
      {&sign, "alignment", Value::of(3),
       "TextLabel3D.alignment: expected 0..2 (0 Left, 1 Center, 2 Right), got 3"},
      {&skin, "blendShapeWeights", Value::ofList(tooMany),
       "SkinnedMeshRenderer.blendShapeWeights: 65 blend shape weights, at most 64"},
      {&skin, "blendShapeWeights", Value::ofList({Value::of(1.0f), Value::of("x")}),
       "SkinnedMeshRenderer.blendShapeWeights: item 1: expected a number"},
      {&mesh, "shader", Value::of(""), "MeshRenderer.shader: material shader name is empty"},
      {&mesh, "materials",
       Value::ofList({Value::ofList({Value::of(Color{}), Value::of(""), Value::of(false)}),
                      Value::of("red")}),
       "MeshRenderer.materials: item 1: expected a material {color, shader, transparent}"},
      {&spray, "isPlaying", Value::of(true), "ParticleSystem.isPlaying is private (read only)"},
      {&spray, "speed", Value::of(1.0f), "ParticleSystem has no field speed"},
  };
  // Each message begins with the type and field name, and list errors add the zero-based item.
  // These checks are not fatal, so one wrong message does not hide the others.
  for (const Case& k : cases) EXPECT_EQ(types.set(*k.c, k.field, k.value).message, k.message);
  // Refused values change nothing, not even a material made for the occasion.
  EXPECT_EQ(cam.fieldOfView(), 60.0f);
  // In the second weight list item 0 was valid and item 1 was not. The single old weight of 30
  // shows that a list is not applied in part.
  EXPECT_EQ(skin.blendShapeWeights(), std::vector<float>{30.0f});
  EXPECT_EQ(mesh.materialCount(), 0u);
  Value r;
  // Valid indices run from 0 to 63, so 64 is the first one refused.
  EXPECT_EQ(types.call(skin, "SetBlendShapeWeight", {Value::of(64), Value::of(1.0f)}, r).message,
            "SkinnedMeshRenderer.SetBlendShapeWeight: blend shape 64 is outside 0..63");
}

}  // namespace
}  // namespace soak
