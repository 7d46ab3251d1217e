#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/AnimatorLibrary.h"

namespace soak {
namespace {

std::shared_ptr<AnimatorController> controller(const std::string& name, const std::string& state) {
  auto c = std::make_shared<AnimatorController>(name);
  c->addState(state, std::make_shared<AnimationClip>(state, 1.0f, true));
  return c;
}

std::string firstState(const AnimatorLibrary& library, std::string_view name) {
  auto c = library.findController(name);
  return c ? c->states().front().name : "";
}

// Deferred registrations run once, in the order given, before the first look-up, count or
// add: the library then holds what registering them at once would have left in it.
TEST(AnimatorLibraryTest, DeferredRegistrationsRunAsIfMadeAtOnce) {
  AnimatorLibrary library;
  std::vector<std::string> ran;
  library.addDeferred([&](AnimatorLibrary& l) {
    ran.push_back("first");
    l.addController(controller("People", "Walk"));
    l.addClip(std::make_shared<AnimationClip>("Wave", 1.0f, false));
  });
  library.addDeferred([&](AnimatorLibrary& l) {
    ran.push_back("second");
    l.addController(controller("People", "Run"));  // the later one wins, as at once
  });
  EXPECT_TRUE(ran.empty()) << "nothing is made until something is asked for";
  EXPECT_EQ(library.controllerCount(), 1u);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(firstState(library, "People"), "Run");
  EXPECT_NE(library.findClip("Wave"), nullptr);
  EXPECT_EQ(ran.size(), 2u) << "each runs once";

  // A controller added after a deferred one replaces it, whichever is asked for first.
  AnimatorLibrary later;
  later.addDeferred([](AnimatorLibrary& l) { l.addController(controller("Host", "Idle")); });
  later.addController(controller("Host", "Dance"));
  EXPECT_EQ(firstState(later, "Host"), "Dance");
}

}  // namespace
}  // namespace soak
