#pragma once
// How many drawing-buffer pixels the page gives each CSS pixel, chosen as phone
// games choose it: never more than two (a phone's 3x screen would triple the
// fill work for detail nobody sees at arm's length), and lower, step by step,
// while frames keep running long, never below one pixel per CSS pixel.

namespace soak {

/// The pixel ratio of the canvas's drawing buffer.
class WebPixelScale {
 public:
  static constexpr double kMaxRatio = 2.0;    ///< the highest pixels per CSS pixel
  static constexpr double kStep = 0.85;       ///< each lowering keeps this share of the ratio
  static constexpr int kWindow = 30;          ///< frames measured before a decision
  static constexpr double kLongFrame = 1.25;  ///< an average above this many periods is long
  static constexpr int kSettle = 60;          ///< frames ignored after a start or a change

  /// At most `maxRatio` pixels per CSS pixel; `adaptive` false keeps that ratio whatever
  /// the frames take.
  explicit WebPixelScale(double maxRatio = kMaxRatio, bool adaptive = true)
      : maxRatio_(maxRatio), adaptive_(adaptive) {}

  /// The ratio to draw at on a display of `devicePixelRatio` (a display below one keeps its own).
  double ratio(double devicePixelRatio) const;

  /// One game frame took `interval` seconds where `period` was wanted. True when the
  /// ratio was lowered (the canvas needs its new size).
  bool frame(double interval, double period);

  /// Forgets the frames measured so far (the page was hidden or resized).
  void restart();

  /// The share of the capped ratio kept after lowering (1 before any).
  double factor() const { return factor_; }

 private:
  double maxRatio_;
  bool adaptive_;
  double factor_ = 1.0;
  double sum_ = 0;
  int frames_ = 0;
  int settle_ = kSettle;
  mutable double capped_ = 1.0;  // the capped ratio of the last display asked about
};

}  // namespace soak
