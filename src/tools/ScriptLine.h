#pragma once
// Splitting a driver line into arguments, and reading argument values.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Reflection.h"
#include "platform/core/World.h"

namespace soak::tools {

/// Splits on blanks; an argument with blanks is written in double quotes, with
/// \" and \\ inside. Fails on an unterminated quote.
Status splitLine(const std::string& line, std::vector<std::string>& out);

/// `text` with every byte that is not part of valid UTF-8 written as the four
/// characters \xHH, so that texts holding any bytes can be printed as JSON.
std::string escapeInvalidUtf8(std::string_view text);

/// `j` as one line of JSON; strings and keys that are not valid UTF-8 are
/// printed through escapeInvalidUtf8 instead of failing.
std::string jsonLine(const nlohmann::ordered_json& j);

/// Finds an object by path: a first segment "@Tag" is the first active object
/// with that tag, otherwise the name of a root object; further segments, split
/// by '/', are a child's name or "#N" (these reach inactive objects too).
GameObject* findByPath(const World& world, std::string_view path);

/// Reads an argument as a value: integers, decimals, true/false, null, vectors
/// "x,y,z", and otherwise an object path when one resolves, else a string.
Value parseArgument(const World& world, const std::string& text);

/// Reads an argument as a value of the type a field's label names.
Status parseTyped(const World& world, const std::string& text, std::string_view label, Value& out);

}  // namespace soak::tools
