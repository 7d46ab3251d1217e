/*
 * Fills the static tuning fields from the remote configuration and turns unusable numbers into
 * defaults. The first component created reads the values, records itself as the instance and stays
 * alive across scene loads; later copies destroy their object without reading. Floats are
 * range-checked as they are read, while the bonus-mode waits stay as text pieces and are parsed
 * when a wait is asked for. The fields are static, so they can be read without the instance and
 * hold their built-in defaults until the first read.
 */
#include "services/RemoteVariables.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "analytics/AnalyticsClient.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace soak {

namespace {

/// A decimal integer, with blanks around it allowed; nothing for anything else.
std::optional<int> parseWhole(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // std::from_chars accepts a minus sign but no plus, so a leading plus is dropped here: " +5 "
  // gives 5.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Parsing stops at the first character that doesn't fit, so the end must be compared as well:
  // "30s" and "5.5" give nothing, and so does a number too large for an int.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

/// Piece `index` of the bonus-mode frequency as a wait of at least 1 s, else `fallback`.
int frequencyPiece(std::size_t index, int fallback) {
  const auto& pieces = RemoteVariables::interstitialTypeOneStartAndFrequency;
  // A configured text of "7" has one piece, so index 1 lands here and gives the fallback.
  if (index >= pieces.size()) return fallback;
  std::optional<int> v = parseWhole(pieces[index]);
  // Zero and negative numbers parse well but are no usable wait: "0" gives the fallback, "1" is
  // the smallest value kept.
  return v && *v >= 1 ? *v : fallback;
}

/// The float under `key`, or `def` (with one log line) when the remote value is
/// not finite or lies outside [lo, hi]: a speed of "inf" would never move the tub.
float remoteFloatWithin(const AnalyticsClient& rc, const char* key, float def, float lo, float hi) {
  const float v = rc.remoteFloat(key, def);
  // Both limits are allowed: with 0 to 200 a speed of 200 passes and 200.5 gives the default. NaN
  // fails as well.
  if (std::isfinite(v) && v >= lo && v <= hi) return v;
  // The log line quotes the value's raw text, so it shows what was configured rather than the
  // converted float.
  log::write(format::join({"remote configuration: ", key, " = ", rc.remoteString(key, ""),
                           " is outside ", format::general(lo), " to ", format::general(hi),
                           "; using ", format::general(def)}));
  return def;
}

}  // namespace

void RemoteVariables::onCreated() {
  // Returning before the read leaves the values taken by the first copy untouched, even if the
  // remote configuration has changed since.
  if (instance && instance.get() != this) {
    world().destroy(gameObject());
    return;
  }
  // The values are in place before the instance is set, so code that finds an instance also finds
  // the values read.
  SetRemoteVariables(world().system<AnalyticsClient>());
  instance = Ref<RemoteVariables>(this);
  world().dontDestroyOnLoad(gameObject());
}

void RemoteVariables::SetRemoteVariables(const AnalyticsClient& remoteConfig) {
  const AnalyticsClient& rc = remoteConfig;
  normalSpeed = remoteFloatWithin(rc, "normal_speed", 35.0f, 0, kMaxSpeed);
  crushSpeed = remoteFloatWithin(rc, "crush_speed", 20.0f, 0, kMaxSpeed);
  removalRatioOnCapacityExceed =
      remoteFloatWithin(rc, "removal_ratio_on_capacity_exceed", 0.5f, 0, 1);
  explosionSpeed = remoteFloatWithin(rc, "explosion_speed", 0.0f, 0, kMaxSpeed);
  interstitialWaitTime = rc.remoteInt("interstitial_wait_time", kDefaultInterstitialWait);
  // The countdown needs a whole number of seconds of at least 1.
  if (interstitialWaitTime < 1) interstitialWaitTime = kDefaultInterstitialWait;
  interstitialStartLevel = rc.remoteInt("interstitial_start_level", 2);
  showInterstitialType = rc.remoteInt("show_interstitial_type", 0);
  rateUsLevel = rc.remoteInt("rate_us_level", 2);
  useTutorial = rc.remoteBool("use_tutorial", true);
  useNameOnPlayerIngame = rc.remoteBool("use_name_over_player_ingame", true);
  useNameOnPlayerLevelend = rc.remoteBool("use_name_over_player_levelend", true);
  // The pieces are stored unchecked; frequencyPiece judges them at each use. The default text
  // "5,30" becomes "5" and "30".
  interstitialTypeOneStartAndFrequency =
      SplitToArray(rc.remoteString("interstitial_type_one_start_and_frequency", "5,30"));
  loadingScreenTime = remoteFloatWithin(rc, "loading_screen_time", 4.5f, 0, kMaxLoadingScreenTime);
  // This switch has no remote key, so a new read sets it back to true whatever it held before.
  useCustomizationButtonOnStart = true;
  interstitial_mode_1_start_level = rc.remoteInt("interstitial_mode_1_start_level", 0);
  x2PlayersRewardedOn = rc.remoteBool("x2_players_rewarded_enabled", false);
}

// The result has at least one piece: an empty text gives one empty piece, and "5," gives "5" and
// an empty one. Blanks stay in the pieces, which is why parseWhole strips them.
std::vector<std::string> RemoteVariables::SplitToArray(const std::string& str) {
  std::vector<std::string> pieces;
  std::size_t from = 0;
  for (;;) {
    std::size_t comma = str.find(',', from);
    if (comma == std::string::npos) {
      pieces.push_back(str.substr(from));
      return pieces;
    }
    pieces.push_back(str.substr(from, comma - from));
    // The search resumes after the comma, so two commas in a row yield an empty piece between them
    // and later pieces keep their index.
    from = comma + 1;
  }
}

int RemoteVariables::firstBonusInterstitialWait() {
  return frequencyPiece(0, kDefaultFirstBonusWait);
}

int RemoteVariables::bonusInterstitialRepeatWait() {
  return frequencyPiece(1, kDefaultBonusRepeatWait);
}

int RemoteVariables::timerInterstitialWait() {
  // The field is public and can be changed after the read, so the lower limit is checked again
  // here.
  return interstitialWaitTime >= 1 ? interstitialWaitTime : kDefaultInterstitialWait;
}

// These values repeat the field initialisers in the class and the defaults passed in
// SetRemoteVariables, so a changed default must be changed in all three places. Forgetting the
// instance doesn't destroy its object; the next component created then reads the values and
// becomes the instance.
void RemoteVariables::resetToDefaults() {
  instance.reset();
  normalSpeed = 35.0f;
  crushSpeed = 20.0f;
  removalRatioOnCapacityExceed = 0.5f;
  explosionSpeed = 0.0f;
  interstitialWaitTime = 30;
  interstitialStartLevel = 2;
  showInterstitialType = 0;
  rateUsLevel = 2;
  useTutorial = true;
  useNameOnPlayerIngame = true;
  useNameOnPlayerLevelend = true;
  interstitialTypeOneStartAndFrequency = {"5", "30"};
  loadingScreenTime = 4.5f;
  useCustomizationButtonOnStart = true;
  interstitial_mode_1_start_level = 0;
  x2PlayersRewardedOn = false;
}

void RemoteVariables::setRemoteVariablesFromWorld() {
  SetRemoteVariables(world().system<AnalyticsClient>());
}

void RemoteVariables::reflect(TypeBuilder<RemoteVariables>& t) {
  // The addresses are those of the shared static fields, so a value written through them bypasses
  // the range checks of SetRemoteVariables.
  t.staticField("instance", &instance)
      .staticField("normalSpeed", &normalSpeed)
      .staticField("crushSpeed", &crushSpeed)
      .staticField("removalRatioOnCapacityExceed", &removalRatioOnCapacityExceed)
      .staticField("explosionSpeed", &explosionSpeed)
      .staticField("interstitialWaitTime", &interstitialWaitTime)
      .staticField("interstitialStartLevel", &interstitialStartLevel)
      .staticField("showInterstitialType", &showInterstitialType)
      .staticField("rateUsLevel", &rateUsLevel)
      .staticField("useTutorial", &useTutorial)
      .staticField("useNameOnPlayerIngame", &useNameOnPlayerIngame)
      .staticField("useNameOnPlayerLevelend", &useNameOnPlayerLevelend)
      .staticField("interstitialTypeOneStartAndFrequency", &interstitialTypeOneStartAndFrequency)
      .staticField("loadingScreenTime", &loadingScreenTime)
      .staticField("useCustomizationButtonOnStart", &useCustomizationButtonOnStart)
      .staticField("interstitial_mode_1_start_level", &interstitial_mode_1_start_level)
      .staticField("x2PlayersRewardedOn", &x2PlayersRewardedOn)
      .op("SetRemoteVariables", &RemoteVariables::setRemoteVariablesFromWorld)
      .op("SplitToArray", &RemoteVariables::splitToArrayOp);
}

}  // namespace soak
