/*
 * Presents a finished level's earning and pays it into the stored gem balance. Enabling the panel
 * computes the earning from the gems collected and the tub's multiplier, then takes one of two
 * paths. If the people evolved, a picture fills up and the earning is credited immediately;
 * otherwise the reward bar appears and the credit waits for the gem burst. The earning is static
 * and shared by both paths, so it has to be computed before either runs.
 */
#include "screens/LevelCompletedPanelController.h"

#include <string>

#include "flow/ButtonHandler.h"
#include "flow/ProgressKeys.h"
#include "flow/StoredProgress.h"
#include "platform/core/Mathf.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "runner/TubController.h"
#include "screens/GamePlayPanelController.h"
#include "screens/GemBurst.h"

namespace soak {

namespace {
// A stored "CharLevel" above this has no picture, and the screen falls back to the plain view.
constexpr int kHighestPicture = 5;
constexpr Color kShade{0, 0, 0, 190.0f / 255.0f};

void setActive(const Ref<GameObject>& g, bool on) {
  if (g) g->setActive(on);
}
}  // namespace

std::string LevelCompletedPanelController::gemKey() const {
  return ButtonHandler::instance ? ButtonHandler::instance->collectableKeyName : std::string();
}

int LevelCompletedPanelController::gemBalance() const {
  return StoredProgress::gems(world().system<KeyValueStore>(), gemKey());
}

// Reads the balance afresh and writes the sum, so each call pays once more; nothing here guards
// against a second call for the same level.
void LevelCompletedPanelController::addToGemBalance(int amount) {
  KeyValueStore& s = world().system<KeyValueStore>();
  // Written at the next save of the game.
  s.setInt(gemKey(), StoredProgress::addToCount(StoredProgress::gems(s, gemKey()), amount));
}

void LevelCompletedPanelController::onEnabled() {
  collectableTMP = collectableText ? collectableText->getComponent<TextLabel>() : nullptr;
  if (collectableTMP) collectableTMP->setText(std::to_string(gemBalance()));
  const int level = StoredProgress::level(world().system<KeyValueStore>());
  if (levelText) levelText->setText("Level " + std::to_string(level));

  // When no object carries the tag, a tub found at an earlier showing stays in use; without one
  // the multiplier is 1.
  if (GameObject* tub = world().findWithTag("Tub")) tubController = tub->getComponent<TubController>();
  const float multiplier = tubController ? tubController->multiplier : 1.0f;
  // The cast drops the fraction: 7 gems at a multiplier of 1.5 make 10.5 and earn 10.
  earning = static_cast<int>(multiplier *
                             static_cast<float>(GamePlayPanelController::collectedCollectableInLevel));
  // The flag must be set before the panel becomes active, since it is read only here.
  if (giveWoman) {
    setActive(dynamicRewardedBar, false);
    ShowWoman();
  } else {
    setActive(dynamicRewardedBar, true);
    if (earningCollectableText) earningCollectableText->setText("+" + std::to_string(earning));
  }
  showingGems = false;
}

void LevelCompletedPanelController::onDisabled() {
  // The same panel serves later levels, which would otherwise show the picture again without an
  // evolution.
  giveWoman = false;
}

void LevelCompletedPanelController::ShowWoman() {
  const int c = world().system<KeyValueStore>().getInt(keys::CharLevel);
  if (c > kHighestPicture) {
    if (earningCollectableText) earningCollectableText->setText("+" + std::to_string(earning));
    setActive(dynamicRewardedBar, true);
    // Leaves before the credit at the end, so on this path the earning is still to be paid, as in
    // the plain view.
    return;
  }
  if (auto* background = gameObject().getComponent<Image>()) background->setColor(kShade);
  setActive(nextButton, false);
  // Stays hidden until the fill completes, so the player cannot move on halfway through it.
  setActive(getButton, false);
  const std::string picture =
      c >= 0 && static_cast<std::size_t>(c) < womanImages.size() ? womanImages[static_cast<std::size_t>(c)]
                                                                 : std::string();
  if (womanImage) {
    womanImage->setActive(true);
    if (auto* image = womanImage->getComponent<Image>()) image->setSprite(picture);
    if (GameObject* fill = womanImage->child(0)) {
      if (auto* image = fill->getComponent<Image>()) {
        image->setSprite(picture);
        image->setFillAmount(0);
        // The tween's callbacks hold references rather than raw pointers and test them, because
        // the objects may be gone by the time they run. The getter then reports 1, the value the
        // fill ends at.
        Ref<Image> img(image);
        Ref<GameObject> get = getButton;
        Ref<GameObject> filling(fill);
        tweenFloat(
            *image, [img] { return img ? img->fillAmount() : 1.0f; },
            [img](const float& v) {
              if (img) img->setFillAmount(v);
            },
            1.0f, 0.5f)
            .onComplete([get, filling] {
              if (get) get->setActive(true);
              if (filling && filling->child(0)) filling->child(0)->setActive(true);
            });
      }
    }
  }
  // Runs as soon as the tween is set up, without waiting for it. The balance label was written
  // earlier and keeps showing the amount before the credit.
  addToGemBalance(earning);
}

bool LevelCompletedPanelController::CanPlace(const std::vector<Vec3>& positions,
                                             const Vec3& candidate) {
  return gem_burst::canPlace(positions, candidate);
}

// Does not test showingGems, so a caller has to, or a second burst would credit the earning again.
void LevelCompletedPanelController::ShowGems() {
  startRoutine(ShowGemsRoutine());
}

Routine LevelCompletedPanelController::ShowGemsRoutine() {
  // Stays set after the burst has ended; the next enabling of the panel clears it.
  showingGems = true;
  const Vec3 from = nextButton ? nextButton->transform().position() : transform().position();
  GameObject* holder = gameObject().child(0) ? gameObject().child(0) : &gameObject();
  std::vector<Ref<GameObject>> gems;
  if (moneyImage) gems = gem_burst::scatter(world(), *moneyImage, holder, from);
  co_await waitSeconds(0.7f);

  // The label shows the new total before it is stored: with 120 gems and an earning of 30 it reads
  // 150 now, and the store follows half a second later. Crediting first would make this line add
  // the earning twice.
  if (collectableTMP)
    collectableTMP->setText(std::to_string(StoredProgress::addToCount(gemBalance(), earning)));
  const Vec3 to = collectableText ? collectableText->transform().position() : from;
  gem_burst::flyTo(world(), gems, to);
  co_await waitSeconds(0.5f);
  // Reached about 1.2 s after the start, so the panel has to stay active that long: a routine ends
  // when its object goes inactive.
  addToGemBalance(earning);
  if (ButtonHandler::instance) ButtonHandler::instance->VibrateNope();
}

void LevelCompletedPanelController::reflect(TypeBuilder<LevelCompletedPanelController>& t) {
  using C = LevelCompletedPanelController;
  t.field("getButton", &C::getButton, Access::SceneSet)
      .field("nextButton", &C::nextButton, Access::SceneSet)
      .field("womanImage", &C::womanImage)
      .field("moneyImage", &C::moneyImage, Access::SceneSet)
      .field("collectableText", &C::collectableText)
      .field("dynamicRewardedBar", &C::dynamicRewardedBar)
      .field("earningCollectableText", &C::earningCollectableText, Access::SceneSet)
      .field("womanImages", &C::womanImages, Access::SceneSet)
      .field("levelText", &C::levelText, Access::SceneSet)
      .field("collectableTMP", &C::collectableTMP, Access::Private)
      .field("giveWoman", &C::giveWoman)
      .field("tubController", &C::tubController)
      .staticField("earning", &C::earning)
      .field("showingGems", &C::showingGems)
      .op("ShowWoman", &C::ShowWoman)
      .op("ShowGems", &C::ShowGems);
}

}  // namespace soak
