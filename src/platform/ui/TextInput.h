#pragma once
// An editable line of text.

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/ui/UiEvent.h"

namespace soak {

template <class C>
class TypeBuilder;

/// A text field. A tap focuses it (it becomes the selected control); the front
/// end or the headless driver then types into it. Editing ends with `endEdit`
/// or when another control is selected. Lengths count characters (UTF-8 code
/// points), not bytes. Text set before the field is first in play (by a loader)
/// runs no events.
class TextInput : public Component {
  SOAK_COMPONENT(TextInput)

  /// Runs with the new text whenever the text changes.
  UiEvent<const std::string&> onValueChanged;
  /// Runs with the text when editing ends.
  UiEvent<const std::string&> onEndEdit;

  /// The text held.
  const std::string& text() const { return text_; }
  /// Replaces the text (cut to the character limit); runs `onValueChanged` when it changed.
  void setText(std::string text);
  /// Appends typed text (cut to the character limit); runs `onValueChanged` when it changed.
  void type(std::string_view typed);
  /// Removes the last character; runs `onValueChanged` when there was one.
  void backspace();

  /// Most characters the field holds; 0 means no limit.
  int characterLimit() const { return characterLimit_; }
  /// Sets the limit (0 for none; negative is an error) and cuts the text to it.
  void setCharacterLimit(int limit);
  /// Text shown while the field is empty.
  const std::string& placeholder() const { return placeholder_; }
  /// Sets the text shown while the field is empty.
  void setPlaceholder(std::string placeholder) { placeholder_ = std::move(placeholder); }

  /// The field's own interactable flag.
  bool interactable() const { return interactable_; }
  /// Sets the field's own interactable flag.
  void setInteractable(bool interactable) { interactable_ = interactable; }
  /// Active, enabled, interactable and not switched off by a canvas group above it.
  bool canEdit() const;

  /// Whether the field is being edited.
  bool isFocused() const { return focused_; }
  /// What a tap does: when the field can be edited it becomes the selected control and is edited.
  bool focus();
  /// Ends editing and runs `onEndEdit`; does nothing when not focused.
  void endEdit();

  /// Number of characters (code points) of a UTF-8 text.
  static std::size_t characterCount(std::string_view text);

  /// From now on changes run events.
  void onCreated() override;
  /// A field that goes away ends its edit.
  void onDisabled() override;

  /// Registers what scene files and the driver reach by name.
  static void reflect(TypeBuilder<TextInput>& t);

 private:
  // Typing by name passes an owned string.
  void typeText(const std::string& typed) { type(typed); }

  /// Cuts the text to the limit.
  void applyLimit(std::string& text) const;
  void changeTo(std::string text);

  std::string text_;
  std::string placeholder_;
  int characterLimit_ = 0;
  bool interactable_ = true;
  bool focused_ = false;
  bool inPlay_ = false;  // set once created: fields set by a loader before that fire no events
};

}  // namespace soak
