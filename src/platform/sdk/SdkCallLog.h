#pragma once
// A record of every call the game made into the SDK stand-ins, so that tests
// and the headless driver can see what would have reached the real services.

#include <string>
#include <vector>

namespace soak {

/// One call into an SDK: which SDK, which call, and its arguments as text.
struct SdkCall {
  std::string sdk;                ///< "ads", "vibration", "crash", "attribution" or "review"
  std::string call;               ///< the operation's name, e.g. "showRewarded"
  std::vector<std::string> args;  ///< the arguments in order, as text

  bool operator==(const SdkCall&) const = default;
  /// "sdk.call(arg, arg)", for messages and quick comparisons.
  std::string text() const;
};

/// The calls made since the last drain, in order.
class SdkCallLog {
 public:
  /// Adds one call.
  void record(std::string sdk, std::string call, std::vector<std::string> args = {});
  /// The calls so far, without removing them.
  const std::vector<SdkCall>& calls() const { return calls_; }
  /// The calls so far; the log is empty afterwards.
  std::vector<SdkCall> drain();
  /// The drained calls as text lines (SdkCall::text).
  std::vector<std::string> drainText();

 private:
  std::vector<SdkCall> calls_;
};

/// Argument text for numbers and flags, the same on every platform.
std::string sdkArg(bool value);
std::string sdkArg(int value);
/// Shortest text that reads back as the same double; "nan", "inf", "-inf".
std::string sdkArg(double value);

}  // namespace soak
