#pragma once
// Every key of the progress store that the game reads or writes, with the kind
// of value it holds. Bools are ints 1 and 0; arrays are single string values
// (see platform/store/ArrayPrefs.h). The gem balance has no fixed key: it is
// the game controller's `collectableKeyName`, set in the scene.

#include <array>
#include <string>
#include <string_view>

namespace soak {

/// The kind of value a progress key holds.
enum class KeyKind { Int, Float, String, Bool, IntArray, StringArray, BoolArray };

/// A key of the progress store and its kind.
struct ProgressKey {
  std::string_view name;  ///< the key's text
  KeyKind kind;           ///< what it holds
  /// The key's text, for the store's calls.
  constexpr operator std::string_view() const { return name; }
};

namespace keys {

/// Version of the stored layout (1.09 once migrated).
inline constexpr ProgressKey Version{"Version", KeyKind::Float};
/// Number of the level to play, 1-based; already the next level's once a level is completed.
inline constexpr ProgressKey Level{"Level", KeyKind::Int};
/// Capacity upgrade level of the tub.
inline constexpr ProgressKey StartCapacityLevel{"StartCapacityLevel", KeyKind::Int};
/// Kept for old installs; nothing reads it.
inline constexpr ProgressKey MultiplierLevel{"MultiplierLevel", KeyKind::Int};
/// Index of a tub model; nothing of the run reads it.
inline constexpr ProgressKey SelectedHottub{"SelectedHottub", KeyKind::Int};
/// Owned tub models (5); nothing reads it.
inline constexpr ProgressKey OwnedHottubs{"OwnedHottubs", KeyKind::BoolArray};
/// Vibrations happen only while this holds "Enabled".
inline constexpr ProgressKey Vibration{"Vibration", KeyKind::String};
/// Output is silent only while this holds "Disabled"; missing means on.
inline constexpr ProgressKey Sound{"Sound", KeyKind::String};
/// Written and deleted again by the migration of old installs.
inline constexpr ProgressKey MarlinLevel{"MarlinLevel", KeyKind::Int};
/// Evolution level of the people's looks.
inline constexpr ProgressKey CharLevel{"CharLevel", KeyKind::Int};
/// Level of the island house; it also selects the island.
inline constexpr ProgressKey HouseLevel{"HouseLevel", KeyKind::Int};
/// People delivered so far to each of the 13 island buildings.
inline constexpr ProgressKey ConstructionsLevel{"ConstructionsLevel", KeyKind::IntArray};
/// People each building needs on island stages 1 to 5 (13 entries each).
inline constexpr ProgressKey Level1ConstructionsNeed{"Level1ConstructionsNeed", KeyKind::IntArray};
inline constexpr ProgressKey Level2ConstructionsNeed{"Level2ConstructionsNeed", KeyKind::IntArray};
inline constexpr ProgressKey Level3ConstructionsNeed{"Level3ConstructionsNeed", KeyKind::IntArray};
inline constexpr ProgressKey Level4ConstructionsNeed{"Level4ConstructionsNeed", KeyKind::IntArray};
inline constexpr ProgressKey Level5ConstructionsNeed{"Level5ConstructionsNeed", KeyKind::IntArray};
/// The player's rank on the leaderboard.
inline constexpr ProgressKey PlayerRank{"PlayerRank", KeyKind::Int};
/// Total population of the island.
inline constexpr ProgressKey MansionPopulation{"MansionPopulation", KeyKind::Int};
/// The island's tap tutorial has been shown.
inline constexpr ProgressKey ClickTutorialShown{"ClickTutorialShown", KeyKind::Bool};
/// The level-end walking tutorial has been shown.
inline constexpr ProgressKey TutorialShown{"TutorialShown", KeyKind::Bool};
/// The review prompt has been offered.
inline constexpr ProgressKey AppRaterShown{"AppRaterShown", KeyKind::Bool};
/// A typed player name waiting for its rewarded video.
inline constexpr ProgressKey TempPlayerName{"TempPlayerName", KeyKind::String};
/// The player's name; empty means none chosen.
inline constexpr ProgressKey PlayerName{"PlayerName", KeyKind::String};
/// Garage cars won, one slot per car (4).
inline constexpr ProgressKey RewardedCars{"RewardedCars", KeyKind::IntArray};
/// Gender of the player's character ("Male" at first).
inline constexpr ProgressKey Gender{"Gender", KeyKind::String};
/// Items worn in each category: the category word and a decimal index.
inline constexpr ProgressKey SelectedHat{"SelectedHat", KeyKind::String};
inline constexpr ProgressKey SelectedSkin{"SelectedSkin", KeyKind::String};
inline constexpr ProgressKey SelectedSwimsuit{"SelectedSwimsuit", KeyKind::String};
inline constexpr ProgressKey SelectedGlasses{"SelectedGlasses", KeyKind::String};
/// Names given to the pets ("Pet0" to "Pet4" followed by "Name").
inline constexpr ProgressKey Pet0Name{"Pet0Name", KeyKind::String};
inline constexpr ProgressKey Pet1Name{"Pet1Name", KeyKind::String};
inline constexpr ProgressKey Pet2Name{"Pet2Name", KeyKind::String};
inline constexpr ProgressKey Pet3Name{"Pet3Name", KeyKind::String};
inline constexpr ProgressKey Pet4Name{"Pet4Name", KeyKind::String};
/// Identifiers of the outfit items and pets the player owns.
inline constexpr ProgressKey OwnedItems{"OwnedItems", KeyKind::StringArray};
/// Which capacity-upgrade button was used last ("Free" or "LevelIncrement").
inline constexpr ProgressKey LastIncrementedButton{"LastIncrementedButton", KeyKind::String};
/// Left by old installs; the migration deletes them.
inline constexpr ProgressKey PlayerPrefsInitialized{"PlayerPrefsInitialized", KeyKind::Int};
inline constexpr ProgressKey HighestScore{"HighestScore", KeyKind::Int};
inline constexpr ProgressKey collectable{"collectable", KeyKind::Int};

/// The stored name of a pet's given name: the pet's identifier followed by "Name".
inline std::string petName(std::string_view petId) {
  return std::string(petId) + "Name";
}

/// The text of a setting that is on.
inline constexpr std::string_view kEnabled = "Enabled";
/// The text of a setting that is off.
inline constexpr std::string_view kDisabled = "Disabled";

/// Every fixed key, in the order of the table above.
inline constexpr std::array kAll{Version,
                                 Level,
                                 StartCapacityLevel,
                                 MultiplierLevel,
                                 SelectedHottub,
                                 OwnedHottubs,
                                 Vibration,
                                 Sound,
                                 MarlinLevel,
                                 CharLevel,
                                 HouseLevel,
                                 ConstructionsLevel,
                                 Level1ConstructionsNeed,
                                 Level2ConstructionsNeed,
                                 Level3ConstructionsNeed,
                                 Level4ConstructionsNeed,
                                 Level5ConstructionsNeed,
                                 PlayerRank,
                                 MansionPopulation,
                                 ClickTutorialShown,
                                 TutorialShown,
                                 AppRaterShown,
                                 TempPlayerName,
                                 PlayerName,
                                 RewardedCars,
                                 Gender,
                                 SelectedHat,
                                 SelectedSkin,
                                 SelectedSwimsuit,
                                 SelectedGlasses,
                                 Pet0Name,
                                 Pet1Name,
                                 Pet2Name,
                                 Pet3Name,
                                 Pet4Name,
                                 OwnedItems,
                                 LastIncrementedButton,
                                 PlayerPrefsInitialized,
                                 HighestScore,
                                 collectable};

}  // namespace keys
}  // namespace soak
