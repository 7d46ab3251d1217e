#pragma once
// The analytics client: carries level and custom events to the publisher's
// analytics service and serves the remote configuration with defaults.
// Here events are appended as JSON lines to analytics.jsonl in the data
// directory and kept in memory for the tools; the remote configuration comes
// from remote-config.json in the data directory (or a file named at start-up),
// with values set by the tools on top.

#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/sdk/CrashReporting.h"  // AnalyticsParam

namespace soak {

/// One event as sent: "level_started", "level_completed", "level_failed" or a custom name.
struct AnalyticsEvent {
  std::string name;
  int level = 0;
  std::vector<AnalyticsParam> params;
};

/// Reached as `world.system<AnalyticsClient>()`.
class AnalyticsClient : public EngineSystem {
 public:
  /// Starts writing events under `dataDir` and reads the remote configuration from
  /// `remoteFile` (empty: remote-config.json in `dataDir`). A missing file gives the
  /// defaults; an unreadable one the defaults and one log line.
  void open(const std::filesystem::path& dataDir, const std::filesystem::path& remoteFile = {});
  /// A remote value set by the tools before start-up; wins over the file.
  void setRemoteOverride(const std::string& key, const std::string& value);

  void levelStarted(int level);
  void levelCompleted(int level);
  void levelFailed(int level);
  void customEvent(const std::string& name, int level, std::vector<AnalyticsParam> params = {});

  /// Remote configuration values by key, each read with a default.
  std::string remoteString(const std::string& key, const std::string& def) const;
  int remoteInt(const std::string& key, int def) const;
  float remoteFloat(const std::string& key, float def) const;
  bool remoteBool(const std::string& key, bool def) const;

  /// The events sent since the last drain, in order.
  std::vector<AnalyticsEvent> drainEvents();

 private:
  void send(AnalyticsEvent event);
  const std::string* remoteValue(const std::string& key) const;

  std::filesystem::path eventsFile_;
  std::map<std::string, std::string> remote_;     // from the file, as text
  std::map<std::string, std::string> overrides_;  // from the tools
  std::vector<AnalyticsEvent> pending_;
};

}  // namespace soak
