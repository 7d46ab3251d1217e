/*
 * Drives an on-screen stick with simulated touches and checks the direction it reports, where its
 * parts are drawn and which events it sends. A touch puts the base under the finger, moves turn
 * the offset from that base into a direction of length 1 at most, and lifting the finger returns
 * everything to rest. Input set from code takes precedence over the finger until it is cleared.
 * Both ways of pressing share one pressed state, so the recorded events should come as a single
 * pair per press.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UiTestWorld.h"
#include "platform/ui/FloatingJoystick.h"

namespace soak {
namespace {

using test::UiTestWorld;

float length(Vec2 v) {
  return std::sqrt(v.x * v.x + v.y * v.y);
}

// Extends the UI test world, so tests send touches and read the stick through one object. The
// default size gives a canvas scale of 1, where canvas units equal pixels.
struct JoystickWorld : UiTestWorld {
  FloatingJoystick* stick = nullptr;
  GameObject* base = nullptr;
  GameObject* knob = nullptr;
  std::vector<std::string> events;

  // A full-screen stick area under the canvas, with a base and a handle.
  explicit JoystickWorld(int w = 1080, int h = 1920) : UiTestWorld(w, h) {
    GameObject& area = element("Joystick", *canvas, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0});
    stick = &area.addComponent<FloatingJoystick>();
    base = &element("Base", area, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {200, 200});
    base->addComponent<Image>();
    // The handle is a child of the base, so it moves along when the base jumps to the finger.
    knob = &element("Handle", *base, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {80, 80});
    knob->addComponent<Image>();
    stick->base = Ref<GameObject>(base);
    stick->handle = Ref<GameObject>(knob);
    stick->setRadius(100);
    // The listeners hold a pointer to this object, so it must not be copied or moved once built.
    stick->onPressed.addListener([this] { events.push_back("pressed"); });
    stick->onReleased.addListener([this] { events.push_back("released"); });
    frame();
  }
  // Drops z, so the result can be compared directly with touch points in pixels.
  Vec2 at(const GameObject& g) const {
    const Vec3 p = g.transform().position();
    return {p.x, p.y};
  }
};

TEST(FloatingJoystick, BaseJumpsToTheFingerAndTheHandleFollowsWithinItsRadius) {
  JoystickWorld t;
  EXPECT_FALSE(t.base->activeSelf());  // hidden until a finger goes down
  EXPECT_EQ(t.stick->direction(), (Vec2{0, 0}));

  t.down({300, 500});
  EXPECT_TRUE(t.stick->isPressed());
  EXPECT_TRUE(t.base->activeSelf());
  EXPECT_EQ(t.at(*t.base), (Vec2{300, 500}));
  EXPECT_EQ(t.stick->direction(), (Vec2{0, 0}));

  t.move({350, 500});  // half the radius to the right
  EXPECT_NEAR(t.stick->horizontal(), .5f, 1e-5f);
  EXPECT_NEAR(t.stick->vertical(), 0, 1e-5f);
  EXPECT_EQ(t.at(*t.knob), (Vec2{350, 500}));

  // The offset (300, 400) is 500 long, five times the radius. Scaled to length 1 it is (0.6, 0.8),
  // which puts the handle 60 and 80 pixels from the base.
  t.move({300 + 300, 500 + 400});  // far out: clamped to length 1, same heading
  EXPECT_NEAR(length(t.stick->direction()), 1, 1e-5f);
  EXPECT_NEAR(t.stick->horizontal(), .6f, 1e-5f);
  EXPECT_NEAR(t.stick->vertical(), .8f, 1e-5f);
  EXPECT_NEAR(t.at(*t.knob).x, 360, 1e-3f);
  EXPECT_NEAR(t.at(*t.knob).y, 580, 1e-3f);
  EXPECT_EQ(t.at(*t.base), (Vec2{300, 500}));  // the base stays put

  t.up();
  EXPECT_FALSE(t.stick->isPressed());
  EXPECT_EQ(t.stick->direction(), (Vec2{0, 0}));
  EXPECT_FALSE(t.base->activeSelf());
  EXPECT_EQ(t.events, (std::vector<std::string>{"pressed", "released"}));

  t.down({800, 1500});  // the next touch starts a fresh base
  EXPECT_EQ(t.at(*t.base), (Vec2{800, 1500}));
}

TEST(FloatingJoystick, RadiusIsInCanvasUnits) {
  // Half the width and height of the default screen halve the radius of 100 units. Moving 25 of
  // those 50 pixels is then a deflection of 0.5.
  JoystickWorld t(540, 960);  // canvas scale 0.5: the reach is 50 pixels
  EXPECT_FLOAT_EQ(t.stick->pixelRadius(), 50);
  t.down({100, 100});
  t.move({100, 125});
  EXPECT_NEAR(t.stick->vertical(), .5f, 1e-5f);
}

TEST(FloatingJoystick, ButtonsOverTheAreaKeepTheirTaps) {
  JoystickWorld t;
  int clicks = 0;
  // The offset counts from the canvas centre at (540, 960), so the button sits at (540, 260),
  // where the tap goes.
  t.button("Done", *t.canvas, {0, -700}, 200, &clicks);  // drawn after the stick
  t.tap({540, 260});
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(t.events.empty());
}

TEST(FloatingJoystick, WithoutARectangleItTakesPressesThatMissTheInterface) {
  UiTestWorld t;
  int clicks = 0;
  t.button("Done", *t.canvas, {0, 0}, 200, &clicks);
  // An object with no rectangle and no canvas: it takes presses anywhere on the screen, but only
  // those that no interface element claims.
  auto& stick = t.world.createObject("Stick").addComponent<FloatingJoystick>();
  EXPECT_TRUE(stick.coversScreen());
  t.down({540, 960});  // on the button
  EXPECT_FALSE(stick.isPressed());
  t.up();
  EXPECT_EQ(clicks, 1);
  t.down({100, 100});
  EXPECT_TRUE(stick.isPressed());
  EXPECT_EQ(stick.basePosition(), (Vec2{100, 100}));
  t.move({100, 300});
  EXPECT_NEAR(stick.vertical(), 1, 1e-5f);  // no canvas: radius 100 in pixels, clamped
}

TEST(FloatingJoystick, ExternalInputCountsAsPressedWhileSet) {
  JoystickWorld t;
  t.stick->setExternalInput({0, 1});
  EXPECT_TRUE(t.stick->isPressed());
  EXPECT_EQ(t.stick->direction(), (Vec2{0, 1}));
  // Scaled like a finger's offset: (3, 4) has length 5 and becomes (0.6, 0.8).
  t.stick->setExternalInput({3, 4});  // still pressed: no second press event
  EXPECT_NEAR(t.stick->horizontal(), .6f, 1e-5f);
  EXPECT_NEAR(t.stick->vertical(), .8f, 1e-5f);
  t.down({200, 200});  // a finger does not take over while it is set
  t.move({400, 200});
  EXPECT_NEAR(t.stick->horizontal(), .6f, 1e-5f);
  // Lifting the finger does not release the stick, because the input from code still holds it. The
  // release event comes only with the clearing below.
  t.up();
  EXPECT_TRUE(t.stick->isPressed());
  t.stick->clearExternalInput();
  EXPECT_FALSE(t.stick->isPressed());
  EXPECT_EQ(t.stick->direction(), (Vec2{0, 0}));
  EXPECT_EQ(t.events, (std::vector<std::string>{"pressed", "released"}));
  EXPECT_THROW(t.stick->setExternalInput({std::nanf(""), 0}), std::invalid_argument);
}

TEST(FloatingJoystick, SwitchedOffWhilePressedItIsReleased) {
  JoystickWorld t;
  t.down({300, 300});
  // The release happens at once, without a frame in between, so whoever listens is not left with a
  // stick that seems held.
  t.stick->gameObject().setActive(false);
  EXPECT_FALSE(t.stick->isPressed());
  EXPECT_EQ(t.events, (std::vector<std::string>{"pressed", "released"}));
  t.up();  // the lifted finger releases nothing twice
  EXPECT_EQ(t.events.size(), 2u);
}

TEST(FloatingJoystick, SmallDeflectionsInsideTheDeadZoneReadAsRest) {
  JoystickWorld t;
  // The dead zone is a fraction of the radius: 0.2 of 100 is 20 pixels, so 15 reads as rest.
  // Beyond it the deflection is not rescaled: 30 pixels give 0.3, not a value counted from the
  // edge of the zone.
  t.stick->setDeadZone(.2f);
  t.down({300, 300});
  t.move({315, 300});
  EXPECT_EQ(t.stick->direction(), (Vec2{0, 0}));
  t.move({330, 300});
  EXPECT_NEAR(t.stick->horizontal(), .3f, 1e-5f);
  EXPECT_THROW(t.stick->setRadius(0), std::invalid_argument);
}

}  // namespace
}  // namespace soak
