/*
 * Builds the signboard text from the stored player name and fits its letter size to the length.
 * onStart and later SetName calls take the same path: find the label in child 0, remember its
 * size, build the text, then set both.
 */
#include "customisation/SignboardController.h"

#include "flow/ProgressKeys.h"
#include "platform/core/World.h"
#include "platform/graphics/TextLabel3D.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/TextInput.h"

namespace soak {

void SignboardController::onStart() {
  SetName();
}

TextLabel3D* SignboardController::label() const {
  GameObject* text = gameObject().child(0);
  return text ? text->getComponent<TextLabel3D>() : nullptr;
}

std::string SignboardController::textFor(std::string_view storedName) {
  if (storedName.empty()) return std::string(kNoName);
  return std::string(storedName) + std::string(kSuffix);
}

float SignboardController::fittedSize(std::string_view text, float fullSize) {
  // The suffix counts too: a 10-character name makes 20 characters with it, so the letters get
  // 16/20, or 0.8, of the full size.
  const auto count = static_cast<float>(TextInput::characterCount(text));
  if (count <= static_cast<float>(kCharactersAtFullSize)) return fullSize;
  return fullSize * static_cast<float>(kCharactersAtFullSize) / count;
}

void SignboardController::SetName() {
  TextLabel3D* l = label();
  if (!l) return;
  // Read only while unset; a later call would otherwise take an already reduced size as the full
  // one and shrink the letters again.
  if (fullSize_ <= 0) fullSize_ = l->fontSize();
  const std::string text = textFor(world().system<KeyValueStore>().getString(keys::PlayerName));
  l->setText(text);
  l->setFontSize(fittedSize(text, fullSize_));
}

void SignboardController::reflect(TypeBuilder<SignboardController>& t) {
  t.op("SetName", &SignboardController::SetName);
}

}  // namespace soak
