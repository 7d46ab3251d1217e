/*
 * Checks what happens when a button is pressed from code: whether it accepts the press, what then
 * runs, and how canvas groups above it affect it. A successful press runs the listeners, then the
 * bindings, and makes the button the selected object; a refused one changes nothing. Bindings name
 * a component and an operation and are carried out by an invoker shared by all buttons, so the
 * fixture resets it after each test. Interactability and alpha both depend on the enabled groups
 * among an element's ancestors.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestWorld.h"
#include "platform/core/Log.h"
#include "platform/ui/CanvasGroup.h"

namespace soak {
namespace {

using test::UiTestWorld;

class ButtonPress : public ::testing::Test {
 protected:
  // The invoker is static and the tests install lambdas that refer to their own local variables.
  // Left in place, it would reach into a finished test from the next one.
  void TearDown() override { Button::setBindingInvoker(nullptr); }
  UiTestWorld t;
};

TEST_F(ButtonPress, RunsListenersOnceAndBecomesSelected) {
  int clicks = 0;
  Button& b = t.button("play", *t.canvas, {0, 0}, 100, &clicks);
  EXPECT_TRUE(b.press());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(t.ui().selected(), &b.gameObject());
}

TEST_F(ButtonPress, DoesNothingWhenItCannotBePressed) {
  struct Case {
    const char* name;
    // A plain function pointer, so the cases can only use what they are handed: the button and the
    // panel that is its parent.
    void (*spoil)(Button&, GameObject& panel);
  };
  const Case cases[] = {
      {"not interactable", [](Button& b, GameObject&) { b.setInteractable(false); }},
      {"inactive", [](Button& b, GameObject&) { b.gameObject().setActive(false); }},
      {"parent inactive", [](Button&, GameObject& p) { p.setActive(false); }},
      {"disabled", [](Button& b, GameObject&) { b.setEnabled(false); }},
      {"under a group that is not interactable",
       [](Button&, GameObject& p) { p.addComponent<CanvasGroup>().setInteractable(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case spoils its objects for good, so it gets a world of its own.
    UiTestWorld w;
    GameObject& panel = w.element("panel", *w.canvas, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0});
    int clicks = 0;
    Button& b = w.button("b", panel, {0, 0}, 100, &clicks);
    c.spoil(b, panel);
    EXPECT_FALSE(b.canPress());
    EXPECT_FALSE(b.press());
    EXPECT_EQ(clicks, 0);
    // A refused press must not move the selection either.
    EXPECT_EQ(w.ui().selected(), nullptr);
  }
}

TEST_F(ButtonPress, AGroupThatIsSwitchedOffDoesNotCount) {
  GameObject& panel = t.element("panel", *t.canvas, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0});
  auto& group = panel.addComponent<CanvasGroup>();
  group.setInteractable(false);
  // The group still says "not interactable", but a disabled group has no say, so the press goes
  // through.
  group.setEnabled(false);
  int clicks = 0;
  EXPECT_TRUE(t.button("b", panel, {0, 0}, 100, &clicks).press());
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonPress, BindingsRunAfterListenersOnTheirTargets) {
  GameObject& controller = t.world.createObject("GameController");
  std::vector<std::string> calls;
  // Records each call as text, which lets one comparison check order, target and argument
  // together.
  Button::setBindingInvoker([&](GameObject& target, const UiBinding& b) {
    calls.push_back(target.name() + ":" + b.component + "." + b.operation + "(" +
                    b.argument.value_or("") + ")");
  });
  Button& b = t.button("start", *t.canvas, {0, 0}, 100, nullptr);
  b.onClick.addListener([&] { calls.push_back("listener"); });
  b.onClick.addBinding({Ref<GameObject>(controller), "ButtonHandler", "StartGame", std::nullopt});
  // An empty reference stands for the button's own object, hence "start" in the expected text. The
  // missing argument of the binding before it shows as empty brackets.
  b.onClick.addBinding({Ref<GameObject>(), "Panel", "Open", std::string("2")});
  b.press();
  EXPECT_EQ(calls, (std::vector<std::string>{"listener", "GameController:ButtonHandler.StartGame()",
                                             "start:Panel.Open(2)"}));
}

TEST_F(ButtonPress, BindingsWithoutAnInvokerOrATargetAreReported) {
  GameObject& gone = t.world.createObject("gone");
  Button& b = t.button("b", *t.canvas, {0, 0}, 100, nullptr);
  b.onClick.addBinding({Ref<GameObject>(), "Panel", "Open", std::nullopt});
  // Throws away earlier log lines, so that the count below covers this press alone.
  log::drain();
  b.press();
  auto lines = log::drain();
  ASSERT_EQ(lines.size(), 1u);
  // Without an invoker bindings go to the type registry, which knows no such operation.
  EXPECT_NE(lines[0].find("Panel has no operation Open"), std::string::npos) << lines[0];

  int invoked = 0;
  Button::setBindingInvoker([&](GameObject&, const UiBinding&) { ++invoked; });
  // Removes the first binding, which would otherwise reach the new invoker and raise the count.
  b.onClick.bindings().clear();
  b.onClick.addBinding({Ref<GameObject>(gone), "Thing", "Do", std::nullopt});
  t.world.destroy(gone);
  // The frame lets the destruction take effect. The binding had a target once, so it must be
  // reported and not fall back to the button's own object as an empty reference does.
  t.frame();
  b.press();
  lines = log::drain();
  EXPECT_EQ(invoked, 0);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("no longer exists"), std::string::npos) << lines[0];
}

TEST_F(ButtonPress, ListenersAddedDuringAClickWaitForTheNextOne) {
  Button& b = t.button("b", *t.canvas, {0, 0}, 100, nullptr);
  int late = 0;
  // Every press adds one more listener. The second press runs the one added by the first, while
  // the one it adds itself waits, so the count is 1 and not 2.
  b.onClick.addListener([&] { b.onClick.addListener([&] { ++late; }); });
  b.press();
  EXPECT_EQ(late, 0);
  b.press();
  EXPECT_EQ(late, 1);
}

// Alphas multiply along the way up: 0.5 * 0.4 = 0.2 at the leaf. An element's own group counts
// too, a disabled one drops out, and without groups the result is 1.
TEST(CanvasGroup, EffectiveAlphaIsTheProductOfEnabledGroupsAbove) {
  UiTestWorld t;
  GameObject& outer = t.element("outer", *t.canvas, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0});
  GameObject& inner = t.element("inner", outer, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0});
  GameObject& leaf = t.element("leaf", inner, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0});
  EXPECT_EQ(CanvasGroup::effectiveAlpha(leaf), 1);
  outer.addComponent<CanvasGroup>().setAlpha(.5f);
  auto& mid = inner.addComponent<CanvasGroup>();
  mid.setAlpha(.4f);
  EXPECT_FLOAT_EQ(CanvasGroup::effectiveAlpha(leaf), .2f);
  EXPECT_FLOAT_EQ(CanvasGroup::effectiveAlpha(outer), .5f);
  mid.setEnabled(false);
  EXPECT_FLOAT_EQ(CanvasGroup::effectiveAlpha(leaf), .5f);
  // Values outside 0 to 1 are clamped, not rejected, even while the group is disabled.
  mid.setAlpha(7);
  EXPECT_EQ(mid.alpha(), 1);
  mid.setAlpha(-1);
  EXPECT_EQ(mid.alpha(), 0);
}

}  // namespace
}  // namespace soak
