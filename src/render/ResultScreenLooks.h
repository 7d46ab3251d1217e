#pragma once
// Pictures of the level end's screens that the shared sprite looks do not draw:
// the reward multiplier's swinging needle, turned with its element, and the
// leaderboard's flags.

#include <string_view>

#include "platform/core/MathTypes.h"
#include "platform/core/Screen.h"

namespace soak {

class UiPainter;

/// Whether `sprite` names one of these pictures ("Needle", "Flag3").
bool isResultScreenSprite(std::string_view sprite);

/// Draws such a picture in `r`, turned by `degrees` (counter-clockwise on screen) about
/// `pivot` (pixels); a flag ignores the turn. Draws nothing for any other name.
void drawResultScreenSprite(UiPainter& painter, std::string_view sprite, const Rect& r, Vec2 pivot,
                            float degrees, const Color& tint);

}  // namespace soak
