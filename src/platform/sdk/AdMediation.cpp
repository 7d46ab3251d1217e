/*
 * Gives ad results and formats as fixed text, with "?" for a value outside the enum, such as one
 * cast from an unexpected number.
 */
#include "platform/sdk/AdMediation.h"

namespace soak {

const char* toString(RewardedResult result) {
  switch (result) {
    case RewardedResult::Failed:
      return "Failed";
    case RewardedResult::Skipped:
      return "Skipped";
    case RewardedResult::Finished:
      return "Finished";
  }
  return "?";
}

const char* toString(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return "Interstitial";
    case AdFormat::Rewarded:
      return "Rewarded";
    case AdFormat::Banner:
      return "Banner";
  }
  return "?";
}

}  // namespace soak
