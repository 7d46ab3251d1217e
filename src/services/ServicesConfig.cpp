/*
 * Loads the services configuration from JSON and checks its shape before any of it is stored. The
 * path runs from open through openFile to parse, which collects the values in local variables and
 * moves them into the members once all checks have passed. A failure at any stage leaves the
 * configuration empty, even if an earlier load had succeeded. The checks cover length and
 * character set, not whether a service knows the identifier.
 */
#include "services/ServicesConfig.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/TextFile.h"
#include "platform/scenefile/JsonReader.h"

namespace soak {

namespace fs = std::filesystem;

namespace {

bool isHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool isKeyChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
         c == '_';
}
bool isTokenChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// An empty string passes, so the callers test the length as well.
template <class Pred>
bool allOf(const std::string& s, Pred pred) {
  for (char c : s)
    if (!pred(c)) return false;
  return true;
}

/// The string at `obj[key]`, or a message naming what is wrong.
Status readString(const nlohmann::ordered_json& obj, const std::string& where, const char* key,
                  std::string& out) {
  auto it = obj.find(key);
  // The type is tested before get, which would throw on a non-string, and this runs outside the
  // try block in parse.
  if (it == obj.end() || !it->is_string())
    return Status::fail(where + " needs a string \"" + key + "\"");
  out = it->get<std::string>();
  return {};
}

}  // namespace

Status ServicesConfig::open(const fs::path& contentDir) {
  return openFile(contentDir / "services.json");
}

Status ServicesConfig::openFile(const fs::path& file) {
  std::string text;
  if (!textfile::read(file.string(), text)) {
    // An unreadable file also drops the values of an earlier load, just as a failed parse does.
    clear();
    Status s = Status::fail(file.filename().string() + ": cannot be read");
    log::write("error: services configuration: " + s.message);
    return s;
  }
  return parse(text, file.filename().string());
}

Status ServicesConfig::parse(const std::string& jsonText, const std::string& sourceName) {
  clear();
  // Each rejection in parse goes through here, so it gets one log line and a status with the same
  // text, prefixed with the source name.
  auto fail = [&](const std::string& message) {
    clear();
    Status s = Status::fail(sourceName + ": " + message);
    log::write("error: services configuration: " + s.message);
    return s;
  };
  nlohmann::ordered_json doc;
  try {
    doc = readJsonDocument(jsonText, kSettingsJsonDepth);
  } catch (const nlohmann::ordered_json::exception& e) {
    // Both exceptions become an ordinary failure status, so bad syntax or too deep nesting doesn't
    // reach the caller as an exception.
    return fail(std::string("not valid JSON (") + e.what() + ")");
  } catch (const JsonTooDeep&) {
    return fail("nests deeper than " + std::to_string(kSettingsJsonDepth) + " levels of JSON");
  }
  if (!doc.is_object()) return fail("the top level must be an object");

  auto ads = doc.find("ads");
  if (ads == doc.end() || !ads->is_object()) return fail("needs an object \"ads\"");
  std::string key, banner, interstitial, rewarded;
  // Each pair ties a JSON key to the local that receives it; the first missing or non-string entry
  // ends the parse.
  for (auto [name, out] : {std::pair<const char*, std::string*>{"appKey", &key},
                           {"bannerAdUnit", &banner},
                           {"interstitialAdUnit", &interstitial},
                           {"rewardedAdUnit", &rewarded}})
    if (Status s = readString(*ads, "\"ads\"", name, *out); !s) return fail(s.message);
  if (key.size() != 86 || !allOf(key, isKeyChar))
    return fail("\"ads.appKey\" must be 86 letters, digits, hyphens or underscores");
  for (auto [name, unit] : {std::pair<const char*, std::string*>{"bannerAdUnit", &banner},
                            {"interstitialAdUnit", &interstitial},
                            {"rewardedAdUnit", &rewarded}})
    if (unit->size() != 16 || !allOf(*unit, isHex))
      return fail(std::string("\"ads.") + name + "\" must be 16 hexadecimal digits");

  auto tokens = doc.find("attributionTokens");
  if (tokens == doc.end() || !tokens->is_object())
    return fail("needs an object \"attributionTokens\" with one token per milestone level");
  // Slot i belongs to kMilestoneLevels[i]; attributionToken relies on the same order.
  std::array<std::string, kMilestoneLevels.size()> read;
  for (std::size_t i = 0; i < kMilestoneLevels.size(); ++i) {
    // JSON object keys are strings, so level 10 is looked up as "10". Every milestone needs its
    // token; keys for other levels are ignored.
    std::string level = std::to_string(kMilestoneLevels[i]);
    if (Status s = readString(*tokens, "\"attributionTokens\"", level.c_str(), read[i]); !s)
      return fail(s.message);
    if (read[i].size() != 6 || !allOf(read[i], isTokenChar))
      return fail("the attribution token for level " + level + " must be 6 letters or digits");
  }

  // Nothing below can reject the input, so the members never hold a mix of old and new values.
  appKey_ = std::move(key);
  banner_ = std::move(banner);
  interstitial_ = std::move(interstitial);
  rewarded_ = std::move(rewarded);
  tokens_ = std::move(read);
  loaded_ = true;
  return {};
}

// Level 20 is at index 1 and gives tokens_[1]; level 25 matches nothing and gives an empty string.
// Before a successful load a milestone level gives an empty string too, so empty alone doesn't
// tell the two cases apart.
std::string ServicesConfig::attributionToken(int level) const {
  for (std::size_t i = 0; i < kMilestoneLevels.size(); ++i)
    if (kMilestoneLevels[i] == level) return tokens_[i];
  return {};
}

void ServicesConfig::clear() {
  loaded_ = false;
  appKey_.clear();
  banner_.clear();
  interstitial_.clear();
  rewarded_.clear();
  // The array's size is fixed by the milestone list, so its strings are emptied one by one.
  for (auto& t : tokens_) t.clear();
}

}  // namespace soak
