#pragma once
// Whole-file reads and appends through C stdio: the few files the game reads
// (content, settings) and the analytics lines it writes. The browser build keeps
// no C++ streams, which would double the size of its standard library, and its
// page no file system: there the content comes from a pack (see servePack).

#include <string>
#include <string_view>

#include "platform/core/ContentPack.h"

namespace soak::textfile {

/// Reads all of `path` into `out`; false (and `out` empty) when it cannot be opened or read.
bool read(const std::string& path, std::string& out);

/// Whether `path` names something that exists (a file, or natively also a folder).
bool exists(const std::string& path);

/// Appends `text` to `path`, creating it; false when it cannot be written.
bool append(const std::string& path, std::string_view text);

/// From now on the files under the folder `root` are read from `pack`, and nothing else
/// is read or written at all: the browser's page has no disk (its file calls would
/// answer as if they worked).
void servePack(std::string root, ContentPack pack);

/// Back to the disk, forgetting the pack (tests).
void serveDisk();

}  // namespace soak::textfile
