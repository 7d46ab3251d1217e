#pragma once
// The content folder packed into one blob, as the browser's page downloads it
// (scripts/web-content.py writes it): the page has no disk to read files from.
//
// The blob is a line "soakaway-content 1", one line "<bytes> <path>" per file
// (paths relative to the folder, with '/'), an empty line, then every file's
// bytes one after another in the order of the lines.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace soak {

/// The files of a packed content folder, looked up by their path inside it.
class ContentPack {
 public:
  /// The first line of every pack.
  static constexpr std::string_view kMagic = "soakaway-content 1\n";

  /// Reads the table of `blob` and keeps the blob; false, with `whyNot` saying what is
  /// wrong and the pack left empty, for a blob that is not a whole pack.
  bool open(std::string blob, std::string& whyNot);

  /// The bytes of the file at `path` (as in the table), or nothing when the pack lacks it.
  std::optional<std::string_view> file(std::string_view path) const;

  /// How many files the pack holds.
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::string path;
    std::size_t offset = 0;
    std::size_t length = 0;
  };
  std::string blob_;
  std::vector<Entry> entries_;  // sorted by path
};

}  // namespace soak
