/*
 * Adds the eight interface component types to the registry it is given, one call each; a new
 * component needs its own line here to be registered along with them.
 */
#include "platform/ui/UiTypes.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FloatingJoystick.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TextLabel.h"

namespace soak {

void registerUiTypes(TypeRegistry& types) {
  types.add<RectTransform>();
  types.add<Canvas>();
  types.add<Image>();
  types.add<TextLabel>();
  types.add<Button>();
  types.add<TextInput>();
  types.add<CanvasGroup>();
  types.add<FloatingJoystick>();
}

}  // namespace soak
