/*
 * Carries a typed host name from the text field into the store and shows how the save went.
 * SavePlayerName writes the text under the temporary key and then hands control to the
 * ButtonHandler instance; ShowSavedText or ShowFailText presents the outcome. Both empty the
 * field, but only success returns to the start panel.
 */
#include "customisation/NameCharPanel.h"

#include "flow/ButtonHandler.h"
#include "flow/ProgressKeys.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TextLabel.h"

namespace soak {

void NameCharPanel::onEnabled() {
  // ShowSavedText closes the panel with its message still active, so the message is hidden here
  // before the next visit shows it again.
  if (savedText) savedText->setActive(false);
}

void NameCharPanel::SavePlayerName() {
  auto* input = inputField ? inputField->getComponent<TextInput>() : nullptr;
  KeyValueStore& s = world().system<KeyValueStore>();
  // Without a field or text input an empty string is stored, which replaces a name left from an
  // earlier try.
  s.setString(keys::TempPlayerName, input ? input->text() : std::string());
  // Saved before the claim starts, so the name is already in the store when the claim runs.
  s.save();
  if (ButtonHandler::instance) ButtonHandler::instance->ClaimNameCharacter();
}

void NameCharPanel::ClearNameField() {
  if (auto* input = inputField ? inputField->getComponent<TextInput>() : nullptr)
    input->setText("");
}

void NameCharPanel::CloseNamingPanel() {
  if (startPanel) startPanel->setActive(true);
  gameObject().setActive(false);
}

void NameCharPanel::ShowSavedText() {
  if (savedText) {
    savedText->setActive(true);
    if (auto* label = savedText->getComponent<TextLabel>()) label->setText(kSavedText);
  }
  ClearNameField();
  CloseNamingPanel();
}

void NameCharPanel::ShowFailText() {
  if (savedText) {
    savedText->setActive(true);
    if (auto* label = savedText->getComponent<TextLabel>()) {
      label->setText(kFailText);
      // Ends a fade left from an earlier failure, which would otherwise compete with the new one
      // for the label's colour.
      killTweens(*label);
      label->setColor({1, 1, 1, 0});
      // The last callback runs about four seconds later, so it holds its own reference and tests
      // it before hiding the message.
      Ref<GameObject> message = savedText;
      auto get = [label] { return label->color(); };
      auto set = [label](const Color& c) { label->setColor(c); };
      tweenColor(*label, get, set, {1, 1, 1, 1}, 2.0f).onComplete([label, get, set, message] {
        tweenColor(*label, get, set, {0, 0, 0, 0}, 2.0f).onComplete([message] {
          if (message) message->setActive(false);
        });
      });
    }
  }
  ClearNameField();
}

void NameCharPanel::reflect(TypeBuilder<NameCharPanel>& t) {
  using C = NameCharPanel;
  t.field("inputField", &C::inputField)
      .field("saveButton", &C::saveButton)
      .field("closeButton", &C::closeButton)
      .field("clearButton", &C::clearButton)
      .field("savedText", &C::savedText)
      .field("startPanel", &C::startPanel)
      .op("SavePlayerName", &C::SavePlayerName)
      .op("ClearNameField", &C::ClearNameField)
      .op("CloseNamingPanel", &C::CloseNamingPanel)
      .op("ShowSavedText", &C::ShowSavedText)
      .op("ShowFailText", &C::ShowFailText);
}

}  // namespace soak
