#pragma once
// The ads and the rating card as people see them, drawn over the game by the
// front end: an interstitial is a full-screen card whose close button appears
// after a few seconds; a rewarded video is a card with a countdown and a skip
// button (skipping gives Skipped, the end of the countdown Finished); the review
// flow's launch is a small card of five stars. The game sees only the ad and
// review interfaces: closing a card is what the simulated services report.

#include "platform/core/MathTypes.h"
#include "platform/core/Screen.h"

namespace soak {

class CardsReviewFlow;
class SimulatedAdMediation;
class UiPainter;

/// Where the parts of a card sit on a screen, in pixels from the bottom left.
struct CardLayout {
  Rect card;      ///< the card itself
  Rect close;     ///< the interstitial's close button
  Rect skip;      ///< the rewarded video's skip button
  Rect action;    ///< the advertised game's install button (does nothing)
  Rect stars[5];  ///< the rating card's stars
  Rect notNow;    ///< the rating card's dismiss button
  Rect banner;    ///< the banner strip at the bottom of the safe area
  Rect safe;      ///< the part of the screen clear of the notch and the home bar
};

/// Which card is up.
enum class CardKind { None, Interstitial, Rewarded, Review };

/// Shows the cards and takes the pointer while one is up.
class CardsOverlay {
 public:
  /// Seconds before an interstitial can be closed.
  static constexpr double kCloseDelay = 3.0;
  /// Seconds a rewarded video runs.
  static constexpr double kRewardedLength = 5.0;
  /// Seconds the chosen stars stay lit before the rating card closes.
  static constexpr double kRatedPause = 0.6;

  /// Watches `ads` and `review` (either may be null).
  CardsOverlay(SimulatedAdMediation* ads, CardsReviewFlow* review);

  /// Follows what the services have on screen; `dt` is real time (the game may be paused).
  void update(double dt);
  /// A card is up: the pointer belongs to it, not to the game.
  bool active() const { return kind_ != CardKind::None; }
  /// Which card is up.
  CardKind kind() const { return kind_; }
  /// Seconds the current card has been up.
  double shownFor() const { return elapsed_; }
  /// Seconds left on the rewarded video (0 when none runs).
  double countdown() const;
  /// Whether the interstitial's close button works yet.
  bool closeEnabled() const { return kind_ == CardKind::Interstitial && elapsed_ >= kCloseDelay; }
  /// Stars chosen on the rating card (0 before a choice).
  int rating() const { return rating_; }

  /// The pointer went down at `pixels` on a `width` x `height` screen whose safe area is
  /// `safe` (an empty one is the whole screen); returns whether a card took it.
  bool pointerDown(Vec2 pixels, int width, int height, Rect safe = {});
  /// The pointer was released at `pixels`: buttons act on release inside them.
  bool pointerUp(Vec2 pixels, int width, int height, Rect safe = {});

  /// Draws the banner (when shown) and the card over everything.
  void draw(UiPainter& painter, int width, int height, double seconds, Rect safe = {}) const;

  /// The layout of the cards on a `width` x `height` screen with the safe area `safe`.
  static CardLayout layout(int width, int height, Rect safe = {});

 private:
  void close();

  SimulatedAdMediation* ads_;
  CardsReviewFlow* review_;
  CardKind kind_ = CardKind::None;
  double elapsed_ = 0;
  int rating_ = 0;
  double ratedAt_ = 0;
  Rect pressed_{};  ///< the button the pointer went down on
  bool pressing_ = false;
};

}  // namespace soak
