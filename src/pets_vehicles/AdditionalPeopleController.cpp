/*
 * Matches a group's visible crowd and its sign to one shared number,
 * LevelEndPimpController::AdditionalPeopleCount. The start-up step looks up the crowd holder
 * first, because ActivatePeople does nothing without it. The count is read only when the two
 * refresh methods run, so code that changes it later has to call both again to keep crowd and sign
 * in agreement.
 */
#include "pets_vehicles/AdditionalPeopleController.h"

#include <string>

#include "island/LevelEndPimpController.h"
#include "platform/anim/Animator.h"
#include "platform/graphics/TextLabel3D.h"
#include "platform/ui/TextLabel.h"

namespace soak {

void AdditionalPeopleController::onStart() {
  isUsed = false;
  peopleParent = gameObject().child(0);
  ActivatePeople();
  SetText();
}

void AdditionalPeopleController::ActivatePeople() {
  if (!peopleParent) return;
  const int shown = LevelEndPimpController::AdditionalPeopleCount;
  int i = 0;
  for (GameObject* person : peopleParent->children()) {
    // With a count of 20 and 45 children, indices 0 to 19 show and 20 to 44 hide; a count of zero
    // hides everyone.
    person->setActive(i < shown);
    ++i;
  }
}

void AdditionalPeopleController::SetText() {
  GameObject* sign = gameObject().child(1);
  GameObject* text = sign ? sign->child(0) : nullptr;
  if (!text) return;
  std::string words =
      "GET " + std::to_string(LevelEndPimpController::AdditionalPeopleCount) + " PEOPLE";
  // The flat label is tried only when there is no 3D one, so the text is moved at most once.
  if (auto* label = text->getComponent<TextLabel3D>())
    label->setText(std::move(words));
  else if (auto* flat = text->getComponent<TextLabel>())
    flat->setText(std::move(words));
}

void AdditionalPeopleController::ChangeBodyguardAnimation() {
  for (const Ref<GameObject>& guard : bodyGuards)
    if (guard)
      if (auto* anim = guard->getComponent<Animator>()) anim->setTrigger("Allow");
}

void AdditionalPeopleController::reflect(TypeBuilder<AdditionalPeopleController>& t) {
  using C = AdditionalPeopleController;
  t.field("bodyGuards", &C::bodyGuards)
      .field("peopleParent", &C::peopleParent)
      .field("isUsed", &C::isUsed)
      .op("ActivatePeople", &C::ActivatePeople)
      .op("SetText", &C::SetText)
      .op("ChangeBodyguardAnimation", &C::ChangeBodyguardAnimation);
}

}  // namespace soak
