// The game drawn for real: the loading scene, a level mid-run and the course's gates,
// jumps and slides are shot under a virtual screen and their pictures checked region
// by region for the colours of what must be there (coarse checks, never pixel matches).

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {

struct Pixel {
  int r, g, b;
};

class Picture {
 public:
  explicit Picture(const std::string& file) { data_ = stbi_load(file.c_str(), &w_, &h_, &n_, 3); }
  ~Picture() { stbi_image_free(data_); }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  bool loaded() const { return data_ != nullptr; }
  int width() const { return w_; }
  int height() const { return h_; }
  Pixel at(int x, int y) const {
    const unsigned char* p = data_ + (static_cast<std::size_t>(y) * w_ + x) * 3;
    return {p[0], p[1], p[2]};
  }
  /// The share of pixels in a region (fractions of the picture, from the top left) that pass.
  double share(double x0, double y0, double x1, double y1,
               const std::function<bool(const Pixel&)>& test) const {
    int hits = 0, all = 0;
    for (int y = static_cast<int>(y0 * h_); y < static_cast<int>(y1 * h_); ++y)
      for (int x = static_cast<int>(x0 * w_); x < static_cast<int>(x1 * w_); ++x, ++all)
        hits += test(at(x, y));
    return all ? static_cast<double>(hits) / all : 0.0;
  }
  /// How many separate bands of lines of pixels (from the top) hold at least `least`
  /// passing pixels in a region: the lines of text written there.
  int bands(double x0, double y0, double x1, double y1, int least,
            const std::function<bool(const Pixel&)>& test) const {
    int count = 0;
    bool inBand = false;
    for (int y = static_cast<int>(y0 * h_); y < static_cast<int>(y1 * h_); ++y) {
      int hits = 0;
      for (int x = static_cast<int>(x0 * w_); x < static_cast<int>(x1 * w_); ++x)
        hits += test(at(x, y));
      const bool text = hits >= least;
      if (text && !inBand) ++count;
      inBand = text;
    }
    return count;
  }
  /// How many distinct coarse colours the picture has (a blank picture has one).
  int colours() const {
    std::vector<bool> seen(4096);
    int n = 0;
    for (int y = 0; y < h_; y += 3)
      for (int x = 0; x < w_; x += 3) {
        Pixel p = at(x, y);
        int key = (p.r >> 4) << 8 | (p.g >> 4) << 4 | (p.b >> 4);
        if (!seen[key]) ++n, seen[key] = true;
      }
    return n;
  }

 private:
  unsigned char* data_ = nullptr;
  int w_ = 0, h_ = 0, n_ = 0;
};

bool skyBlue(const Pixel& p) {
  return p.b > 200 && p.b > p.r + 40 && p.g > 120;
}
bool sea(const Pixel& p) {
  return p.g > 120 && p.b > 150 && p.r < 110;
}
bool nearWhite(const Pixel& p) {
  return p.r > 225 && p.g > 225 && p.b > 225;
}
bool darkNavy(const Pixel& p) {
  return p.r < 90 && p.g < 100 && p.b > 60 && p.b < 170;
}
bool roadLike(const Pixel& p) {  // a light, little-coloured surface
  return p.r > 150 && p.g > 150 && p.b > 120 && std::abs(p.r - p.b) < 70 &&
         std::abs(p.r - p.g) < 40;
}
bool wood(const Pixel& p) {
  return p.r > p.g + 15 && p.g > p.b + 10 && p.r > 60 && p.r < 220;
}
bool water(const Pixel& p) {
  return p.b > p.r + 40 && p.b > 150;
}
bool buttonBlue(const Pixel& p) {
  return p.b > 200 && p.r < 110 && p.g > 100 && p.g < 180;
}

bool gatePanelBlue(const Pixel& p) {  // the road seen through the blue panel of a plus gate
  return p.b > p.r + 50 && p.b > 110 && p.r < 140 && p.g < p.b;
}
bool rampOrange(const Pixel& p) {
  return p.r > 200 && p.g > 120 && p.g < 200 && p.b < 90;
}
bool rampWhite(const Pixel& p) {
  return p.r > 220 && p.g > 220 && p.b > 220;
}
bool railBlue(const Pixel& p) {
  return p.b > 200 && p.r < 90 && p.g > 120;
}
bool railYellow(const Pixel& p) {
  return p.r > 210 && p.g > 170 && p.b < 110;
}

class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
      GTEST_SKIP() << "xvfb-run is not installed (Debian's xvfb): no screen to draw on";
  }
  /// Shoots a scene; returns the picture's file.
  std::string shoot(const std::string& name, const std::string& scene, const std::string& script,
                    const std::string& extra = "") {
    const std::string out = std::string(SOAK_SHOT_OUT) + "/" + name + ".png";
    // The GL driver keeps allocations past the end of the program: not leaks of the game's.
    std::string cmd = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 640x480x24' '" +
                      std::string(SOAK_SOAKAWAY) + "' shot --scene '" + scene + "' --out '" + out +
                      "' --size 540x960" + extra;
    if (!script.empty()) cmd += " --script '" + std::string(SOAK_SHOT_DIR) + "/" + script + "'";
    cmd += " > '" + out + ".log' 2>&1";
    const int rc = std::system(cmd.c_str());
    EXPECT_EQ(rc, 0) << cmd << " (see " << out << ".log)";
    return out;
  }
};

TEST_F(ScreenshotTest, TheLoadingSceneShowsItsSplashTitleAndBar) {
  Picture pic(shoot("loading", "Controller Level", ""));
  ASSERT_TRUE(pic.loaded());
  ASSERT_EQ(pic.width(), 540);
  EXPECT_GT(pic.colours(), 20);  // not blank
  EXPECT_GT(pic.share(0, 0, 1, 0.25, skyBlue), 0.8) << "sky at the top";
  EXPECT_GT(pic.share(0, 0.8, 1, 1, sea), 0.8) << "sea at the bottom";
  EXPECT_GT(pic.share(0.15, 0.3, 0.85, 0.4, nearWhite), 0.05) << "the title's letters";
  EXPECT_GT(pic.share(0.2, 0.72, 0.8, 0.78, darkNavy), 0.3) << "the loading bar";
}

TEST_F(ScreenshotTest, ALevelMidRunShowsTheRoadTheTubAndTheHud) {
  Picture pic(shoot("level_run", "Level 1", "level_run.sim"));
  ASSERT_TRUE(pic.loaded());
  EXPECT_GT(pic.colours(), 40);
  // The road fills the lower middle of the picture, under and around the tub.
  EXPECT_GT(pic.share(0.3, 0.82, 0.7, 0.95, roadLike), 0.7) << "the road below the tub";
  EXPECT_GT(pic.share(0.35, 0.2, 0.65, 0.4, roadLike), 0.5) << "the road ahead";
  // The tub: its wooden shell and its water a little below the middle.
  EXPECT_GT(pic.share(0.25, 0.52, 0.75, 0.76, wood), 0.1) << "the tub's shell";
  EXPECT_GT(pic.share(0.25, 0.52, 0.75, 0.76, water), 0.1) << "the tub's water";
  // The HUD along the top: the pause button, and the level bar under it.
  EXPECT_GT(pic.share(0.1, 0.01, 0.28, 0.09, buttonBlue), 0.15) << "the pause button";
  EXPECT_GT(pic.share(0.25, 0.1, 0.75, 0.125, darkNavy), 0.3) << "the level bar";
}

TEST_F(ScreenshotTest, OnANotchedPhoneTheGearSitsUnderTheNotch) {
  // 60 pixels of notch above and 40 of home bar below, on the 960-pixel-tall picture.
  auto gear = [](const Pixel& p) { return nearWhite(p) || buttonBlue(p); };
  Picture plain(shoot("start", "Level 1", "start.sim"));
  Picture notched(shoot("start_notched", "Level 1", "start.sim", " --insets 60,0,40,0"));
  ASSERT_TRUE(plain.loaded() && notched.loaded());
  EXPECT_GT(plain.share(0.02, 0.03, 0.12, 0.06, gear), 0.3) << "without a notch: at the top";
  EXPECT_LT(notched.share(0, 0, 0.15, 0.0625, gear), 0.02) << "nothing of it under the notch";
  EXPECT_GT(notched.share(0.02, 0.09, 0.12, 0.125, gear), 0.3) << "the gear, just below it";
}

TEST_F(ScreenshotTest, TheSettingsRowsAreSolidWithTheirWordsOnOneLine) {
  Picture pic(shoot("settings", "Level 1", "settings.sim"));
  ASSERT_TRUE(pic.loaded());
  struct Row {
    const char* what;
    double top, bottom;  // fractions of the picture's height
  };
  // The sound row, then the vibration row showing "VIBRATION OFF".
  for (const Row& row : {Row{"sound", 0.36, 0.445}, Row{"vibration", 0.475, 0.555}}) {
    SCOPED_TRACE(row.what);
    // Solid: the road does not show through the row around its words.
    EXPECT_GT(pic.share(0.32, row.top, 0.84, row.bottom, darkNavy), 0.6) << "a solid dark row";
    // White words on it, in one line.
    EXPECT_GT(pic.share(0.35, row.top, 0.8, row.bottom, nearWhite), 0.04) << "the caption";
    EXPECT_EQ(pic.bands(0.35, row.top, 0.84, row.bottom, 3, nearWhite), 1) << "one line of words";
  }
  EXPECT_GT(pic.share(0.36, 0.72, 0.64, 0.78, nearWhite), 0.04) << "the back button's word";
}

TEST_F(ScreenshotTest, TheCourseShowsAGateAJumpAndASlide) {
  {
    // Level 1 a little before the plus gate on the left: its see-through blue panel and its
    // white number stand across the road ahead of the tub.
    Picture pic(shoot("course_gate", "Level 1", "course_gate.sim"));
    ASSERT_TRUE(pic.loaded());
    EXPECT_GT(pic.share(0.22, 0.2, 0.72, 0.36, gatePanelBlue), 0.4) << "the gate's panel";
    EXPECT_GT(pic.share(0.33, 0.22, 0.6, 0.32, nearWhite), 0.1) << "the gate's number";
    EXPECT_GT(pic.share(0.25, 0.52, 0.75, 0.76, wood), 0.1) << "the tub under it";
  }
  {
    // Level 4 just after the tub has left the ramp: the orange and white stripes of the ramp
    // fill the bottom, the tub rides above them.
    Picture pic(shoot("course_jump", "Level 4", "course_jump.sim"));
    ASSERT_TRUE(pic.loaded());
    EXPECT_GT(pic.share(0.2, 0.75, 0.8, 0.8, rampOrange), 0.5) << "the ramp's orange stripe";
    EXPECT_GT(pic.share(0.2, 0.83, 0.8, 0.88, rampWhite), 0.5) << "the ramp's white stripe";
    EXPECT_GT(pic.share(0.25, 0.45, 0.75, 0.65, water), 0.1) << "the tub in the air";
  }
  {
    // Level 5 on the slide: the rail runs overhead down the middle of the road, blue with a
    // yellow top, and the tub hangs under it.
    Picture pic(shoot("course_slide", "Level 5", "course_slide.sim"));
    ASSERT_TRUE(pic.loaded());
    EXPECT_GT(pic.share(0.43, 0.7, 0.57, 1.0, railYellow), 0.4) << "the rail's yellow top";
    EXPECT_GT(pic.share(0.4, 0.7, 0.6, 1.0, railBlue), 0.1) << "the rail's blue sides";
    EXPECT_GT(pic.share(0.3, 0.4, 0.7, 0.52, water), 0.05) << "the hanging tub";
  }
}

bool chequerBlack(const Pixel& p) {
  return p.r < 70 && p.g < 70 && p.b < 80;
}
bool bannerGold(const Pixel& p) {  // the arch's own colour, which must not show in its band
  return p.r > 170 && p.g > 130 && p.b < 90 && p.r > p.b + 100;
}
bool kerbRed(const Pixel& p) {
  return p.r > 190 && p.g < 110 && p.b < 120;
}
bool sand(const Pixel& p) {
  return p.r > 200 && p.g > 170 && p.b > 100 && p.b < 190 && p.r > p.b + 40;
}
bool grass(const Pixel& p) {
  return p.g > 150 && p.g > p.r + 30 && p.g > p.b + 40;
}
bool seaWater(const Pixel& p) {  // the sea, told from a swimsuit's blue by its green
  return sea(p) && p.g > 170;
}

TEST_F(ScreenshotTest, TheBonusBannerShowsItsWordBelowTheLevelBarAndItsBandSolid) {
  Picture pic(shoot("bonus_banner", "Level 1", "bonus_banner.sim"));
  ASSERT_TRUE(pic.loaded());
  // The board with the word, under the level bar and wholly on the screen.
  int boardTop = -1, boardLeft = pic.width(), boardRight = -1;
  for (int y = static_cast<int>(pic.height() * 0.13); y < pic.height() * 0.45; ++y)
    for (int x = 0; x < pic.width(); ++x)
      if (darkNavy(pic.at(x, y)) &&
          pic.share(static_cast<double>(x) / pic.width(), static_cast<double>(y) / pic.height(),
                    (x + 8.0) / pic.width(), (y + 1.0) / pic.height(), darkNavy) > 0.99) {
        if (boardTop < 0) boardTop = y;
        boardLeft = std::min(boardLeft, x);
        boardRight = std::max(boardRight, x + 8);
      }
  ASSERT_GE(boardTop, 0) << "the board";
  EXPECT_GT(boardLeft, pic.width() * 0.1) << "the board's left end on the screen";
  EXPECT_LT(boardRight, pic.width() * 0.9) << "the board's right end on the screen";
  // The chequered band above it: rows of black squares, and none of the arch's gold between
  // them.
  int bandRows = 0, goldInBand = 0, checked = 0;
  for (int y = 0; y < boardTop; ++y) {
    const double row = static_cast<double>(y) / pic.height();
    const double next = static_cast<double>(y + 1) / pic.height();
    if (pic.share(0.1, row, 0.9, next, chequerBlack) < 0.2) continue;
    ++bandRows;
    for (int x = static_cast<int>(pic.width() * 0.1); x < pic.width() * 0.9; ++x, ++checked)
      goldInBand += bannerGold(pic.at(x, y));
  }
  EXPECT_GT(bandRows, 8) << "the chequered band";
  EXPECT_LT(goldInBand, checked / 100 + 1) << "gold showing through the band";
  const double top = static_cast<double>(boardTop) / pic.height();
  EXPECT_GT(pic.share(0.35, top, 0.65, top + 0.06, nearWhite), 0.12) << "the word";
  EXPECT_EQ(pic.bands(0.35, top, 0.65, top + 0.1, 20, nearWhite), 1) << "the word in one line";
}

TEST_F(ScreenshotTest, ABendIsOneRoadWithoutCracksBetweenBeaches) {
  Picture pic(shoot("bend", "Level 2", "bend.sim"));
  ASSERT_TRUE(pic.loaded());
  // Across the road, kerb to kerb, no sea shows through: nothing but road, kerb and people.
  int rows = 0, cracks = 0;
  for (int y = static_cast<int>(pic.height() * 0.16); y < pic.height() * 0.36; ++y) {
    int left = -1, right = -1;
    for (int x = 0; x < pic.width(); ++x)
      if (kerbRed(pic.at(x, y))) {
        if (left < 0) left = x;
        right = x;
      }
    if (left < 0 || right - left < pic.width() / 4) continue;
    ++rows;
    for (int x = left; x <= right; ++x) cracks += seaWater(pic.at(x, y));
  }
  EXPECT_GT(rows, 30) << "rows with both kerbs in sight";
  EXPECT_EQ(cracks, 0) << "sea between the kerbs";
  // The beaches along both sides, grass by the kerb and sand beyond, and the sea past them.
  EXPECT_GT(pic.share(0.0, 0.17, 0.2, 0.23, sand), 0.3) << "the left beach's sand";
  EXPECT_GT(pic.share(0.0, 0.27, 0.1, 0.33, grass), 0.3) << "the left beach's grass";
  EXPECT_GT(pic.share(0.9, 0.1, 1.0, 0.2, grass) + pic.share(0.9, 0.1, 1.0, 0.2, sand), 0.3)
      << "the right beach";
  EXPECT_GT(pic.share(0.0, 0.1, 0.15, 0.14, sea), 0.5) << "the sea past the beach";
}

}  // namespace
