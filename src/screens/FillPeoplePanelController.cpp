/*
 * Upper-cases two strings and writes them to the pop-up's labels, skipping a holder or label that
 * is absent.
 */
#include "screens/FillPeoplePanelController.h"

#include <cctype>

#include "platform/ui/TextLabel.h"

namespace soak {

namespace {

std::string upper(std::string s) {
  // toupper is undefined for negative values other than EOF, hence the unsigned cast; "14/20"
  // passes through unchanged.
  for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return s;
}

void write(const Ref<GameObject>& holder, std::string text) {
  if (!holder) return;
  if (auto* label = holder->getComponent<TextLabel>()) label->setText(std::move(text));
}

}  // namespace

void FillPeoplePanelController::OpenFillPeoplePanel(std::string placeName, std::string amount) {
  write(placeNameObject, upper(std::move(placeName)));
  write(fillAmountObject, upper(std::move(amount)));
}

}  // namespace soak
