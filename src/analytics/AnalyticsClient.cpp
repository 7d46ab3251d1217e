/*
 * Turns game events into JSON lines and answers typed questions about remote configuration. An
 * event goes through send, which appends it to the file chosen by open and queues it in memory
 * until drainEvents takes it. Configuration values are held as text in two maps, and the typed
 * readers share one lookup, falling back to the caller's default when the key is missing or the
 * text does not parse.
 */
#include "analytics/AnalyticsClient.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/TextFile.h"

namespace soak {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

// Clears only the file's values, so overrides set before this call survive it. Strings are stored
// without their JSON quotes and other values as their JSON text: true becomes "true" and 30
// becomes "30".
void AnalyticsClient::open(const fs::path& dataDir, const fs::path& remoteFile) {
  eventsFile_ = dataDir / "analytics.jsonl";
  remote_.clear();
  fs::path file = remoteFile.empty() ? dataDir / "remote-config.json" : remoteFile;
  if (!textfile::exists(file.string())) return;  // no remote configuration: the defaults
  std::string text;
  ordered_json doc;
  try {
    if (!textfile::read(file.string(), text)) throw std::runtime_error("cannot be read");
    doc = ordered_json::parse(std::string_view(text));
    if (!doc.is_object()) throw std::runtime_error("the top level must be an object");
  } catch (const std::exception& e) {
    log::write("remote configuration: " + file.filename().string() + " is unreadable (" + e.what() +
               "); using the defaults");
    return;
  }
  // Values are kept as text and read by the type the reader asks for.
  for (auto& [key, value] : doc.items())
    remote_[key] = value.is_string() ? value.get<std::string>() : value.dump();
}

void AnalyticsClient::setRemoteOverride(const std::string& key, const std::string& value) {
  overrides_[key] = value;
}

void AnalyticsClient::levelStarted(int level) {
  send({"level_started", level, {}});
}
void AnalyticsClient::levelCompleted(int level) {
  send({"level_completed", level, {}});
}
void AnalyticsClient::levelFailed(int level) {
  send({"level_failed", level, {}});
}

void AnalyticsClient::customEvent(const std::string& name, int level,
                                  std::vector<AnalyticsParam> params) {
  send({name, level, std::move(params)});
}

// Before open has set a path nothing is written, but the event is still queued. The line is built
// first because the push moves the event's name and params away.
void AnalyticsClient::send(AnalyticsEvent event) {
  if (!eventsFile_.empty()) {
    ordered_json line = {{"name", event.name}, {"level", event.level}};
    ordered_json params = ordered_json::object();
    for (auto& p : event.params) std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    line["params"] = params;
    textfile::append(eventsFile_.string(), line.dump() + "\n");
  }
  pending_.push_back(std::move(event));
}

// Swapping with an empty vector hands over the queue and leaves it empty, so no event is returned
// twice.
std::vector<AnalyticsEvent> AnalyticsClient::drainEvents() {
  std::vector<AnalyticsEvent> out;
  out.swap(pending_);
  return out;
}

const std::string* AnalyticsClient::remoteValue(const std::string& key) const {
  if (auto it = overrides_.find(key); it != overrides_.end()) return &it->second;
  if (auto it = remote_.find(key); it != remote_.end()) return &it->second;
  return nullptr;
}

std::string AnalyticsClient::remoteString(const std::string& key, const std::string& def) const {
  const std::string* v = remoteValue(key);
  return v ? *v : def;
}

int AnalyticsClient::remoteInt(const std::string& key, int def) const {
  const std::string* v = remoteValue(key);
  // Empty text needs its own test: strtol would stop at once on the terminator and pass for a
  // valid 0.
  if (!v || v->empty()) return def;
  char* end = nullptr;
  errno = 0;
  long n = std::strtol(v->c_str(), &end, 10);
  // Where long has 32 bits, an overflow is clamped into the int range, and only errno reveals it.
  if (*end == '\0' && errno == 0 && n >= INT_MIN && n <= INT_MAX) return static_cast<int>(n);
  // A whole number written with a fraction ("30.0", as numbers often come) is still that number.
  double d = std::strtod(v->c_str(), &end);
  // For "1e3" strtol stops at the e, then strtod gives 1000, which is returned; "2.5" is not whole
  // and yields the default.
  if (*end == '\0' && d == std::floor(d) && d >= INT_MIN && d <= INT_MAX)
    return static_cast<int>(d);
  return def;
}

float AnalyticsClient::remoteFloat(const std::string& key, float def) const {
  const std::string* v = remoteValue(key);
  if (!v || v->empty()) return def;
  char* end = nullptr;
  float f = std::strtof(v->c_str(), &end);
  return *end == '\0' ? f : def;
}

bool AnalyticsClient::remoteBool(const std::string& key, bool def) const {
  const std::string* v = remoteValue(key);
  if (!v) return def;
  if (*v == "true" || *v == "True" || *v == "1") return true;
  if (*v == "false" || *v == "False" || *v == "0") return false;
  return def;
}

}  // namespace soak
