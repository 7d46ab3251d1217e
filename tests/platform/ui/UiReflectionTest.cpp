/*
 * Reads, writes and calls interface components by name through a type registry, with every value
 * wrapped in a Value. The fixture fills its own registry for each test; the button test uses the
 * global one instead and adds a small component there as a target. Fields are set by name and read
 * back, operations are called by name, and a button press runs the bindings stored in its onClick
 * field. Failures come back as a Status whose message is compared word for word.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "UiTestWorld.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FloatingJoystick.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiTypes.h"

namespace soak {
namespace {

using test::UiTestWorld;

// Values are compared through their description, so one check works for numbers, vectors,
// references and lists alike.
std::string text(const Value& v) { return describe(v); }

Value ref(Object& o) {
  return Value::ofRef(Ref<Object>(&o));
}

// The order of the four items is the format that onClick reads: target, component type, operation,
// argument. A null target stands for the button's own object.
Value binding(Value target, const char* component, const char* operation, Value argument) {
  return Value::ofList(
      {std::move(target), Value::of(component), Value::of(operation), std::move(argument)});
}

// What a button press calls in the tests: counts and adds by name.
class Tally : public Component {
  SOAK_COMPONENT(Tally)
  int total = 0;
  int bumps = 0;
  void Add(int n) { total += n; }
  void Bump() { ++bumps; }
  // Lists what the registry can reach by name. The two operations can be named in a binding only
  // because they are added here.
  static void reflect(TypeBuilder<Tally>& t) {
    t.field("total", &Tally::total).op("Add", &Tally::Add).op("Bump", &Tally::Bump);
  }
};

class UiReflection : public ::testing::Test {
 protected:
  // Runs before each test on a new fixture, so registrations in this registry don't carry over
  // between tests.
  void SetUp() override { registerUiTypes(types); }

  Value get(const Component& c, const std::string& field) {
    Value v;
    Status s = types.get(c, field, v);
    // Reports the failure but goes on, because a function that returns a value can't use the
    // ASSERT form. The caller then gets a default Value.
    EXPECT_TRUE(s) << s.message;
    return v;
  }

  TypeRegistry types;
  UiTestWorld t;
};

TEST_F(UiReflection, EveryComponentIsRegistered) {
  const std::vector<std::string> expected{"Button",           "Canvas",   "CanvasGroup",
                                          "FloatingJoystick", "Image",    "RectTransform",
                                          "TextInput",        "TextLabel"};
  // Compares the whole list in order, so a newly registered type fails this test until its name is
  // added in alphabetical place.
  ASSERT_EQ(types.names(), expected);
}

TEST_F(UiReflection, FieldsRoundTripByName) {
  GameObject& panel = t.element("Panel", *t.canvas, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0});
  GameObject& knob = t.world.createObject("Knob", &panel);
  auto& rect = *RectTransform::of(panel);
  auto& canvas = *t.canvas->getComponent<Canvas>();
  auto& image = panel.addComponent<Image>();
  auto& label = t.world.createObject("Label", &panel).addComponent<TextLabel>();
  auto& button = t.button("Play", panel, {0, 0}, 100, nullptr);
  auto& input = t.world.createObject("Name", &panel).addComponent<TextInput>();
  auto& group = panel.addComponent<CanvasGroup>();
  auto& stick = t.world.createObject("Stick", &panel).addComponent<FloatingJoystick>();
  struct Case {
    Component* c;
    const char* field;
    Value value;
  };
  // The cases run from top to bottom on shared objects, so earlier values still hold for later
  // ones. The limit of 12 is in force when the seven letters of "Bubbles" are set, and the button
  // stays not interactable after the loop.
  const Case cases[] = {
      {&rect, "anchorMin", Value::of(Vec2(0.1f, 0.2f))},
      {&rect, "anchorMax", Value::of(Vec2(0.9f, 0.8f))},
      {&rect, "pivot", Value::of(Vec2(0, 1))},
      {&rect, "sizeDelta", Value::of(Vec2(-40, 30))},
      {&rect, "anchoredPosition", Value::of(Vec2(12, -8))},
      {&canvas, "sortOrder", Value::of(5)},
      {&canvas, "referenceResolution", Value::of(Vec2(720, 1280))},
      {&canvas, "matchWidthOrHeight", Value::of(1.0f)},
      {&image, "sprite", Value::of("gem")},
      {&image, "color", Value::of(Color{1, 0, 0, 0.5f})},
      {&image, "type", Value::of(1)},
      {&image, "fillAmount", Value::of(0.25f)},
      {&image, "fillMethod", Value::of(2)},
      {&image, "raycastTarget", Value::of(false)},
      {&label, "text", Value::of("LEVEL 12")},
      {&label, "fontSize", Value::of(64.0f)},
      {&label, "alignment", Value::of(8)},
      {&button, "interactable", Value::of(false)},
      {&input, "characterLimit", Value::of(12)},
      {&input, "text", Value::of("Bubbles")},
      {&input, "placeholder", Value::of("Your name")},
      {&group, "alpha", Value::of(0.5f)},
      {&group, "blocksRaycasts", Value::of(false)},
      {&stick, "base", ref(panel)},
      {&stick, "handle", ref(knob)},
      {&stick, "radius", Value::of(150.0f)},
      {&stick, "deadZone", Value::of(0.1f)},
  };
  for (const Case& k : cases) {
    Status s = types.set(*k.c, k.field, k.value);
    // Stops at the first refused field, since reading it back would only show the old value.
    ASSERT_TRUE(s) << k.field << ": " << s.message;
    EXPECT_EQ(text(get(*k.c, k.field)), text(k.value)) << k.c->typeName() << "." << k.field;
  }
  // The loop only shows that numbers come back unchanged. These checks read the components
  // directly, to prove that 2 and 8 reach the right enum values and that the reference points to
  // the knob.
  EXPECT_EQ(image.fillMethod(), Image::FillMethod::Radial);
  EXPECT_EQ(label.alignment(), TextLabel::Alignment::BottomRight);
  EXPECT_EQ(stick.handle.get(), &knob);
  // Follows from the loop having set interactable to false.
  EXPECT_EQ(text(get(button, "canPress")), "false");
}

TEST_F(UiReflection, APressedButtonCallsItsBindingsOnTheirTargets) {
  // The global registry outlives this test, so what is added to it stays for later tests in the
  // same process.
  TypeRegistry& global = TypeRegistry::global();
  registerUiTypes(global);
  global.add<Tally>();
  // Clears an invoker that other code may have set. The presses below show that bindings still run
  // without a custom one.
  Button::setBindingInvoker(nullptr);
  GameObject& controller = t.world.createObject("GameController");
  auto& tally = controller.addComponent<Tally>();
  auto& button = t.button("Start", *t.canvas, {0, 0}, 100, nullptr);
  // The same component type sits on both the controller and the button, so the totals show which
  // object each binding reached.
  auto& own = button.gameObject().addComponent<Tally>();
  // The first binding names its target and passes its number as a string. The second has neither a
  // target nor a component type, so Bump has to be found on the button's own object.
  const Value list = Value::ofList({binding(ref(controller), "Tally", "Add", Value::of("3")),
                                    binding(Value::null(), "", "Bump", Value::null())});
  ASSERT_TRUE(global.set(button, "onClick", list));
  ASSERT_EQ(button.onClick.bindings().size(), 2u);
  EXPECT_EQ(text(get(button, "onClick")), text(list));
  Value r;
  ASSERT_TRUE(global.call(button, "Press", {}, r));
  // Press returns whether the press was accepted, which is how the refused one further down is
  // told apart.
  EXPECT_EQ(text(r), "true");
  EXPECT_EQ(tally.total, 3);  // the argument is read as the int the operation takes
  EXPECT_EQ(own.bumps, 1);    // no target: the button's own object
  // A button that cannot be pressed calls nothing.
  ASSERT_TRUE(global.set(button, "interactable", Value::of(false)));
  // The call itself still succeeds. Only its result says that nothing was pressed.
  ASSERT_TRUE(global.call(button, "Press", {}, r));
  EXPECT_EQ(text(r), "false");
  EXPECT_EQ(tally.total, 3);
}

TEST_F(UiReflection, OperationsRunByName) {
  GameObject& g = t.element("Name", *t.canvas, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {600, 100});
  auto& input = g.addComponent<TextInput>();
  std::vector<std::string> changes, ends;
  input.onValueChanged.addListener([&](const std::string& s) { changes.push_back(s); });
  input.onEndEdit.addListener([&](const std::string& s) { ends.push_back(s); });
  Value r;
  // Focus comes first because EndEdit reports nothing for a field without focus.
  ASSERT_TRUE(types.call(input, "Focus", {}, r));
  EXPECT_EQ(text(get(input, "isFocused")), "true");
  ASSERT_TRUE(types.call(input, "Type", {Value::of("Bob")}, r));
  ASSERT_TRUE(types.call(input, "Backspace", {}, r));
  ASSERT_TRUE(types.call(input, "EndEdit", {}, r));
  // Type adds its whole string as one change, so three letters give one event.
  EXPECT_EQ(changes, (std::vector<std::string>{"Bob", "Bo"}));
  EXPECT_EQ(ends, std::vector<std::string>{"Bo"});

  GameObject& area = t.element("Stick", *t.canvas, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0});
  auto& stick = area.addComponent<FloatingJoystick>();
  // External input stands in for a finger: the stick counts as pressed and takes the given
  // direction until it is cleared.
  ASSERT_TRUE(types.call(stick, "SetExternalInput", {Value::of(Vec2(0, -1))}, r));
  EXPECT_EQ(text(get(stick, "direction")), "(0,-1)");
  EXPECT_EQ(text(get(stick, "isPressed")), "true");
  ASSERT_TRUE(types.call(stick, "ClearExternalInput", {}, r));
  EXPECT_EQ(text(get(stick, "isPressed")), "false");

  auto& rect = *RectTransform::of(g);
  // The anchors are a single point, so the size asked for can be read back directly.
  ASSERT_TRUE(types.call(rect, "SetSize", {Value::of(Vec2(300, 50))}, r));
  EXPECT_EQ(text(get(rect, "size")), "(300,50)");
}

TEST_F(UiReflection, BadValuesAreRefusedWithTheirReason) {
  auto& image = t.canvas->addComponent<Image>();
  auto& label = t.world.createObject("Label", t.canvas).addComponent<TextLabel>();
  auto& input = t.world.createObject("Name", t.canvas).addComponent<TextInput>();
  auto& stick = t.world.createObject("Stick", t.canvas).addComponent<FloatingJoystick>();
  auto& button = t.button("Play", *t.canvas, {0, 0}, 100, nullptr);
  struct Case {
    Component* c;
    const char* field;
    Value value;
    const char* message;
  };
  // The registry puts "Type.field: " before the reason. When the component's own setter refuses,
  // its exception text follows unchanged, so the type name appears twice, as for a character limit
  // of -1. List items are counted from 0 in these messages.
  const Case cases[] = {
      {&image, "fillAmount", Value::of("full"), "Image.fillAmount: expected a number"},
      {&image, "fillMethod", Value::of(-1),
       "Image.fillMethod: expected 0..2 (0 Horizontal, 1 Vertical, 2 Radial), got -1"},
      {&label, "fontSize", Value::of(0.0f),
       "TextLabel.fontSize: TextLabel: font size must be positive"},
      {&input, "characterLimit", Value::of(-1),
       "TextInput.characterLimit: TextInput: character limit must not be negative"},
      {&stick, "radius", Value::of(0.0f),
       "FloatingJoystick.radius: FloatingJoystick: radius must be positive"},
      {&stick, "handle", Value::of(1), "FloatingJoystick.handle: expected an object reference"},
      {&button, "onClick", Value::ofList({Value::of("Start")}),
       "Button.onClick: item 0: expected a binding [target, component, operation, argument]"},
      {&button, "onClick", Value::ofList({binding(Value::null(), "Tally", "", Value::null())}),
       "Button.onClick: item 0: a binding needs a component type and an operation name"},
      {&button, "canPress", Value::of(true), "Button.canPress is private (read only)"},
  };
  for (const Case& k : cases) EXPECT_EQ(types.set(*k.c, k.field, k.value).message, k.message);
  // Both onClick lists were refused, and neither left a partial binding behind.
  EXPECT_TRUE(button.onClick.bindings().empty());
  Value r;
  // Arguments are counted from 1, unlike list items.
  EXPECT_EQ(types.call(input, "Type", {Value::of(3)}, r).message,
            "TextInput.Type: argument 1: expected a string");
}

}  // namespace
}  // namespace soak
