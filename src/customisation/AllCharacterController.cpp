/*
 * Dresses a character by switching prepared pieces on and off according to the stored outfit
 * stage. onStart dresses the character and, for a level-end one, then swaps to low-detail pieces.
 * The index fields are the shared state: dressing draws them, and the swap and the undressing use
 * them to find what is worn. Each of these methods reads the stage again, so a change in the store
 * takes effect at the next call.
 */
#include "customisation/AllCharacterController.h"

#include <algorithm>

#include "flow/ProgressKeys.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"

namespace soak {

namespace {

// A piece the scene leaves unset is skipped, so callers can name pieces that a given character
// lacks.
void show(const Ref<GameObject>& piece, bool on) {
  if (piece) piece->setActive(on);
}

/// Piece `index` of a kind; an index the kind does not have is nothing.
void show(const std::vector<Ref<GameObject>>& pieces, int index, bool on) {
  // The range check also covers an empty kind, for which draw returns 0: index 0 is not below size
  // 0, so nothing is switched.
  if (index >= 0 && index < static_cast<int>(pieces.size()))
    show(pieces[static_cast<std::size_t>(index)], on);
}

}  // namespace

int AllCharacterController::stage() const {
  // Only the top is capped: a stored 9 becomes 5, while -1 stays -1 and falls to the default case
  // when dressing.
  return std::min(world().system<KeyValueStore>().getInt(keys::CharLevel), kMaxStage);
}

int AllCharacterController::draw(const std::vector<Ref<GameObject>>& pieces) {
  if (pieces.empty()) return 0;
  // The result is used directly as an index, so a kind with four pieces gives 0 to 3.
  return world().random().range(0, static_cast<int>(pieces.size()));
}

void AllCharacterController::onStart() {
  // Dressing hides only the skin at skinIndex. If the scene sets that index to 2, a skin 0 left
  // switched on would otherwise show together with the drawn one.
  show(skins, 0, false);
  currentCharLevel = stage();
  HandleCurrentOutfit();
  // Must follow the dressing, because the low-detail twins are picked by the indices just drawn.
  if (isLevelEndChar) MakeCharLowPoly();
}

// Each stage first takes off the old pieces, then draws new indices, then puts the new pieces on.
// The order matters because a draw overwrites the only record of what is worn: with hair 1 on and
// hair 3 drawn, hiding after the draw would leave hair 1 showing. Drawing the same piece again
// just switches it off and on.
void AllCharacterController::HandleCurrentOutfit() {
  currentCharLevel = stage();
  switch (currentCharLevel) {
    case 0:
      show(sweaters, sweaterIndex, false);
      show(hairs, hairIndex, false);
      show(skins, skinIndex, false);
      show(level1Pant, false);
      show(level1_2Glass, false);
      hairIndex = draw(hairs);
      skinIndex = draw(skins);
      sweaterIndex = draw(sweaters);
      show(sweaters, sweaterIndex, true);
      show(hairs, hairIndex, true);
      show(skins, skinIndex, true);
      show(level1Pant, true);
      show(level1_2Glass, true);
      break;
    case 1:
      // Takes off the sweater and pants that stage 0 put on. The glasses belong to both stages, so
      // they are hidden here and shown again below.
      show(sweaters, sweaterIndex, false);
      show(hairs, hairIndex, false);
      show(skins, skinIndex, false);
      show(level1Pant, false);
      show(level1_2Glass, false);
      hairIndex = draw(hairs);
      skinIndex = draw(skins);
      tshirtIndex = draw(tshirts);
      show(tshirts, tshirtIndex, true);
      show(hairs, hairIndex, true);
      show(skins, skinIndex, true);
      show(level2Tight, true);
      show(level1_2Glass, true);
      break;
    case 2:
      // Clears the stage 1 clothes. From here on a bikini is drawn too, worn together with a
      // T-shirt at this stage.
      show(tshirts, tshirtIndex, false);
      show(hairs, hairIndex, false);
      show(skins, skinIndex, false);
      show(level2Tight, false);
      show(level1_2Glass, false);
      hairIndex = draw(hairs);
      skinIndex = draw(skins);
      tshirtIndex = draw(tshirts);
      bikiniIndex = draw(bikinis);
      show(hairs, hairIndex, true);
      show(skins, skinIndex, true);
      show(tshirts, tshirtIndex, true);
      show(bikinis, bikiniIndex, true);
      break;
    case 3:
      show(hairs, hairIndex, false);
      show(skins, skinIndex, false);
      // The T-shirt goes for good at this stage and the shorts come in, while the bikini is drawn
      // anew.
      show(tshirts, tshirtIndex, false);
      show(bikinis, bikiniIndex, false);
      hairIndex = draw(hairs);
      skinIndex = draw(skins);
      bikiniIndex = draw(bikinis);
      show(hairs, hairIndex, true);
      show(skins, skinIndex, true);
      show(bikinis, bikiniIndex, true);
      show(shortObject, true);
      break;
    case 4:
      show(hairs, hairIndex, false);
      show(skins, skinIndex, false);
      show(bikinis, bikiniIndex, false);
      // The shorts of stage 3 make way for the pareo and sunglasses.
      show(shortObject, false);
      hairIndex = draw(hairs);
      skinIndex = draw(skins);
      bikiniIndex = draw(bikinis);
      show(hairs, hairIndex, true);
      show(skins, skinIndex, true);
      show(bikinis, bikiniIndex, true);
      show(level4Pareo, true);
      show(level4_5Sunglass, true);
      break;
    case 5:
      show(hairs, hairIndex, false);
      show(skins, skinIndex, false);
      show(bikinis, bikiniIndex, false);
      // Stage 4's pareo and sunglasses come off before the hat, the necklace and the other
      // sunglasses go on.
      show(level4Pareo, false);
      show(level4_5Sunglass, false);
      hairIndex = draw(hairs);
      skinIndex = draw(skins);
      bikiniIndex = draw(bikinis);
      show(hairs, hairIndex, true);
      show(skins, skinIndex, true);
      show(bikinis, bikiniIndex, true);
      // The top stage's hat does not sit on hair 2.
      if (hairIndex == 2) {
        show(hairs, 2, false);
        show(hairs, 1, true);
        // The index has to follow the swap, or later calls would hide hair 2 and leave hair 1 on,
        // and the low-detail twin would not match.
        hairIndex = 1;
      }
      show(level4Hat, true);
      show(level6Necklace, true);
      show(level6Sunglass, true);
      break;
    default:  // a negative stage dresses nothing
      break;
  }
}

// Hides the detailed hair, skin and bikini and shows the twins at the same indices, so it relies
// on a dressing having drawn them. Clothes that have no twin here, such as sweaters and T-shirts,
// stay as they are.
void AllCharacterController::MakeCharLowPoly() {
  currentCharLevel = stage();
  show(hairs, hairIndex, false);
  show(skins, skinIndex, false);
  show(bikinis, bikiniIndex, false);
  show(lowPolyHairs, hairIndex, true);
  show(lowPolySkins, skinIndex, true);
  // Stages 0 and 1 draw no bikini, so bikiniIndex means nothing there and its twin must stay off.
  if (currentCharLevel >= 2) show(lowPolyBikinis, bikiniIndex, true);
  if (currentCharLevel == 3) {
    // At stage 3 two low-detail hairs are replaced by others: 3 by 4, and 2 by 1. The else keeps
    // this to one replacement, and hairIndex is updated so that CloseOldOutfit hides the twin
    // really shown.
    if (hairIndex == 3) {
      show(lowPolyHairs, 3, false);
      show(lowPolyHairs, 4, true);
      hairIndex = 4;
    } else if (hairIndex == 2) {
      show(lowPolyHairs, 2, false);
      show(lowPolyHairs, 1, true);
      hairIndex = 1;
    }
  } else if (currentCharLevel == 1) {
    // Legs are swapped only at stages 0 and 1, the two stages with a low-detail leg piece.
    show(level2Tight, false);
    show(lowPolyTight, true);
  } else if (currentCharLevel == 0) {
    show(level1Pant, false);
    show(lowPolyJean, true);
  }
}

// Uses the current indices, so it has to run before a new dressing draws others.
void AllCharacterController::CloseOldOutfit() {
  currentCharLevel = stage();
  show(hairs, hairIndex, false);
  show(skins, skinIndex, false);
  show(bikinis, bikiniIndex, false);
  show(tshirts, tshirtIndex, false);
  show(sweaters, sweaterIndex, false);
  // Both detail levels are hidden without asking which one is worn, as switching off a piece that
  // is already off changes nothing.
  show(lowPolyHairs, hairIndex, false);
  show(lowPolySkins, skinIndex, false);
  show(lowPolyBikinis, bikiniIndex, false);
  // Stages 1 and 2 clear what the stage below put on, for instance the stage 0 pants at a stored
  // 1, which suits a call made after the stage was raised. Stages 3 to 5 clear their own extras.
  switch (currentCharLevel) {
    case 1:
      show(lowPolyJean, false);
      show(level1Pant, false);
      show(level1_2Glass, false);
      break;
    case 2:
      show(lowPolyTight, false);
      show(level2Tight, false);
      show(level1_2Glass, false);
      break;
    case 3:
      show(shortObject, false);
      break;
    case 4:
      show(level4Pareo, false);
      show(level4_5Sunglass, false);
      break;
    case 5:
      show(level4Hat, false);
      show(level6Necklace, false);
      show(level6Sunglass, false);
      break;
    default:
      break;
  }
}

void AllCharacterController::reflect(TypeBuilder<AllCharacterController>& t) {
  using C = AllCharacterController;
  t.field("isLevelEndChar", &C::isLevelEndChar)
      .field("hairs", &C::hairs)
      .field("skins", &C::skins)
      .field("bikinis", &C::bikinis)
      .field("sweaters", &C::sweaters)
      .field("tshirts", &C::tshirts)
      .field("shortObject", &C::shortObject)
      .field("lowPolyHairs", &C::lowPolyHairs)
      .field("lowPolySkins", &C::lowPolySkins)
      .field("lowPolyBikinis", &C::lowPolyBikinis)
      .field("lowPolyTight", &C::lowPolyTight)
      .field("lowPolyJean", &C::lowPolyJean)
      .field("level1Pant", &C::level1Pant)
      .field("level1_2Glass", &C::level1_2Glass)
      .field("level2Tight", &C::level2Tight)
      .field("level4Pareo", &C::level4Pareo)
      .field("level4Hat", &C::level4Hat)
      .field("level4_5Sunglass", &C::level4_5Sunglass)
      .field("level6Sunglass", &C::level6Sunglass)
      .field("level6Necklace", &C::level6Necklace)
      .field("currentCharLevel", &C::currentCharLevel, Access::Private)
      .field("hairIndex", &C::hairIndex)
      .field("skinIndex", &C::skinIndex)
      .field("bikiniIndex", &C::bikiniIndex)
      .field("sweaterIndex", &C::sweaterIndex)
      .field("tshirtIndex", &C::tshirtIndex)
      .field("evolveEffect", &C::evolveEffect)
      .op("HandleCurrentOutfit", &C::HandleCurrentOutfit)
      .op("MakeCharLowPoly", &C::MakeCharLowPoly)
      .op("CloseOldOutfit", &C::CloseOldOutfit);
}

}  // namespace soak
