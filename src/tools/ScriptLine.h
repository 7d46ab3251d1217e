#pragma once
// Splitting a driver line into arguments, and reading argument values.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Reflection.h"
#include "platform/core/World.h"

namespace soak::tools {

/// Splits on blanks; an argument with blanks is written in double quotes, with
/// \" and \\ inside. Fails on an unterminated quote.
Status splitLine(const std::string& line, std::vector<std::string>& out);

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
