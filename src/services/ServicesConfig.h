#pragma once
// The outside services' configuration from services.json in the content
// folder: the ads manager's app key and ad-unit identifiers, and the
// attribution event tokens of the milestone levels.

#include <array>
#include <filesystem>
#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/core/Reflection.h"  // Status

namespace soak {

/// Reached as `world.system<ServicesConfig>()`; empty until `open` succeeds.
class ServicesConfig : public EngineSystem {
 public:
  /// The milestone levels that send an attribution event, in order.
  static constexpr std::array<int, 5> kMilestoneLevels{10, 20, 30, 40, 50};

  /// Reads `contentDir`/services.json. On failure the configuration stays empty,
  /// one log line names the fault, and the status says it too.
  Status open(const std::filesystem::path& contentDir);
  /// Reads one file (named in messages by its file name).
  Status openFile(const std::filesystem::path& file);
  /// A configuration already parsed (tests and tools); same checks as the file.
  Status parse(const std::string& jsonText, const std::string& sourceName = "services.json");
  /// True once a file has been read successfully.
  bool loaded() const { return loaded_; }

  /// The ads manager's key (86 letters, digits, hyphens and underscores).
  const std::string& adsAppKey() const { return appKey_; }
  /// The banner ad unit (16 hexadecimal digits).
  const std::string& bannerAdUnit() const { return banner_; }
  /// The interstitial ad unit.
  const std::string& interstitialAdUnit() const { return interstitial_; }
  /// The rewarded-video ad unit.
  const std::string& rewardedAdUnit() const { return rewarded_; }
  /// The attribution token for completing `level` (six characters), or empty when
  /// the level is no milestone.
  std::string attributionToken(int level) const;

 private:
  void clear();

  bool loaded_ = false;
  std::string appKey_;
  std::string banner_;
  std::string interstitial_;
  std::string rewarded_;
  std::array<std::string, kMilestoneLevels.size()> tokens_;
};

}  // namespace soak
