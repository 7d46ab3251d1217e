#pragma once
// The outfit of a passenger who follows the island's progress. The stored
// outfit stage ("CharLevel", at most 5) picks which clothing pieces the person
// wears; every dressing draws hair, skin and clothes at random from the
// person's alternatives; at the level end the person switches to simpler
// low-detail pieces.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace soak {

/// The evolving outfit of a passenger or follower.
class AllCharacterController : public Component {
  SOAK_COMPONENT(AllCharacterController)

  /// The highest outfit stage.
  static constexpr int kMaxStage = 5;

  /// A level-end follower: made low-detail right after dressing.
  bool isLevelEndChar = false;
  /// The alternative pieces of each kind; exactly one of a kind is on when that kind is worn.
  std::vector<Ref<GameObject>> hairs, skins, bikinis, sweaters, tshirts;
  /// Stage-3 shorts.
  Ref<GameObject> shortObject;
  /// Low-detail twins of hairs, skins and bikinis, same indices.
  std::vector<Ref<GameObject>> lowPolyHairs, lowPolySkins, lowPolyBikinis;
  /// Low-detail leg pieces.
  Ref<GameObject> lowPolyTight, lowPolyJean;
  /// Stage pieces.
  Ref<GameObject> level1Pant, level1_2Glass, level2Tight, level4Pareo, level4Hat, level4_5Sunglass,
      level6Sunglass, level6Necklace;
  /// The outfit stage last applied.
  int currentCharLevel = 0;
  /// The piece of each kind currently chosen.
  int hairIndex = 0, skinIndex = 0, bikiniIndex = 0, sweaterIndex = 0, tshirtIndex = 0;
  /// Switched on by the level end when a follower is added.
  Ref<GameObject> evolveEffect;

  /// The stored outfit stage, capped at 5.
  int stage() const;

  /// Dresses the person once; a level-end follower is then made low-detail.
  void onStart() override;
  /// Dresses the person for the current stage with newly drawn pieces.
  void HandleCurrentOutfit();
  /// Swaps the worn hair, skin (and from stage 2 the bikini) and legs for low-detail ones.
  void MakeCharLowPoly();
  /// Takes off every piece of the current outfit, high and low detail.
  void CloseOldOutfit();

  static void reflect(TypeBuilder<AllCharacterController>& t);

 private:
  /// A new index for a kind, uniformly from its pieces (0 for an empty kind).
  int draw(const std::vector<Ref<GameObject>>& pieces);
};

}  // namespace soak
