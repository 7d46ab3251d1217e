#pragma once
// The pictures of the interface, drawn in code by sprite name: buttons, bars,
// panels, counters and icons in the game's bright style. A name that is not
// known draws a rounded panel of the image's colour; no name draws a plain
// rectangle (the dimmed backdrops behind panels).

#include <string_view>

#include "platform/core/MathTypes.h"
#include "platform/core/Screen.h"

namespace soak {

class UiPainter;

/// How much of a picture is shown (a filled image).
struct SpriteFill {
  bool filled = false;  ///< only part of the picture is shown
  float amount = 1;     ///< the part shown, 0..1
  int method = 0;       ///< 0 from the left, 1 from the bottom, 2 clockwise from the top
};

/// The looks a sprite name can have.
enum class SpriteLook {
  Plain,           ///< no name: a plain rectangle of the colour
  Panel,           ///< an unknown name: a rounded panel of the colour
  Splash,          ///< the loading screen's picture
  BarBack,         ///< the groove of a bar or slider
  BarFill,         ///< the filling of a bar or slider
  Button,          ///< a green push button
  Claim,           ///< an orange button that plays a video
  Frame,           ///< a white panel with a shadow
  Row,             ///< a pale list row
  Gem,             ///< a gem
  GemCounter,      ///< the dark pill behind a gem count, with the gem at its left
  Backing,         ///< a dark see-through pill behind figures shown over the world
  Gear,            ///< the settings button
  Pause,           ///< the pause button
  Retry,           ///< a round retry button
  SoundOn,         ///< speaker
  SoundOff,        ///< speaker, struck out
  VibrationOn,     ///< phone buzzing
  VibrationOff,    ///< phone, struck out
  Caption,         ///< a picture of words ("SoundOnText"): drawn as the words
  Hand,            ///< the tutorial's pointing hand
  Swipe,           ///< the steering hint: arrows both ways
  JoystickBase,    ///< the joystick's ring
  JoystickHandle,  ///< the joystick's knob
  MultiplierBar,   ///< the reward multiplier's coloured bands
  NoVideo,         ///< the "no video" notice card
  People,          ///< a person figure
  Hanger,          ///< a clothes hanger
  Evolution,       ///< a mansion picture; the trailing number is its stage
};

/// Reads a sprite name.
SpriteLook spriteLookFor(std::string_view sprite);

/// Draws the picture `sprite` in `r` tinted by `tint` (alpha included).
void drawSprite(UiPainter& painter, std::string_view sprite, const Rect& r, const Color& tint,
                const SpriteFill& fill);

}  // namespace soak
