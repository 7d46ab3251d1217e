/*
 * Gives a passenger a random look at start by hiding the variants in its clothing lists and then
 * showing one each of skin, hair, necklace and shorts. Hiding must come first: the random step
 * only switches variants on, so calling it again by itself could leave two of a kind visible.
 */
#include "runner/MalePassengerController.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace soak {

namespace {

void hideAll(const std::vector<Ref<GameObject>>& variants) {
  for (const auto& v : variants)
    if (v) v->setActive(false);
}

// Draws an index in [0, count) and shows that variant; returns the index.
int showOneAtRandom(Random& random, const std::vector<Ref<GameObject>>& variants) {
  const int index = random.range(0, static_cast<int>(variants.size()));
  // Guards both an empty list and an empty slot; in either case nothing is shown.
  if (index < static_cast<int>(variants.size()) && variants[static_cast<std::size_t>(index)])
    variants[static_cast<std::size_t>(index)]->setActive(true);
  return index;
}

}  // namespace

void MalePassengerController::onStart() {
  CloseAllClothes();
  RandomizeClothes();
}

void MalePassengerController::CloseAllClothes() {
  hideAll(beards);
  hideAll(skin);
  hideAll(hair);
  hideAll(necklaces);
  hideAll(shorts);
}

void MalePassengerController::RandomizeClothes() {
  Random& random = world().random();
  // Of the four draws, only the skin's index is kept. Reordering the draws would change the looks
  // a given random sequence produces.
  skinIndex = showOneAtRandom(random, skin);
  showOneAtRandom(random, hair);
  showOneAtRandom(random, necklaces);
  showOneAtRandom(random, shorts);
}

void MalePassengerController::reflect(TypeBuilder<MalePassengerController>& t) {
  using M = MalePassengerController;
  t.field("beards", &M::beards)
      .field("skin", &M::skin)
      .field("hair", &M::hair)
      .field("necklaces", &M::necklaces)
      .field("shorts", &M::shorts)
      .field("lowPolySkins", &M::lowPolySkins)
      .field("skinIndex", &M::skinIndex)
      .op("CloseAllClothes", &M::CloseAllClothes)
      .op("RandomizeClothes", &M::RandomizeClothes);
}

}  // namespace soak
