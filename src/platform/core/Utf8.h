#pragma once
// Checks of UTF-8 text: stored texts and driver output must stay valid JSON
// strings, and a damaged file can hold any bytes.

#include <cstddef>
#include <string_view>

namespace soak::utf8 {

/// The length of the valid UTF-8 sequence that starts at `s[i]`, or 0 where none
/// does (a stray byte, an overlong form, a surrogate or a cut-off sequence).
std::size_t sequenceLength(std::string_view s, std::size_t i);

/// Whether all of `s` is valid UTF-8.
bool isValid(std::string_view s);

}  // namespace soak::utf8
