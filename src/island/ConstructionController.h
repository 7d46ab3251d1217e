#pragma once
// One building of the island estate. Each follower who flies in counts as one
// person; a building that has all the people it needs is complete. The house
// stays locked until every other building of its island is complete, and
// completing it advances the house level, which moves the estate to its next
// island (five in a cycle, every need doubled on each further cycle).
//
// What a scene gives a building: a mesh renderer with the fill material (its
// bounds give the building's height), a trigger volume that counts arriving
// followers, child 0 the construction zone (a trigger tagged "Construction" with
// a box collider and an image; its children are 0 the capacity label, 1 the lock
// label, 2 the tutorial pointer) and optionally child 1, shown once complete.
// The house is the building of type House, tagged "House".

#include <memory>
#include <string>
#include <vector>

#include "island/IslandTypes.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"

namespace soak {

class ButtonHandler;
class Collider;
class LevelEndPimpController;
class Material;
class TextLabel;
class TextLabel3D;

/// A building that counts the people who arrive, and the island-wide counters.
class ConstructionController : public Component {
  SOAK_COMPONENT(ConstructionController)

  /// The shader a complete building is drawn with (whole, without the fill plane).
  static constexpr std::string_view kCompleteShader = "Diffuse";
  /// The fill material's vector whose y is the height of the fill plane.
  static constexpr std::string_view kPlaneProperty = "_PlanePosition";

  // Island-wide state, shared by every building for the whole run of the app.
  /// The active island's house is unlocked.
  static inline bool isHouseActive = false;
  /// The house level as loaded from "HouseLevel" and advanced in memory.
  static inline int currentHouseLevel = 0;
  /// Needed people per building type of the active island; empty until first loaded.
  static inline std::vector<int> neededLevels;
  /// People received per building type of the active island; empty until first loaded.
  static inline std::vector<int> currentLevels;

  /// The building's type, set in the scene.
  ConstructionType type = ConstructionType::House;
  /// All the people it needs have arrived.
  bool isFilled = false;
  /// The lock label: child 1 of the construction zone.
  Ref<GameObject> lockText;
  /// The capacity label (received over needed): child 0 of the construction zone.
  Ref<TextLabel3D> capacityText;
  /// This building's needed people.
  int neededLevelOfConstructor = 0;
  /// This building's people received.
  int currentLevelOfConstructor = 0;

  // Engine moments.
  /// Fill range from the mesh bounds, the fill material, the labels, the HUD counter.
  void onCreated() override;
  /// A house that comes into play starts locked.
  void onEnabled() override;
  /// Loads the island's counts, sets fill, labels and the population counter.
  void onStart() override;
  /// Counts a follower sent to this building.
  void onTriggerEnter(Collider& other) override;
  /// As entering (a follower already inside when it was sent still counts).
  void onTriggerStay(Collider& other) override;

  // Counting.
  /// One more person in a building other than the house.
  void UpgradeConstruction();
  /// One more person in the house.
  void UpgradeHouse();
  /// Completes the building at once (the top-up reward).
  void FillBuilding();
  /// Everyone back to the landing place and onto the next island (on the house).
  void UpgradeMansion();

  // The island's counters.
  /// Loads the current levels and the house level, once per run.
  void SetCurrentLevels();
  /// Builds the needed levels, once per run.
  void SetNeededLevels();
  /// The needed levels of the island of `currentHouseLevel`, times the cycle multiplier.
  void OverrideNeededLevels();
  /// Multiplies every entry by `factor` truncated to an int, in place, saturating at the
  /// largest int; returns the same array.
  static std::vector<int>& MultiplyArrayWithInteger(std::vector<int>& array, float factor);
  /// The cycle multiplier of a house level: 2 to the power (level - 1) / 5, saturating at the
  /// largest int.
  static float CycleMultiplier(int houseLevel);
  /// Takes this building's entries of the arrays and marks it filled or not.
  void SetFillAmount();
  /// Marks the building complete: shows child 1, draws it whole.
  void SetConstructionAsFilled();
  /// Raises the fill plane to match the people received.
  void SetColor();
  /// The capacity and lock labels, and the house's zone.
  void SetCapacityText();
  /// Unlocks the house (label "0/" and its need, zone open).
  void ActivateHouse();
  /// Every building type but the house has what it needs.
  static bool AllBuildingsFilledExceptHouse();
  /// The HUD shows the stored "MansionPopulation".
  void SetPopulationCounter();
  /// As SetPopulationCounter, with a small pop of the counter.
  void IncreasePopulationCounter();
  /// Raises the stored "CharLevel" and re-dresses the followers.
  void EvolvePlayers();

  static void reflect(TypeBuilder<ConstructionController>& t);

 private:
  Routine OpenIslandCompleted();
  Routine OpenUpgradeMansionPanel();
  void startOpenIslandCompleted();
  void startOpenUpgradeMansionPanel();

  void takeGameController();
  void addToPopulation(int people);
  /// People a top-up adds to a building that had `had`: what it still needed, never negative.
  int missingPeople(int had) const;
  void countFollower(Collider& other);
  void FillConstruction();
  void FillHouse();
  void advanceHouseLevel();
  /// The house is full: on to the mansion upgrade, or to the next island after the last
  /// building of this one (`clearCars` empties the garage then).
  void finishHouseLevel(bool clearCars);
  void resetCurrentLevels();
  void storeCurrentLevels();
  void hop();
  void hideZone();
  void showCapacity();
  int islandCount() const;
  void playSound(int index);
  void showCameraEffect(int child, bool on);
  std::size_t index() const { return static_cast<std::size_t>(type); }
  bool hostHasOneFollowerLeft() const;

  /// The scene object tagged "EndLevels".
  Ref<GameObject> endLevels;
  /// The building's height (y position) when created.
  float startFillAmount = 0;
  /// startFillAmount plus the height of the mesh's bounds.
  float maxFillAmount = 0;
  /// The host component (on the object tagged "Pimp").
  Ref<LevelEndPimpController> levelEndPimpController;
  /// The building mesh's own material, whose fill plane rises as people arrive.
  std::shared_ptr<Material> fillMaterial;
  /// The active island's house.
  Ref<GameObject> house;
  /// The HUD's population label (child 0 of its populationCounter).
  Ref<TextLabel> populationCounterText;
  /// The game controller's single instance.
  Ref<ButtonHandler> buttonHandler;
};

}  // namespace soak
