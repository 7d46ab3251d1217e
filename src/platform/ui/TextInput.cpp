/*
 * Edits a UTF-8 string by whole code points. Typing, deleting, setting the text and changing the
 * limit all hand a candidate string to changeTo, which cuts it, stops if nothing changed, and
 * otherwise stores it and runs the change event once the field is in play. Focusing and ending an
 * edit share one flag, so an edit reports its end once.
 */
#include "platform/ui/TextInput.h"

#include <stdexcept>

#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"

namespace soak {

namespace {
bool isContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
}  // namespace

std::size_t TextInput::characterCount(std::string_view text) {
  std::size_t n = 0;
  for (char c : text)
    if (!isContinuation(c)) ++n;
  return n;
}

void TextInput::applyLimit(std::string& text) const {
  if (characterLimit_ <= 0) return;
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (isContinuation(text[i])) continue;
    // This is the first byte of one character too many. With a limit of 2, "aéb" takes four bytes
    // and the cut falls at index 3, so the two bytes of é stay together.
    if (count == static_cast<std::size_t>(characterLimit_)) {
      text.resize(i);
      return;
    }
    ++count;
  }
}

void TextInput::changeTo(std::string text) {
  applyLimit(text);
  // Compared after the cut, so typing into a full field changes nothing and runs no event.
  if (text == text_) return;
  text_ = std::move(text);
  if (inPlay_) onValueChanged.invoke(gameObject(), text_);
}

void TextInput::setText(std::string text) {
  changeTo(std::move(text));
}

void TextInput::type(std::string_view typed) {
  if (typed.empty()) return;
  std::string next = text_;
  next.append(typed);
  changeTo(std::move(next));
}

void TextInput::backspace() {
  if (text_.empty()) return;
  std::string next = text_;
  // Walks back from the last byte to the one that starts its character; stopping at 0 keeps the
  // index in range even if no such byte exists.
  std::size_t end = next.size() - 1;
  while (end > 0 && isContinuation(next[end])) --end;
  next.resize(end);
  changeTo(std::move(next));
}

void TextInput::setCharacterLimit(int limit) {
  if (limit < 0) format::throwInvalidArgument({"TextInput: character limit must not be negative"});
  characterLimit_ = limit;
  // A lower limit can shorten the text and so run onValueChanged; a higher one leaves it alone.
  changeTo(text_);
}

bool TextInput::canEdit() const {
  return interactable_ && isActiveAndEnabled() && !destroyRequested() &&
         CanvasGroup::allowsInteraction(gameObject());
}

bool TextInput::focus() {
  if (!canEdit()) return false;
  // Selecting comes first, so a field that loses the selection ends its edit before this one is
  // marked focused.
  UiSystem::of(world()).setSelected(&gameObject());
  focused_ = true;
  return true;
}

void TextInput::endEdit() {
  if (!focused_) return;
  // Cleared before the event, so a listener that calls endEdit again returns at the check above.
  focused_ = false;
  onEndEdit.invoke(gameObject(), text_);
}

void TextInput::onCreated() {
  inPlay_ = true;
}

void TextInput::onDisabled() {
  // A field that goes away stops being edited, and says so.
  endEdit();
}

void TextInput::reflect(TypeBuilder<TextInput>& t) {
  t.property<std::string>("text", &TextInput::text,
                          [](TextInput& i, const std::string& s) { i.setText(s); })
      .property<int>("characterLimit", &TextInput::characterLimit, &TextInput::setCharacterLimit)
      .property<std::string>("placeholder", &TextInput::placeholder,
                             [](TextInput& i, const std::string& s) { i.setPlaceholder(s); })
      .property<bool>("interactable", &TextInput::interactable, &TextInput::setInteractable);
  detail::bindingList(t, "onValueChanged", &TextInput::onValueChanged);
  detail::bindingList(t, "onEndEdit", &TextInput::onEndEdit);
  t.property<bool>("isFocused", &TextInput::isFocused)
      .property<bool>("canEdit", &TextInput::canEdit)
      .op("Focus", &TextInput::focus)
      .op("Type", &TextInput::typeText)
      .op("Backspace", &TextInput::backspace)
      .op("EndEdit", &TextInput::endEdit);
}

}  // namespace soak
