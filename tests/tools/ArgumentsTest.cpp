// Reading a notched phone's insets from the command line.

#include <gtest/gtest.h>

#include "tools/Arguments.h"

namespace soak::tools {
namespace {

TEST(Arguments, InsetsLeaveTheSafeAreaFromTheBottomLeft) {
  struct Case {
    const char* text;
    bool ok;
    Rect safe;
  };
  const Case cases[] = {
      {"0,0,0,0", true, {0, 0, 1170, 2532}},
      {"141,0,102,0", true, {0, 102, 1170, 2289}},  // a notch above, a home bar below
      {"0,141,63,141", true, {141, 63, 888, 2469}},  // turned: the notch at a side
      {"2431,0,100,0", true, {0, 100, 1170, 1}},     // one row of pixels is still a screen
      {"2432,0,100,0", false, {}},                   // nothing left
      {"0,600,0,570", false, {}},
      {"141,0,102", false, {}},  // three numbers
      {"141,0,102,0,5", false, {}},
      {"141,0,-1,0", false, {}},
      {"141,0,1.5,0", false, {}},
      {"141,,102,0", false, {}},
      {"", false, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    Rect safe{-1, -1, -1, -1};
    EXPECT_EQ(parseInsets(k.text, 1170, 2532, safe), k.ok);
    if (k.ok) {
      EXPECT_EQ(safe, k.safe);
    } else {
      EXPECT_EQ(safe, (Rect{-1, -1, -1, -1})) << "a refused text leaves the rectangle alone";
    }
  }
}

}  // namespace
}  // namespace soak::tools
