#pragma once
// Whole-file reads and appends through C stdio: the few files the game reads
// (content, settings) and the analytics lines it writes. The browser build keeps
// no C++ streams, which would double the size of its standard library.

#include <string>
#include <string_view>

namespace soak::textfile {

/// Reads all of `path` into `out`; false (and `out` empty) when it cannot be opened or read.
bool read(const std::string& path, std::string& out);

/// Appends `text` to `path`, creating it; false when it cannot be written.
bool append(const std::string& path, std::string_view text);

}  // namespace soak::textfile
