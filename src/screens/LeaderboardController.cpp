/*
 * Simulates a climb up a ranking from nothing but the rank in the key-value store. Enabling the
 * panel lays out opponent rows around the player's row and, one second later, starts the climb by
 * as many places as were drawn while building. The climb has two forms: near the top the player's
 * row moves up through a standing list, and further down the list slides past a standing player.
 * Both read playerRank and increaseCount as they were at build time, while the store already holds
 * the new rank. Rows the player passes are collected during layout and shifted afterwards.
 */
#include "screens/LeaderboardController.h"

#include <charconv>
#include <string>

#include "flow/ButtonHandler.h"
#include "flow/ProgressKeys.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace soak {

namespace {

TextLabel* labelAt(const Ref<GameObject>& row, std::size_t child) {
  GameObject* c = row ? row->child(child) : nullptr;
  return c ? c->getComponent<TextLabel>() : nullptr;
}

// A missing row, child or label is skipped silently, so a partly filled scene still shows the rest
// of the board.
void setText(const Ref<GameObject>& row, std::size_t child, std::string text) {
  if (TextLabel* label = labelAt(row, child)) label->setText(std::move(text));
}

/// The number after the first character of a rank label ("#497" gives 497), 0 for anything else.
int rankOn(const Ref<GameObject>& row) {
  TextLabel* label = labelAt(row, 2);
  if (!label || label->text().size() < 2) return 0;
  const std::string& t = label->text();
  int value = 0;
  // Parsing starts after the "#" and leaves value at 0 when no digits follow.
  std::from_chars(t.data() + 1, t.data() + t.size(), value);
  return value;
}

std::string rankText(int rank) {
  return "#" + std::to_string(rank);
}

// Puts the row at x 0 as well, with or without a RectTransform, so only the height tells rows
// apart.
void placeAt(GameObject& row, float y) {
  if (RectTransform* rect = RectTransform::of(row))
    rect->setAnchoredPosition(Vec2(0, y));
  else
    row.transform().setLocalPosition(Vec3(0, y, 0));
}

}  // namespace

// The player's own row sits at 135 for rank 1, at 0 for rank 2 and at -135 from rank 3 on, leaving
// fewer rows above when fewer people are ahead. For rank 500 and order 4 the result is 4 * 135 -
// 135 = 405.
float LeaderboardController::RowY(int rank, int order) {
  const float base = rank == 1 ? yOffset : rank == 2 ? 0.0f : -yOffset;
  return static_cast<float>(order) * yOffset + base;
}

// Reseeding makes the result depend only on the seed and the two list sizes. Swapping the draws,
// or changing the number of names or flags, gives existing ranks other identities.
std::pair<int, int> LeaderboardController::Identity(Random& random, int seed, int flagCount) {
  random.init(seed);
  const int flag = random.range(0, flagCount);  // the flag is drawn first
  const int name = random.range(0, static_cast<int>(kNames.size()));
  return {name, flag};
}

void LeaderboardController::onCreated() {
  decreasingOpponents.clear();
  // The list is static, so a panel created again reuses the first recording instead of taking
  // positions that a climb may have moved.
  if (!opponentAreaPositions) SetOpponentStartPositions();
}

void LeaderboardController::SetOpponentStartPositions() {
  opponentAreaPositions.emplace();
  for (const Ref<GameObject>& row : opponentAreas) {
    RectTransform* rect = row ? RectTransform::of(*row) : nullptr;
    // An empty slot still gets an entry, which keeps the indices equal to those of opponentAreas.
    opponentAreaPositions->push_back(rect ? rect->anchoredPosition()
                                          : (row ? Vec2(row->transform().localPosition())
                                                 : Vec2(0, 0)));
  }
}

void LeaderboardController::onEnabled() {
  // SetOpponentArea only appends, so rows left from the last showing would be moved again if the
  // list were not emptied before the build.
  decreasingOpponents.clear();
  SetLeaderboard();
  invoke([this] { ScrollPlayerUp(); }, 1.0f);
}

void LeaderboardController::ResetAreas() {
  // Takes back the distance the holder slid in an earlier list scroll.
  if (peopleArea) placeAt(*peopleArea, 0);
  for (std::size_t i = 0; i < opponentAreas.size(); ++i) {
    const Ref<GameObject>& row = opponentAreas[i];
    if (!row) continue;
    row->setActive(false);
    if (opponentAreaPositions && i < opponentAreaPositions->size()) {
      const Vec2 p = (*opponentAreaPositions)[i];
      if (RectTransform* rect = RectTransform::of(*row))
        rect->setAnchoredPosition(p);
      else
        row->transform().setLocalPosition(Vec3(p.x, p.y, 0));
    }
  }
}

void LeaderboardController::SetRandomIncreaseCount() {
  // Drawn before the rank is looked at, so the shared generator advances by one draw here even
  // when the result is replaced.
  int c = world().random().range(3, 5);
  if (playerRank == 1)
    c = 0;
  else if (playerRank <= 10)
    c = 1;
  increaseCount = c;
}

void LeaderboardController::setRow(Ref<GameObject> row, int order) {
  if (!row) return;
  row->setActive(true);
  SetOpponentArea(row, order);
}

void LeaderboardController::SetLeaderboard() {
  ResetAreas();
  playerRank = world().system<KeyValueStore>().getInt(keys::PlayerRank, kStartRank);
  SetRandomIncreaseCount();
  Random& random = world().random();
  // The seeded draws below would leave the shared generator in a state fixed by the rank, so its
  // state is kept here and put back at the end. The draw for the climb comes earlier and stays
  // random.
  originalRandomState = random.state();
  const int R = playerRank;
  const int c = increaseCount;
  auto row = [this](int i) {
    return i >= 0 && static_cast<std::size_t>(i) < opponentAreas.size() ? opponentAreas[static_cast<std::size_t>(i)]
                                                                        : Ref<GameObject>();
  };

  // From rank 5 on, three more opponents than the climb needs are laid out ahead, so the view is
  // still filled after it. A climb of 4 takes rows 0 to 6 ahead and rows 7 to 9 behind.
  const int ahead = R == 2 ? 1 : R == 3 ? 2 : R == 4 ? 3 : c + 3;
  for (int i = 0; i < ahead; ++i) setRow(row(i), i + 1);
  SetPlayerArea();
  if (R == 1) {
    // With a climb of 0 the loop above has already filled rows 0 to 2; they are laid out anew here
    // as ranks 2 to 4.
    for (int i = 0; i <= 4; ++i) setRow(row(i), -(i + 1));
  } else if (R == 2) {
    for (int i = 1; i <= 4; ++i) setRow(row(i), -i);
  } else {
    for (int k = 1; k <= 3; ++k) setRow(row(c + 2 + k), -k);
  }
  random.setState(originalRandomState);
}

void LeaderboardController::SetOpponentArea(Ref<GameObject> row, int k) {
  if (!row) return;
  const int R = playerRank;
  if (k > 0 && increaseCount >= k) decreasingOpponents.push_back(row);
  placeAt(*row, RowY(R, k));
  setText(row, 2, rankText(R - k));
  // An opponent behind is seeded one below the rank shown, as if still in the place held before
  // being passed. At rank 500 the opponent at 498 has seed 498; after a climb of 3 that person
  // shows 499, and 497 + 2 - 1 is again 498.
  const auto [name, flag] =
      Identity(world().random(), k > 0 ? R - k : R - k - 1, static_cast<int>(flags.size()));
  if (!flags.empty())
    if (GameObject* f = row->child(0))
      if (auto* image = f->getComponent<Image>()) image->setSprite(flags[static_cast<std::size_t>(flag)]);
  setText(row, 1, kNames[static_cast<std::size_t>(name)]);
}

void LeaderboardController::SetPlayerArea() {
  if (!playerArea) return;
  placeAt(*playerArea, RowY(playerRank, 0));
  const std::string name = world().system<KeyValueStore>().getString(keys::PlayerName);
  setText(playerArea, 1, name.empty() ? std::string("You") : name);
  setText(playerArea, 2, rankText(playerRank));
}

void LeaderboardController::showClose() {
  if (closeButton) closeButton->setActive(true);
}

void LeaderboardController::ScrollPlayerUp() {
  const int c = increaseCount;
  if (c <= 0) {
    showClose();
    return;
  }
  if (!playerArea) return;
  if (GameObject* highlight = playerArea->child(3)) highlight->setActive(true);
  const bool scrollList = playerRank > 10;
  // Taken out of the holder so that the row stays in place while the list slides beneath it.
  if (scrollList) playerArea->setParent(&gameObject());
  tweenScale(*playerArea, scrollList ? 1.25f : 0.85f, 0.25f)
      .setEase(Ease::Linear)
      .onComplete([this, scrollList] {
        if (scrollList)
          listScrollContinuation();
        else
          playerMoveContinuation();
      });
  KeyValueStore& s = world().system<KeyValueStore>();
  // Stored as the animation starts, so the climb counts even if the panel closes early. playerRank
  // keeps the old value because the scroll still works out its target from it.
  s.setInt(keys::PlayerRank, playerRank - c);
  s.save();
}

void LeaderboardController::playerMoveContinuation() {
  IncreaseRank();
  MoveDecreasingOpponents(0.5f);
  Ref<GameObject> player = playerArea;
  // The climb is 1 place here, so the player rises 135 while the passed row drops 135, and the two
  // swap places.
  tweenMoveAxis(*playerArea, Axis::Y, static_cast<float>(increaseCount) * yOffset, 1.0f, Space::Local)
      .setRelative()
      .onComplete([this, player] {
        showClose();
        if (!player) return;
        if (GameObject* highlight = player->child(3)) highlight->setActive(false);
        tweenScale(*player, 0.8f, 0.25f);
      });
}

void LeaderboardController::listScrollContinuation() {
  MoveDecreasingOpponents(0.5f);
  Ref<GameObject> player = playerArea;
  Ref<GameObject> list = peopleArea;
  // With a climb of 3 the holder drops 405 and passed rows drop 135 more. The row 4 ahead goes
  // from 405 to 0, just above the player at -135, and the row 3 ahead ends at -270, just below.
  if (peopleArea)
    tweenMoveAxis(*peopleArea, Axis::Y, -static_cast<float>(increaseCount) * yOffset, 1.0f,
                  Space::Local)
        .setRelative()
        .onComplete([player, list] {
          if (!player) return;
          if (GameObject* highlight = player->child(3)) highlight->setActive(false);
          if (list) player->setParent(list.get());
          tweenScale(*player, 0.8f, 0.25f);
        });
  startRoutine(IncreaseRankToTarget(playerRank - increaseCount, 1.0f));
}

void LeaderboardController::MoveDecreasingOpponents(float time) {
  for (const Ref<GameObject>& row : decreasingOpponents) {
    if (!row) continue;
    tweenMoveAxis(*row, Axis::Y, -yOffset, time, Space::Local).setEase(Ease::Linear).setRelative();
    DecreaseRank(row);
  }
}

void LeaderboardController::DecreaseRank(Ref<GameObject> row) {
  setText(row, 2, rankText(rankOn(row) + 1));
}

void LeaderboardController::IncreaseRank() {
  setText(playerArea, 2, rankText(rankOn(playerArea) - 1));
}

Routine LeaderboardController::IncreaseRankToTarget(int target, float time) {
  int s = rankOn(playerArea);
  if (target < s) {
    // Shares the time equally among the places: 4 places in 1 s give 0.25 s each. The test above
    // also rules out a division by zero.
    const float step = time / static_cast<float>(s - target);
    while (target < s) {
      --s;
      setText(playerArea, 2, rankText(s));
      co_await waitSeconds(step);
    }
  }
  showClose();
  setText(playerArea, 2, rankText(target));
}

void LeaderboardController::CloseLeaderboard() {
  if (ButtonHandler::instance) ButtonHandler::instance->LevelCompleted();
  gameObject().setActive(false);
}

void LeaderboardController::reflect(TypeBuilder<LeaderboardController>& t) {
  using C = LeaderboardController;
  t.field("playerArea", &C::playerArea, Access::SceneSet)
      .field("peopleArea", &C::peopleArea, Access::SceneSet)
      .field("closeButton", &C::closeButton, Access::SceneSet)
      .field("opponentAreas", &C::opponentAreas, Access::SceneSet)
      .field("flags", &C::flags, Access::SceneSet)
      .field("playerRank", &C::playerRank, Access::Private)
      .field("increaseCount", &C::increaseCount, Access::Private)
      .field("decreasingOpponents", &C::decreasingOpponents, Access::Private)
      .op("SetLeaderboard", &C::SetLeaderboard)
      .op("ResetAreas", &C::ResetAreas)
      .op("SetRandomIncreaseCount", &C::SetRandomIncreaseCount)
      .op("SetOpponentArea", &C::SetOpponentArea)
      .op("SetPlayerArea", &C::SetPlayerArea)
      .op("ScrollPlayerUp", &C::ScrollPlayerUp)
      .op("MoveDecreasingOpponents", &C::MoveDecreasingOpponents)
      .op("DecreaseRank", &C::DecreaseRank)
      .op("IncreaseRank", &C::IncreaseRank)
      .op("CloseLeaderboard", &C::CloseLeaderboard);
}

}  // namespace soak
