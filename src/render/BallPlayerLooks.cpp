#include "render/BallPlayerLooks.h"

#include <algorithm>
#include <cmath>
#include <span>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "render/MeshBuilder.h"
#include "render/Palette.h"

namespace soak {

namespace {

constexpr unsigned kSkin = 0xE0AC84, kDark = 0x2A2233;

/// A body without swinging arms: slot 0 is the shirt (the material's colour shows); the skin and
/// the rest of the kit keep their colours in slots 3 and 4, past those the drawing gives a
/// person without materials.
void body(MeshBuilder& b, unsigned shorts, bool leftArm) {
  b.slot(3).color(hex(kSkin));
  for (float x : {-0.075f, 0.075f}) b.box({x, 0.2f, 0}, {0.1f, 0.4f, 0.11f});
  b.box({0, 0.78f, 0}, {0.07f, 0.06f, 0.07f});
  b.sphere({0, 0.875f, 0}, {0.12f, 0.13f, 0.12f}, 4, 7);
  if (leftArm) b.box({0.2f, 0.6f, 0}, {0.075f, 0.3f, 0.085f});
  b.slot(0).color(hex(0xFFFFFF)).cylinder({0, 0.44f, 0}, 0.135f, 0.16f, 0.33f, 7);
  b.slot(4).color(hex(shorts)).box({0, 0.43f, 0}, {0.3f, 0.15f, 0.2f});
  b.color(hex(kDark));
  for (float x : {-0.045f, 0.045f}) b.box({x, 0.885f, 0.112f}, {0.025f, 0.03f, 0.02f});
  b.color(hex(0xF4F4F0));
  for (float x : {-0.075f, 0.075f}) b.box({x, 0.04f, 0.02f}, {0.11f, 0.08f, 0.15f});
}

/// Both arms hanging from a pivot between the shoulders, `apart` from each other.
void arms(MeshBuilder& b, float apart) {
  b.slot(0).color(hex(kSkin));
  for (float x : {-apart / 2, apart / 2}) b.box({x, -0.15f, 0}, {0.075f, 0.3f, 0.085f});
}

/// The turn of a swinging piece at `t` along `keys` (seconds or fractions, degrees), eased
/// between keys; before the first and after the last it holds.
struct Key {
  float at, degrees;
};
float through(std::span<const Key> keys, float t) {
  if (t <= keys.front().at) return keys.front().degrees;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].at) {
      const float u = (t - keys[i - 1].at) / std::max(keys[i].at - keys[i - 1].at, 1e-4f);
      const float s = u * u * (3 - 2 * u);
      return keys[i - 1].degrees + (keys[i].degrees - keys[i - 1].degrees) * s;
    }
  }
  return keys.back().degrees;
}

// Forward swings of the arms (degrees up from hanging down, towards +z) through a pass, and
// the club's swing across the golfer (degrees towards the golfer's right, away from the
// flag) through the 6 s of the golfer's swing, the ball struck at 1 s.
constexpr Key kTennisPass[] = {{0, 10}, {0.3f, -50}, {0.55f, 120}, {1, 10}};
constexpr Key kVolleyPass[] = {{0, 20}, {0.35f, 165}, {0.6f, 165}, {1, 20}};
constexpr float kAddress = -24;  // the club's head on the ball, beside the golfer's front foot
constexpr Key kGolfSwing[] = {{0, kAddress}, {0.7f, 150},  {1.0f, kAddress},
                              {1.25f, -140}, {2.0f, -140}, {2.8f, kAddress}};

Mat4 forward(float degrees) {
  return glm::rotate(Mat4(1.0f), glm::radians(-degrees), Vec3(1, 0, 0));
}

}  // namespace

bool isBallPlayerMesh(std::string_view name) {
  return name.starts_with("player_") || isSwingPiece(name);
}

Mesh buildBallPlayerMesh(std::string_view name) {
  MeshBuilder b;
  if (name == "player_tennis") {
    body(b, 0xF4F4F0, true);
    b.color(hex(0xE8322E)).cylinder({0, 0.93f, 0}, 0.125f, 0.125f, 0.04f, 8);  // a sweatband
  } else if (name == "player_volley") {
    body(b, 0x1C1C24, false);
    b.color(hex(0xF2C230)).sphere({0, 0.91f, -0.02f}, {0.128f, 0.1f, 0.13f}, 3, 7);
  } else if (name == "player_golfer") {
    body(b, 0xF4EEE4, false);
    b.color(hex(0xF4F4F0)).sphere({0, 0.94f, 0}, {0.13f, 0.08f, 0.13f}, 3, 8);
    b.box({0, 0.94f, 0.13f}, {0.18f, 0.02f, 0.12f});  // the cap's peak
  } else if (name == "swing_racket") {
    b.slot(0).color(hex(kSkin)).box({0, -0.15f, 0}, {0.075f, 0.3f, 0.085f});
    b.slot(1).color(hex(kDark)).box({0, -0.37f, 0}, {0.03f, 0.14f, 0.03f});
    b.color(hex(0xE8322E)).sphere({0, -0.55f, 0}, {0.09f, 0.11f, 0.012f}, 3, 10);
    b.color(hex(0xF4F4F0)).sphere({0, -0.55f, 0}, {0.075f, 0.095f, 0.016f}, 3, 10);
  } else if (name == "swing_arms") {
    arms(b, 0.4f);
  } else if (name == "swing_club") {
    arms(b, 0.14f);
    b.slot(1).color(hex(0xF4F4F0)).box({0, -0.32f, 0}, {0.11f, 0.07f, 0.09f});
    b.color(hex(0xC8CCD4)).box({0, -0.53f, 0}, {0.02f, 0.42f, 0.02f});
    b.color(hex(kDark)).box({0, -0.73f, 0.03f}, {0.05f, 0.05f, 0.12f});
  }
  return b.finish();
}

bool isSwingPiece(std::string_view name) {
  return name.starts_with("swing_");
}

Mat4 swingPose(std::string_view state, float normalizedTime) {
  const float t = std::clamp(normalizedTime, 0.0f, 1.0f);
  if (state == "TennisPass") return forward(through(kTennisPass, t));
  if (state == "VolleyPass") return forward(through(kVolleyPass, t));
  if (state == "TennisIdle") return forward(kTennisPass[0].degrees);
  if (state == "VolleyIdle") return forward(kVolleyPass[0].degrees);
  if (state == "Swing") {  // the golfer's one state
    const float seconds = 6.0f * (normalizedTime - std::floor(normalizedTime));
    return glm::rotate(Mat4(1.0f), glm::radians(through(kGolfSwing, seconds)), Vec3(0, 0, 1));
  }
  return Mat4(1.0f);
}

Mat4 swingPose(const GameObject& piece) {
  // The player's animator is on the object the piece hangs from, or higher up.
  const GameObject* player = piece.parent();
  const auto* anim = player ? player->getComponentInParent<Animator>() : nullptr;
  return anim ? swingPose(anim->currentStateName(), anim->normalizedTime()) : Mat4(1.0f);
}

}  // namespace soak
