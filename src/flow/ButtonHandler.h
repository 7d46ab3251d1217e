#pragma once
// The game controller: one object on the canvas tagged "GameCanvas" that every
// other part reaches through its single instance. It owns the screen panels,
// starts, fails, completes and advances levels, pauses and resumes, plays the
// shared sounds, gives vibrations by the player's setting and reports levels to
// the analytics client. It also migrates the progress store when it is created.

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace soak {

/// The game controller (single instance, usually surviving scene loads).
class ButtonHandler : public Component {
  SOAK_COMPONENT(ButtonHandler)

  /// The notice image shown when no rewarded video is available.
  Ref<GameObject> noAdsAvailableObject;
  /// The single instance; none at start.
  static inline Ref<ButtonHandler> instance;
  /// True at app start; cleared by the first StartGame or NextLevel of the run.
  static inline bool firstStart = true;
  /// Start panel (tap to start); holds the capacity upgrade screen.
  Ref<GameObject> startPanel;
  /// In-level panel (the HUD).
  Ref<GameObject> gamePlayPanel;
  /// Level-end pop-up: drive the golf car.
  Ref<GameObject> drivePanel;
  /// Level-end pop-up: extra people.
  Ref<GameObject> collectPeoplePanel;
  /// Level-end pop-up: yacht.
  Ref<GameObject> yatchPanel;
  /// Level-end pop-up: garage car.
  Ref<GameObject> carPanel;
  /// Level-end pop-up: a building still needs people.
  Ref<GameObject> fillPeoplePanel;
  /// Level-end pop-up: double people.
  Ref<GameObject> x2rewardPanel;
  /// Level-end pop-up: pets.
  Ref<GameObject> petPanel;
  /// Level-end pop-up: upgrade the mansion.
  Ref<GameObject> upgradeMansionPanel;
  /// Customisation screen.
  Ref<GameObject> customizationPanel;
  /// Leaderboard panel.
  Ref<GameObject> leaderboard;
  /// The on-screen joystick of the level-end walk.
  Ref<GameObject> joystick;
  /// Level-completed screen.
  Ref<GameObject> levelCompletedPanel;
  /// Template created once to run the store's in-app review flow.
  Ref<GameObject> reviewManager;
  /// Template of one flying gem image.
  Ref<GameObject> gemImageTemplate;
  /// When true the registered instance survives scene loads.
  bool dontDestroyOnLoad = true;
  /// When false, levels cannot be started, completed or advanced.
  bool passLevel = true;
  /// The in-level panel shows the gem balance.
  bool activateCollectable = false;
  /// Set when the claim's gem burst starts.
  bool showingGems = false;
  /// Name of the gem-balance key in the progress store.
  std::string collectableKeyName;
  /// Show the start panel at every level, not only at the first of the run.
  bool showTapToStartAtEachLevel = false;
  /// The in-level panel shows its level progress bar.
  bool openLevelSlider = false;
  /// Shared sound effects; other parts play entry i once through `audioSource`.
  std::vector<std::shared_ptr<const AudioClip>> sounds;
  /// The sound player on the controller's own object, found when it is created.
  Ref<AudioSource> audioSource;
  /// The object tagged "Tub", found when the controller is created.
  Ref<GameObject> tub;

  // Engine moments.
  /// Single-instance rule, frame rate, sound setting, store migration, look-ups.
  void onCreated() override;
  /// Shows the start or in-level panel (a level opening on the HUD reports its start),
  /// sets the level bar, may start the countdown.
  void onStart() override;
  /// Pauses a running level when the application goes to the background.
  void onApplicationPause(bool paused) override;

  // Progress store (run at creation).
  /// Applies the stored sound setting to the master volume.
  void ApplySettings();
  /// Migrates the stored progress by its "Version".
  void InitializeProgressStore();

  // Level flow.
  /// Starts play from the start panel.
  void StartGame();
  /// Hides the HUD and shows the pause panel (only while the HUD is active).
  void PauseGame();
  /// Hides the pause panel and shows the HUD (only while the pause panel is active).
  void ResumeGame();
  /// Reloads the active scene from the game-over panel.
  void RestartGame();
  /// The level is lost.
  void GameOver();
  /// The level-end done button: stops the host and leads to the leaderboard.
  void CompletedLevelEnd();
  /// Closing the leaderboard: raises the stored level and shows the completed screen.
  void LevelCompleted();
  /// The completed screen's no-thanks button: the gem burst, then NextLevel.
  void StartGameAfterMoneyAnimation();
  /// The completed screen's get button: shows the multiplier bar.
  void ShowDynamicBarAfterProgressSlider();
  /// Loads the next level's scene.
  void NextLevel();
  /// The upgrade-mansion panel's button.
  void UpgradeMansion();

  // Panels.
  /// Hides the panel holding the pressed settings button and shows the settings panel;
  /// opened from the HUD, it also stops game time.
  void OpenSettings();
  /// Hides the settings panel and shows the panel it was opened from.
  void Back();
  /// Shows the customisation screen.
  void OpenCustomizationPanel();
  /// Shows the naming panel.
  void OpenNamePanel();
  /// Shows the drive panel.
  void OpenDrivePanel();
  /// Shows the double-reward panel.
  void Openx2RewardPanel();
  /// Shows the pet panel.
  void OpenPetPanel();
  /// Shows the yacht panel.
  void OpenYatchPanel();
  /// Shows the collect-people panel offering `count` extra people.
  void OpenCollectPeoplePanel(int count);
  /// Shows the upgrade-mansion panel for that mansion, unless the leaderboard is up.
  void OpenMansionPanel(int mansionIndex);
  /// Shows the fill-people panel for that place, unless the leaderboard is up.
  void OpenFillPanel(std::string placeName, std::string remainingAmount);
  /// Shows the car panel for that car.
  void OpenCarPanel(int carIndex);
  /// Hides the fill-people, yacht, car, collect-people, drive and double-reward panels.
  void ClosePopUpPanels();

  // Feedback.
  /// A very short tap, when vibration is "Enabled".
  void VibratePop();
  /// The default vibration, when vibration is "Enabled".
  void Vibrate();
  /// A short light tap, when vibration is "Enabled".
  void VibratePeek();
  /// A "no" pattern, when vibration is "Enabled".
  void VibrateNope();
  /// Plays entry `index` of `sounds` once (nothing for a missing entry).
  void PlaySound(int index);
  /// Adds gems to the HUD's shown count and to the level's gem count.
  void CollectGemWithoutImage(int gemAmount);

  // Rewards: each claim names its reward kind and asks the ad flow for a video,
  // whose result comes back to GiveReward (ButtonHandlerRewards.cpp).
  /// A seat more for a video (the capacity upgrade screen, when the gems do not suffice).
  void ClaimIncrementCapacity();
  /// The typed name for a video (the naming panel, after saving it as "TempPlayerName").
  void ClaimNameCharacter();
  /// The golf car for a video.
  void ClaimGolfCar();
  /// The current building filled for a video.
  void ClaimFillPeople();
  /// The garage car on offer for a video.
  void ClaimCar();
  /// Doubled followers for a video.
  void ClaimX2People();
  /// The multiplied gems of the finished level for a video (the multiplier bar).
  void ClaimCollectableReward();
  /// The extra-people group for a video.
  void ClaimAdditionalPeople();
  /// A rewarded video ended: grants (or, skipped, declines) the reward of `rewardType`.
  void GiveReward(bool completed);
  /// The multiplier reward: the gem burst, and the multiplied gems into the balance.
  void GiveCollectableReward();
  /// Starts the claim's gem burst from the claim button to the balance, then NextLevel.
  void ShowGems();
  /// The burst's spacing: false when any of `positions` (filled or still at zero)
  /// lies less than 60 units from `candidate`.
  static bool CanPlace(const std::vector<Vec3>& positions, const Vec3& candidate);

  static void reflect(TypeBuilder<ButtonHandler>& t);

 private:
  Routine CompletedLevelEndRoutine();
  Routine MoneyAnimationRoutine();
  Routine ShowGemsRoutine();
  /// Names the reward kind and asks the ad flow for its video.
  void claim(const char* rewardKind, int level);
  /// Calls `operation` of the component `type` on `target`, when both are there.
  static void callReceiver(GameObject* target, const char* type, const char* operation);
  /// The reward operations' part of `reflect`.
  static void reflectRewards(TypeBuilder<ButtonHandler>& t);

  /// The panel hidden by OpenSettings, shown again by Back.
  Ref<GameObject> lastPanel;
  /// Pause panel.
  Ref<GameObject> pausePanel;
  /// Settings panel.
  Ref<GameObject> settingsPanel;
  /// Game-over panel.
  Ref<GameObject> gameOverPanel;
  /// Player-naming panel.
  Ref<GameObject> namingPanel;
  /// The claim button of the reward multiplier bar.
  Ref<GameObject> claim3XButton;
};

}  // namespace soak
