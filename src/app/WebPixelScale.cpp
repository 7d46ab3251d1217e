#include "app/WebPixelScale.h"

#include <algorithm>
#include <cmath>

namespace soak {

double WebPixelScale::ratio(double devicePixelRatio) const {
  const double dpr = std::isfinite(devicePixelRatio) && devicePixelRatio > 0 ? devicePixelRatio : 1;
  capped_ = std::min(dpr, maxRatio_);
  if (capped_ <= 1) return capped_;
  return std::max(1.0, capped_ * factor_);
}

bool WebPixelScale::frame(double interval, double period) {
  if (!adaptive_ || !(interval > 0) || !(period > 0)) return false;
  if (settle_ > 0) {
    --settle_;
    return false;
  }
  sum_ += interval;
  if (++frames_ < kWindow) return false;
  const double average = sum_ / frames_;
  sum_ = 0;
  frames_ = 0;
  // Already at one pixel per CSS pixel: nothing left to give.
  if (average <= kLongFrame * period || capped_ * factor_ <= 1.0) return false;
  factor_ = std::max(factor_ * kStep, 1.0 / capped_);
  settle_ = kSettle;  // the resize itself costs a frame or two
  return true;
}

void WebPixelScale::restart() {
  sum_ = 0;
  frames_ = 0;
  settle_ = kSettle;
}

}  // namespace soak
