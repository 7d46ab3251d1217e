#pragma once
// The attribution service: tracked events by token and ad-revenue records.

#include <string>
#include <utility>
#include <vector>

namespace soak {

/// One ad-revenue record.
struct AdRevenue {
  std::string source;     ///< who reports the revenue
  double revenue = 0;     ///< in `currency`
  std::string currency;   ///< "USD"
  std::string network;    ///< the ad network that filled the impression
  std::string unit;       ///< the ad unit's identifier
  std::string placement;  ///< where the ad was shown
  /// Extra name and value pairs sent along, in order.
  std::vector<std::pair<std::string, std::string>> callbackParams;
};

/// Reports events and ad revenue for attribution.
class Attribution {
 public:
  virtual ~Attribution() = default;
  /// Tracks the event with that token.
  virtual void trackEvent(const std::string& token) = 0;
  /// Submits one ad-revenue record.
  virtual void trackAdRevenue(const AdRevenue& record) = 0;
};

}  // namespace soak
