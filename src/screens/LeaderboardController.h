#pragma once
// The leaderboard after every completed level end. There is no server: the
// board is simulated from the stored rank. The player starts at rank 500 and
// climbs 3 or 4 places a showing while above rank 10, then 1 place, and stays at
// rank 1. Opponents take names and flags from a generator seeded by their rank,
// so the same rank always shows the same person, and a person the player passes
// keeps their identity one place lower. The close button leads on to the
// level-completed screen.
//
// What a scene gives the board: the player's row (child 1 name, child 2 rank,
// child 3 a highlight) inside the rows' holder, at least ten opponent rows there
// (child 0 flag, child 1 name, child 2 rank), the close button and the flags.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"

namespace soak {

/// The simulated leaderboard on its panel.
class LeaderboardController : public Component {
  SOAK_COMPONENT(LeaderboardController)

  /// The height of one row, in the panel's units.
  static constexpr float yOffset = 135;
  /// The rank of a player who has never climbed.
  static constexpr int kStartRank = 500;
  /// The opponents' names.
  static constexpr std::array<const char*, 25> kNames{
      "Liam",  "Noah",  "Oliver", "James", "Lucas", "Henry",  "Jacob", "Logan", "Levi",
      "Jack",  "Owen",  "Aiden",  "John",  "David", "Luke",   "Leo",   "Mateo", "Mason",
      "Thomas", "Caleb", "Adrian", "Nolan", "Aaron", "Luca", "Hunter"};

  /// Each opponent row's starting position in its holder, recorded once per app run.
  static inline std::optional<std::vector<Vec2>> opponentAreaPositions;

  /// Records the rows' starting positions (once per app run).
  void onCreated() override;
  /// Builds the board and starts the climb 1 s later.
  void onEnabled() override;

  /// Rebuilds every row for the stored rank.
  void SetLeaderboard();
  /// Hides every opponent row and puts the rows back where they started.
  void ResetAreas();
  /// Places to climb this time: 3 or 4 above rank 10, 1 from 10 to 2, none at 1.
  void SetRandomIncreaseCount();
  /// Shows `row` as the opponent `orderBeforePlayer` places ahead (behind when negative).
  void SetOpponentArea(Ref<GameObject> row, int orderBeforePlayer);
  /// Places and labels the player's row.
  void SetPlayerArea();
  /// The climb (1 s after the board shows).
  void ScrollPlayerUp();
  /// Moves every passed opponent one row down over `time`.
  void MoveDecreasingOpponents(float time);
  /// The row's rank label shows one more.
  void DecreaseRank(Ref<GameObject> row);
  /// The player's rank label shows one less.
  void IncreaseRank();
  /// The close button: the level-completed screen follows.
  void CloseLeaderboard();

  /// The y of a row `order` places ahead of a player at `rank` (behind when negative; 0 is the
  /// player's own row).
  static float RowY(int rank, int order);
  /// The name and flag index a rank's opponent shows, drawn from `random` seeded with `seed`
  /// (the state of `random` is left changed).
  static std::pair<int, int> Identity(Random& random, int seed, int flagCount);

  /// The rank read when the board was built.
  int shownRank() const { return playerRank; }
  /// Places climbed this time.
  int climb() const { return increaseCount; }

  static void reflect(TypeBuilder<LeaderboardController>& t);

 private:
  Routine IncreaseRankToTarget(int targetRank, float time);
  void playerMoveContinuation();
  void listScrollContinuation();
  void SetOpponentStartPositions();
  void showClose();
  void setRow(Ref<GameObject> row, int order);

  /// The player's row: child 1 name, child 2 rank, child 3 the highlight.
  Ref<GameObject> playerArea;
  /// The holder of the rows.
  Ref<GameObject> peopleArea;
  /// Shown when the climb is over; calls CloseLeaderboard.
  Ref<GameObject> closeButton;
  /// The opponent rows, in order.
  std::vector<Ref<GameObject>> opponentAreas;
  /// The flag pictures, by name.
  std::vector<std::string> flags;
  /// The shared generator's state, saved while the board draws its seeded choices.
  Random::State originalRandomState{};
  /// The rank read from the store when the board is built.
  int playerRank = 0;
  /// Places the player climbs this time.
  int increaseCount = 0;
  /// The opponents passed this time.
  std::vector<Ref<GameObject>> decreasingOpponents;
};

}  // namespace soak
