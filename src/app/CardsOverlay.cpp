/*
 * Turns the state of the simulated ad and review services into at most one card at a time, which
 * it times, hit-tests and draws. update() chooses the card from what the services report.
 * pointerDown() remembers the button under the finger, and pointerUp() acts on it, tells the
 * service and closes the card or starts the thank-you pause. Hit tests and drawing both take their
 * rectangles from layout(), so callers must pass the same screen size and safe area to each for
 * buttons to work where they are seen.
 */
#include "app/CardsOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/CardsReviewFlow.h"
#include "platform/sdk/SimulatedAdMediation.h"
#include "render/SpriteLooks.h"
#include "render/UiPainter.h"

namespace soak {

namespace {

// Splits 0xRRGGBB into channels from 0 to 1: 0x3D8BFF gives red 61/255, green 139/255 and blue 1.
Color hex(unsigned rgb, float a = 1.0f) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
          static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
          a};
}

// Takes a centre and returns a corner-based Rect: centre (495, 915) with size 55 x 55 starts at
// (467.5, 887.5).
Rect centred(float cx, float cy, float w, float h) {
  return {cx - w * 0.5f, cy - h * 0.5f, w, h};
}

void label(UiPainter& p, const std::string& text, const Rect& box, float size, const Color& c,
           bool outline = false) {
  TextStyle st;
  st.size = size;
  st.color = c;
  st.outline = outline;
  p.text(text, box, st);
}

}  // namespace

// Keeps bare pointers without owning them, so both services must outlive the overlay.
CardsOverlay::CardsOverlay(SimulatedAdMediation* ads, CardsReviewFlow* review)
    : ads_(ads), review_(review) {}

// Positions count up from the bottom left, so yMax() is a top edge. At 540 x 960 the unit u is
// min(0.5, 0.55) = 0.5, which puts the close button's centre 45 pixels in from the top right of
// the safe area. At 1920 x 1080 the height decides and u is about 0.62.
CardLayout CardsOverlay::layout(int width, int height, Rect safe) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  // Sized for a portrait phone: one unit is a 1080th of the width, or less on a wide screen.
  const float u = std::min(w / 1080.0f, h / 1920.0f * 1.1f);
  // The card covers the whole screen; what a finger presses, and the banner, stay clear of
  // the notch and the home bar, as the game's panels do.
  if (safe.width <= 0 || safe.height <= 0) safe = {0, 0, w, h};
  CardLayout l;
  l.card = {0, 0, w, h};
  l.safe = safe;
  l.close = centred(safe.xMax() - 90 * u, safe.yMax() - 90 * u, 110 * u, 110 * u);
  l.skip = centred(safe.xMax() - 190 * u, safe.y + 200 * u, 300 * u, 110 * u);
  l.action = centred(w * 0.5f, h * 0.3f, 560 * u, 150 * u);
  // draw() divides this height by 160 to get u back, so the two numbers must change together.
  l.banner = {0, safe.y, w, 160 * u};
  const Rect review = centred(w * 0.5f, h * 0.5f, 900 * u, 700 * u);
  // Star centres sit at 14, 32, 50, 68 and 86 percent of the card's width. That is 162 units apart
  // for stars 140 wide, so no two overlap and a press can match just one.
  for (int i = 0; i < 5; ++i)
    l.stars[i] = centred(review.x + review.width * (0.14f + 0.18f * static_cast<float>(i)),
                         review.y + review.height * 0.45f, 140 * u, 140 * u);
  l.notNow = centred(w * 0.5f, review.y + 110 * u, 420 * u, 120 * u);
  return l;
}

double CardsOverlay::countdown() const {
  return kind_ == CardKind::Rewarded ? std::max(0.0, kRewardedLength - elapsed_) : 0.0;
}

void CardsOverlay::update(double dt) {
  // Once rated, the card no longer depends on the review flow wanting it. Without this early
  // return the check below would take it down before the pause is over. A star chosen at 2.0
  // seconds closes the card at about 2.6, and an ad that comes up meanwhile waits until then.
  if (kind_ == CardKind::Review && rating_ > 0) {
    // The chosen stars stay lit for a moment; the launch has already gone through.
    elapsed_ += dt;
    if (elapsed_ - ratedAt_ >= kRatedPause) close();
    return;
  }
  // The order sets the priority when several are wanted: interstitial, then rewarded video, then
  // rating card.
  CardKind now = CardKind::None;
  if (ads_ && ads_->interstitialOnScreen())
    now = CardKind::Interstitial;
  else if (ads_ && ads_->rewardedOnScreen())
    now = CardKind::Rewarded;
  else if (review_ && review_->cardWanted())
    now = CardKind::Review;
  // A new card starts from zero, and the step that discovers it is not counted. Clearing the press
  // keeps a finger that went down on the old card from acting on the new one. Since close() goes
  // back to None, a second card of the same kind also counts as a change and gets its full time.
  if (now != kind_) {
    kind_ = now;
    elapsed_ = 0;
    rating_ = 0;
    pressing_ = false;
    return;
  }
  if (kind_ == CardKind::None) return;
  elapsed_ += dt;
  if (kind_ == CardKind::Rewarded && elapsed_ >= kRewardedLength) {
    ads_->finishRewarded(RewardedResult::Finished);
    close();
  }
}

// rating_ is left alone here; it is cleared when update() next sees the card change.
void CardsOverlay::close() {
  kind_ = CardKind::None;
  elapsed_ = 0;
  pressing_ = false;
}

// Any press while a card is up is taken, even one that misses every button, so nothing reaches the
// game underneath.
bool CardsOverlay::pointerDown(Vec2 p, int width, int height, Rect safe) {
  if (!active()) return false;
  const CardLayout l = layout(width, height, safe);
  pressing_ = false;
  // Stores the rectangle itself rather than a button name; pointerUp() finds the button by
  // comparing it with a new layout.
  auto take = [&](const Rect& r) {
    if (r.contains(p.x, p.y)) {
      pressed_ = r;
      pressing_ = true;
    }
  };
  if (kind_ == CardKind::Interstitial && closeEnabled()) take(l.close);
  if (kind_ == CardKind::Rewarded) take(l.skip);
  // After a choice neither the stars nor the dismiss button respond, so a second tap during the
  // pause cannot complete the launch again.
  if (kind_ == CardKind::Review && rating_ == 0) {
    for (const Rect& s : l.stars) take(s);
    take(l.notNow);
  }
  return true;
}

// Returns false only when no card is up. A release without a remembered press, or one outside the
// pressed button, is taken but does nothing.
bool CardsOverlay::pointerUp(Vec2 p, int width, int height, Rect safe) {
  if (!active()) return false;
  if (!pressing_) return true;
  pressing_ = false;
  if (!pressed_.contains(p.x, p.y)) return true;  // slid off: nothing
  const CardLayout l = layout(width, height, safe);
  if (kind_ == CardKind::Interstitial && pressed_ == l.close) {
    ads_->dismissInterstitial();
    close();
  } else if (kind_ == CardKind::Rewarded && pressed_ == l.skip) {
    ads_->finishRewarded(RewardedResult::Skipped);
    close();
  } else if (kind_ == CardKind::Review) {
    // Declining also calls cardClosed(), because the waiting launches go through whether or not
    // the player rated.
    if (pressed_ == l.notNow) {
      review_->cardClosed();
      close();
      return true;
    }
    for (int i = 0; i < 5; ++i)
      if (pressed_ == l.stars[i]) {
        // The third star, i = 2, gives a rating of 3. The card stays up here, and update() closes
        // it when kRatedPause has passed since ratedAt_.
        rating_ = i + 1;
        ratedAt_ = elapsed_;
        review_->cardClosed();
      }
  }
  return true;
}

void CardsOverlay::draw(UiPainter& p, int width, int height, double seconds, Rect safe) const {
  const CardLayout l = layout(width, height, safe);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float u = l.banner.height / 160.0f;
  p.setAlpha(1);
  p.setOffset({0, 0});
  // Full-screen ads hide the banner, but the rating card leaves it in place under its dimming
  // layer.
  if (ads_ && ads_->bannerVisible() && kind_ != CardKind::Interstitial &&
      kind_ != CardKind::Rewarded) {
    const float by = l.banner.y, mid = by + l.banner.height * 0.5f;
    p.rect(l.banner, hex(0xFFFFFF, 0.97f));
    p.rect({0, l.banner.yMax() - 3 * u, w, 3 * u}, hex(0xD8E0EE));
    p.roundedRect(centred(90 * u, mid, 110 * u, 110 * u), 24 * u, hex(0x3D8BFF));
    label(p, "Ad", centred(90 * u, mid, 100 * u, 60 * u), 44 * u, hex(0xFFFFFF));
    // The text runs from 170 units to 250 units short of the right edge, clearing the icon, which
    // ends at 145, and the button, which starts 230 from the right.
    label(p, "Splash Island Resort - play free!", {170 * u, by, w - 420 * u, l.banner.height},
          40 * u, hex(0x1C2E5C));
    drawSprite(p, "Button", centred(w - 130 * u, mid, 200 * u, 90 * u), {1, 1, 1, 1}, {});
    label(p, "OPEN", centred(w - 130 * u, mid + 4 * u, 180 * u, 80 * u), 40 * u, hex(0xFFFFFF),
          true);
  }
  if (kind_ == CardKind::None) return;

  if (kind_ == CardKind::Review) {
    p.rect({0, 0, w, h}, hex(0x000000, 0.55f));
    // Must match the review rectangle in layout(), which places the stars and the dismiss button
    // inside it.
    const Rect card = centred(w * 0.5f, h * 0.5f, 900 * u, 700 * u);
    p.panel(card, 48 * u, hex(0xFFFFFF), 10 * u);
    label(p, "Enjoying Soakaway?", {card.x, card.yMax() - 200 * u, card.width, 120 * u}, 64 * u,
          hex(0x1C2E5C));
    label(p, "Tap a star to rate it on the store.",
          {card.x + 40 * u, card.yMax() - 300 * u, card.width - 80 * u, 80 * u}, 40 * u,
          hex(0x5A6A8A));
    for (int i = 0; i < 5; ++i) {
      const bool lit = i < rating_;
      label(p, lit ? "\u2605" : "\u2606", l.stars[i], 130 * u, lit ? hex(0xFFC21A) : hex(0xC8D0DE));
    }
    if (rating_ == 0) {
      drawSprite(p, "Row", l.notNow, {1, 1, 1, 1}, {});
      label(p, "NOT NOW", l.notNow, 44 * u, hex(0x5A6A8A));
    } else {
      label(p, "Thank you!", l.notNow, 50 * u, hex(0x2EAA4A));
    }
    return;
  }

  // A full-screen advertisement for a made-up game, bright and a little loud.
  p.gradient({0, 0, w, h}, hex(0x1A0E4A), hex(0x5A2AB8));
  // Swings between 0 and 1 about every 2.1 seconds, moving the sun's radius between 76 and 84
  // units.
  const float pulse = 0.5f + 0.5f * static_cast<float>(std::sin(seconds * 3.0));
  const Rect art = centred(w * 0.5f, h * 0.6f, 860 * u, 860 * u);
  p.panel(art, 60 * u, hex(0x38D4E8), 14 * u);
  p.gradient({art.x, art.y + art.height * 0.45f, art.width, art.height * 0.55f - 60 * u},
             hex(0xBDEBFF), hex(0x4FB8FF));
  p.disc({art.x + art.width * 0.75f, art.y + art.height * 0.78f}, 80 * u * (0.95f + 0.1f * pulse),
         hex(0xFFE066));
  p.disc({art.x + art.width * 0.4f, art.y + art.height * 0.35f}, 200 * u, hex(0xF6DFA0));
  p.disc({art.x + art.width * 0.4f, art.y + art.height * 0.37f}, 150 * u, hex(0xFF6FA8));
  p.disc({art.x + art.width * 0.4f, art.y + art.height * 0.38f}, 120 * u, hex(0x7CF8FF));
  label(p, "SPLASH ISLAND", {art.x, art.yMax() + 20 * u, art.width, 140 * u}, 100 * u,
        hex(0xFFFFFF), true);
  if (kind_ == CardKind::Interstitial) {
    label(p, "Build the biggest pool party!", {0, art.y - 150 * u, w, 100 * u}, 52 * u,
          hex(0xFFE6FF));
    drawSprite(p, "Button", l.action, {1, 1, 1, 1}, {});
    label(p, "PLAY NOW", l.action, 64 * u, hex(0xFFFFFF), true);
    label(p, "Advertisement", {l.safe.x + 30 * u, l.safe.yMax() - 100 * u, 500 * u, 60 * u}, 36 * u,
          hex(0xFFFFFF, 0.7f));
    const Vec2 c(l.close.x + l.close.width * 0.5f, l.close.y + l.close.height * 0.5f);
    if (closeEnabled()) {
      p.disc(c, l.close.width * 0.5f, hex(0xFFFFFF, 0.95f));
      const float s = l.close.width * 0.2f;
      p.line(c - Vec2(s, s), c + Vec2(s, s), 10 * u, hex(0x1C2E5C));
      p.line(c + Vec2(-s, s), c + Vec2(s, -s), 10 * u, hex(0x1C2E5C));
    } else {
      // Rounds up, so 1.2 seconds in it shows 2. This branch runs only before kCloseDelay, so the
      // number never reaches 0.
      const double left = std::ceil(kCloseDelay - elapsed_);
      p.disc(c, l.close.width * 0.5f, hex(0x000000, 0.35f));
      p.arc(c, l.close.width * 0.4f, l.close.width * 0.5f, 0,
            static_cast<float>(360.0 * (elapsed_ / kCloseDelay)), hex(0xFFFFFF, 0.9f));
      label(p, std::to_string(static_cast<int>(left)), l.close, 56 * u, hex(0xFFFFFF));
    }
  } else {
    const double left = countdown();
    const Rect bar{art.x, art.y - 60 * u, art.width, 24 * u};
    p.roundedRect(bar, 12 * u, hex(0xFFFFFF, 0.25f));
    // After 2 of the 5 seconds the bar is 40 percent full and the label below says 3. update()
    // closes the card at full length, which keeps the fill within the bar.
    p.roundedRect(
        {bar.x, bar.y, bar.width * static_cast<float>(elapsed_ / kRewardedLength), bar.height},
        12 * u, hex(0xFFD726));
    label(p, "Reward in " + std::to_string(static_cast<int>(std::ceil(left))),
          {0, bar.y - 150 * u, w, 100 * u}, 64 * u, hex(0xFFFFFF), true);
    label(p, "Rewarded video", {l.safe.x + 30 * u, l.safe.yMax() - 100 * u, 500 * u, 60 * u},
          36 * u, hex(0xFFFFFF, 0.7f));
    p.roundedRect(l.skip, l.skip.height * 0.5f, hex(0x000000, 0.4f));
    label(p, "SKIP \u25B6", l.skip, 48 * u, hex(0xFFFFFF));
  }
}

}  // namespace soak
