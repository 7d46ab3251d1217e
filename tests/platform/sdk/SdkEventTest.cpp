/*
 * Covers the two parts that carry SDK callbacks: SdkEvent, which calls its handlers directly when
 * raised, and SdkEventQueue, which holds deliveries until pump is called. The tests append to a
 * string as handlers run, so one comparison checks both which ran and in what order. Most of the
 * cases concern changes made while handlers are running.
 */
#include "platform/sdk/SdkEvent.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/sdk/SdkEventQueue.h"

namespace soak {
namespace {

// "key7": built without operator+, which draws a false warning from GCC 12 at -O2.
std::string numbered(const char* prefix, long long n) {
  std::string s(prefix);
  s += std::to_string(n);
  return s;
}

TEST(SdkEvent, HandlersRunInOrderAndCanBeRemoved) {
  SdkEvent<const std::string&> event;
  std::string heard;
  const int a = event.add([&](const std::string& s) { heard += "a" + s; });
  event.add([&](const std::string& s) { heard += "b" + s; });
  event.raise("1");
  EXPECT_EQ(heard, "a1b1");
  EXPECT_TRUE(event.remove(a));
  EXPECT_FALSE(event.remove(a));
  event.raise("2");
  EXPECT_EQ(heard, "a1b1b2");
  EXPECT_EQ(event.size(), 1u);
}

TEST(SdkEvent, ChangesDuringARaisingTakeEffectSafely) {
  SdkEvent<int> event;
  std::string heard;
  int second = 0;
  // The lambda holds second by reference, because the id is not known until the next add returns.
  // It must be set before the event is raised.
  event.add([&](int n) {
    heard += numbered("a", n);
    event.remove(second);                                    // skipped at once
    event.add([&](int m) { heard += numbered("new", m); });  // from the next raising
  });
  second = event.add([&](int n) { heard += numbered("b", n); });
  event.raise(1);
  // The first handler removed the second before its turn, and the one it added was not yet called.
  EXPECT_EQ(heard, "a1");
  heard.clear();
  event.clear();
  event.raise(2);
  EXPECT_EQ(heard, "");
}

TEST(SdkEventQueue, DeliversOnlyWhatWasQueuedBeforeThePump) {
  SdkEventQueue queue;
  std::string heard;
  queue.post([&] {
    heard += "1";
    queue.post([&] { heard += "3"; });  // caused by a delivery: waits for the next pump
    EXPECT_EQ(queue.pump(), 0u) << "no delivery inside a delivery";
  });
  queue.post([&] { heard += "2"; });
  EXPECT_EQ(heard, "");
  EXPECT_EQ(queue.pump(), 2u);
  EXPECT_EQ(heard, "12");
  EXPECT_EQ(queue.pending(), 1u);
  queue.pump();
  EXPECT_EQ(heard, "123");
}

TEST(SdkEventQueue, AThrowingDeliveryKeepsTheRestQueued) {
  SdkEventQueue queue;
  std::string heard;
  queue.post([&] { heard += "1"; });
  queue.post([] { throw std::runtime_error("handler failed"); });
  queue.post([&] { heard += "3"; });
  EXPECT_THROW(queue.pump(), std::runtime_error);
  EXPECT_EQ(heard, "1");
  queue.post([&] { heard += "4"; });
  // The delivery that threw is gone and is not tried again; the two counted here are "3" and the
  // later "4".
  EXPECT_EQ(queue.pump(), 2u);
  EXPECT_EQ(heard, "134");
}

}  // namespace
}  // namespace soak
