#pragma once
// Reads the JSON text of a scene, level or prefab file into a document. Most files
// are read by a quick reader of our own; anything it is not sure of (a \u escape, a
// byte past ASCII, a number past 64 bits, any error) is read again by the JSON
// library, so that the document, and every refusal and its message, are the library's.

#include <nlohmann/json.hpp>
#include <string_view>

namespace soak {

/// A value sat inside more objects and lists than the reader allows.
struct JsonTooDeep {};

/// A depth ample for any settings file, which nests a few levels at most.
inline constexpr int kSettingsJsonDepth = 64;

/// The document of `text`, as nlohmann::ordered_json::parse makes it. Throws what that
/// throws for bad text (nlohmann::json::parse_error), and JsonTooDeep, at the place in
/// the text where it is found, for a value inside more than `maxDepth` objects and lists.
nlohmann::ordered_json readJsonDocument(std::string_view text, int maxDepth);

/// The library's reader alone, with the same depth limit: what the quick reader falls back to.
nlohmann::ordered_json readJsonDocumentSlowly(std::string_view text, int maxDepth);

}  // namespace soak
