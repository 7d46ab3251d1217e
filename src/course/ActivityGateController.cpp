/*
 * Fades a gate once per start: its caption, its own first material and its parent's materials all
 * go to kFadedAlpha, and a part that isn't found is skipped.
 */
#include "course/ActivityGateController.h"

#include "course/CourseLooks.h"
#include "platform/core/GameObject.h"
#include "platform/graphics/RendererComponent.h"
#include "platform/graphics/TextLabel3D.h"

namespace soak {

void ActivityGateController::onStart() {
  isTrigerred = false;
  isTransparent = false;
}

void ActivityGateController::MakeTransparent() {
  if (isTransparent) return;
  isTransparent = true;
  GameObject* parent = gameObject().parent();
  // The caption is found by position, so it must stay the parent's first child.
  if (GameObject* caption = parent ? parent->child(0) : nullptr)
    if (auto* label = caption->getComponent<TextLabel3D>())
      label->setColor(Color{0, 0, 0, kFadedAlpha});
  if (RendererComponent* body = course::rendererOf(&gameObject()))
    course::fadeFirstMaterial(*body, kFadedAlpha, false);
  if (RendererComponent* frame = course::rendererOf(parent))
    course::fadeMaterials(*frame, kFadedAlpha, true);
}

}  // namespace soak
