/*
 * Works out what canvas groups do to an object by walking from it up through its parents and
 * looking at the groups on the way. Nothing is cached, so a change to a group shows at the next
 * query.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace soak {

void CanvasGroup::setAlpha(float alpha) {
  alpha_ = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
}

float CanvasGroup::effectiveAlpha(const GameObject& object) {
  float a = 1;
  // Every enabled group on an object counts: alphas of 0.5 on the object and 0.5 on its parent
  // give 0.25, and no group at all gives 1.
  for (const GameObject* g = &object; g; g = g->parent())
    for (auto& c : g->components())
      if (auto* group = dynamic_cast<const CanvasGroup*>(c.get());
          group && group->enabled() && !group->destroyRequested())
        a *= group->alpha_;
  return a;
}

// Only the interactable flag matters here; a group faded to alpha 0 still lets its controls
// respond.
bool CanvasGroup::allowsInteraction(const GameObject& object) {
  for (const GameObject* g = &object; g; g = g->parent())
    for (auto& c : g->components())
      if (auto* group = dynamic_cast<const CanvasGroup*>(c.get());
          group && group->enabled() && !group->destroyRequested() && !group->interactable_)
        return false;
  return true;
}

void CanvasGroup::reflect(TypeBuilder<CanvasGroup>& t) {
  t.property<float>("alpha", &CanvasGroup::alpha, &CanvasGroup::setAlpha)
      .property<bool>("interactable", &CanvasGroup::interactable, &CanvasGroup::setInteractable)
      .property<bool>("blocksRaycasts", &CanvasGroup::blocksRaycasts,
                      &CanvasGroup::setBlocksRaycasts);
}

}  // namespace soak
