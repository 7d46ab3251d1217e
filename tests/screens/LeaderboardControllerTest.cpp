// The simulated leaderboard: the climb from the stored rank, the rows around the
// player, the same person for the same rank, and the close button.
#include <gtest/gtest.h>

#include "ScreensTestWorld.h"
#include "flow/ProgressKeys.h"
#include "platform/core/Random.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "screens/LeaderboardController.h"

namespace soak::test {
namespace {

// More rows than a board shows in these tests (at most seven visible, for rank 5), so the
// controller has to hide the spare ones and shownRanks() has inactive rows to skip.
constexpr int kRows = 11;

// Holds one leaderboard that show() builds on first use and later calls reopen. The controller
// keeps its row positions in a static, which outlives a test's world, so it is reset both before
// and after the test; otherwise one board's positions would reach the next.
class LeaderboardTest : public ScreensTest {
 protected:
  LeaderboardTest() { LeaderboardController::opponentAreaPositions.reset(); }
  ~LeaderboardTest() override { LeaderboardController::opponentAreaPositions.reset(); }

  // The order of creation matters: rankOf(), nameOf() and flagOf() read the children by index,
  // with the flag at 0, the name at 1 and the rank at 2. The highlight comes last so that a player
  // row and an opponent row share those indices.
  GameObject& row(const std::string& name, GameObject& parent, bool highlight) {
    GameObject& r = world.createObject(name, &parent);
    r.addComponent<RectTransform>();
    world.createObject("Flag", &r).addComponent<Image>();
    label("Name", &r);
    label("Rank", &r);
    if (highlight) world.createObject("Highlight", &r).setActive(false);
    return r;
  }

  /// The board for a player at `rank`, shown once built.
  void show(int rank, const std::string& name = "") {
    // Rank and name are stored before the panel is activated, because the labels are expected to
    // be right as soon as show() returns, with no frame run in between.
    store().setInt(keys::PlayerRank, rank);
    store().setString(keys::PlayerName, name);
    if (!board) {
      panel = &world.createObject("Leaderboard");
      // Kept inactive while the controller is added and its references are set, so the board first
      // wakes with its rows, flags and button in place.
      panel->setActive(false);
      panel->addComponent<RectTransform>();
      GameObject& rows = world.createObject("Rows", panel);
      rows.addComponent<RectTransform>();
      for (int i = 0; i < kRows; ++i)
        opponents.push_back(&row("Row " + std::to_string(i + 1), rows, false));
      player = &row("Player", rows, true);
      close = &world.createObject("Close", panel);
      close->setActive(false);
      board = &panel->addComponent<LeaderboardController>();
      set(*board, "playerArea", Ref<GameObject>(player));
      set(*board, "peopleArea", Ref<GameObject>(&rows));
      set(*board, "closeButton", Ref<GameObject>(close));
      std::vector<Ref<GameObject>> list(opponents.begin(), opponents.end());
      set(*board, "opponentAreas", list);
      set(*board, "flags", std::vector<std::string>{"FlagA", "FlagB", "FlagC", "FlagD"});
    }
    panel->setActive(true);
  }
  // Must come between two show() calls: activating a panel that is already active would not open
  // it again. The close button is hidden by hand so that the next round can see it appear.
  void hide() {
    panel->setActive(false);
    close->setActive(false);
  }
  static std::string rankOf(const GameObject& r) { return textOf(*r.child(2)); }
  static std::string nameOf(const GameObject& r) { return textOf(*r.child(1)); }
  static std::string flagOf(const GameObject& r) {
    return r.child(0)->getComponent<Image>()->sprite();
  }
  /// The visible opponent rows' rank labels, in row order.
  std::vector<std::string> shownRanks() {
    std::vector<std::string> out;
    for (GameObject* r : opponents)
      if (r->activeSelf()) out.push_back(rankOf(*r));
    return out;
  }
  /// The visible row that shows `rank`, or null.
  GameObject* rowShowing(int rank) {
    for (GameObject* r : opponents)
      if (r->activeSelf() && rankOf(*r) == "#" + std::to_string(rank)) return r;
    return nullptr;
  }

  GameObject* panel = nullptr;
  GameObject* player = nullptr;
  GameObject* close = nullptr;
  std::vector<GameObject*> opponents;
  LeaderboardController* board = nullptr;
};

// A smaller number is a better place, so highest is less than or equal to lowest. From 500 a climb
// of 3 gives 497 and one of 4 gives 496; where the climb is a single step or nothing, both bounds
// are the same.
struct ClimbCase {
  int from;
  int lowest;  // the new rank is lowest or lowest - 1
  int highest;
};

class ClimbTest : public LeaderboardTest, public testing::WithParamInterface<ClimbCase> {};

// At 60 frames a second the climb starts after about one second: after 59 frames the old rank is
// still stored, after 61 the new one is. The store therefore changes before the label has finished
// counting, and the label is compared with the stored rank only after another 150 frames. Several
// seeds are tried because the size of the climb is drawn at random.
TEST_P(ClimbTest, ThePlayerClimbsThreeOrFourAboveTenThenOneAndStaysAtTheTop) {
  const ClimbCase c = GetParam();
  for (int seed = 0; seed < 6; ++seed) {
    SCOPED_TRACE(seed);
    world.random().init(seed);
    show(c.from);
    EXPECT_EQ(rankOf(*player), "#" + std::to_string(c.from));
    frames(59);
    EXPECT_FALSE(close->activeSelf());
    EXPECT_EQ(store().getInt(keys::PlayerRank), c.from) << "stored when the climb starts";
    frames(2);
    const int now = store().getInt(keys::PlayerRank);
    EXPECT_GE(now, c.highest);
    EXPECT_LE(now, c.lowest);
    if (c.from == 1) {
      EXPECT_TRUE(close->activeSelf()) << "nothing to climb: close at once";
    }
    frames(150);
    EXPECT_TRUE(close->activeSelf());
    EXPECT_EQ(rankOf(*player), "#" + std::to_string(now));
    hide();
  }
}

// The pairs 11 and 10 sit on either side of the change from three or four places to one, while 2
// reaches the top and 1 has nowhere to go.
INSTANTIATE_TEST_SUITE_P(Ranks, ClimbTest,
                         testing::Values(ClimbCase{500, 497, 496}, ClimbCase{11, 8, 7},
                                         ClimbCase{10, 9, 9}, ClimbCase{2, 1, 1},
                                         ClimbCase{1, 1, 1}));

// Opponents ahead come first, counting away from the player, then those behind. Rank 4 gives #3,
// #2, #1 and then #5, #6, #7; the player's own rank is left out. Ranks 1 to 3 fill up to five rows
// from behind, so the board does not look empty near the top.
TEST_F(LeaderboardTest, TheRowsAroundThePlayerShowTheRightRanks) {
  struct Case {
    int rank;
    std::vector<std::string> ranks;  // visible rows, in row order
  };
  const std::vector<Case> cases = {
      {1, {"#2", "#3", "#4", "#5", "#6"}},
      {2, {"#1", "#3", "#4", "#5", "#6"}},
      {3, {"#2", "#1", "#4", "#5", "#6"}},
      {4, {"#3", "#2", "#1", "#5", "#6", "#7"}},
      {5, {"#4", "#3", "#2", "#1", "#6", "#7", "#8"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rank);
    show(c.rank);
    EXPECT_EQ(shownRanks(), c.ranks);
    hide();
  }
}

// Opponents are not stored, so their name and flag have to follow from the rank. With the player
// at 20, the person at 19 is ahead; once the player stands at 18 that same person is at 20, and
// must look the same there.
TEST_F(LeaderboardTest, TheSameRankShowsTheSamePersonAndAPassedPersonKeepsTheirLook) {
  show(20);
  GameObject* ahead = rowShowing(19);
  ASSERT_NE(ahead, nullptr);
  const std::string name = nameOf(*ahead), flag = flagOf(*ahead);
  EXPECT_NE(
      std::find(LeaderboardController::kNames.begin(), LeaderboardController::kNames.end(), name),
      LeaderboardController::kNames.end());
  hide();
  world.random().init(7);  // whatever the game drew meanwhile
  show(20);
  EXPECT_EQ(nameOf(*rowShowing(19)), name);
  EXPECT_EQ(flagOf(*rowShowing(19)), flag);
  hide();
  // Once the player has passed that person, they stand one rank lower behind the player.
  show(18);
  GameObject* passed = rowShowing(20);
  ASSERT_NE(passed, nullptr);
  EXPECT_EQ(nameOf(*passed), name);
  EXPECT_EQ(flagOf(*passed), flag);
}

// Two generators with the same seed give the same sequence. After the climb's one draw is taken
// from both, equal next values show that opening the board used up nothing else from the game's
// generator.
TEST_F(LeaderboardTest, TheBoardLeavesTheGamesRandomnessAsItFoundIt) {
  world.random().init(42);
  Random expected(42);
  expected.range(3, 5);  // the climb's own draw
  show(300);
  EXPECT_EQ(world.random().range(0, 1000000), expected.range(0, 1000000));
}

TEST_F(LeaderboardTest, AnEmptyNameShowsAsYou) {
  show(50);
  EXPECT_EQ(nameOf(*player), "You");
  hide();
  show(50, "Kim");
  EXPECT_EQ(nameOf(*player), "Kim");
}

// The panel is handed to the handler after show(), since it does not exist before. Closing the
// board also counts the level as completed, which is why the stored level goes from 4 to 5.
TEST_F(LeaderboardTest, ClosingLeadsToTheLevelCompletedScreen) {
  GameObject* screen = nullptr;
  ButtonHandler& c = controller([&](ButtonHandler& h) {
    screen = &world.createObject("Completed");
    screen->setActive(false);
    h.levelCompletedPanel = screen;
  });
  store().setInt(keys::Level, 4);
  show(40);
  c.leaderboard = panel;
  board->CloseLeaderboard();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(screen->activeSelf());
  EXPECT_EQ(store().getInt(keys::Level), 5);
}

}  // namespace
}  // namespace soak::test
