/*
 * Parses a packed content folder and serves its files as views into one stored blob. Opening
 * checks the header, reads the table row by row while summing the sizes, and keeps the blob and
 * entries only after every check has passed. The entries are sorted by path because lookup is a
 * binary search. They hold offsets rather than pointers, so moving the blob into the pack leaves
 * them valid.
 */
#include "platform/core/ContentPack.h"

#include <algorithm>

namespace soak {

namespace {

/// Whether `path` names a file inside the folder in its plain form: no leading '/', no
/// empty, "." or ".." part, so that a lookup of the normalised path finds it.
bool isPlainPath(std::string_view path) {
  if (path.empty()) return false;
  std::size_t start = 0;
  // Runs once more when start equals the size, so a trailing '/' yields an empty part and "a/" is
  // refused.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

bool ContentPack::open(std::string blob, std::string& whyNot) {
  blob_.clear();
  entries_.clear();
  auto fail = [&](std::string message) {
    entries_.clear();
    whyNot = std::move(message);
    return false;
  };
  const std::string_view text(blob);
  if (!text.starts_with(kMagic)) return fail("not a content pack (its first line is wrong)");
  std::size_t pos = kMagic.size();
  std::vector<Entry> entries;
  std::size_t total = 0;
  for (int line = 2;; ++line) {
    const std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) return fail("the table of files has no end");
    std::string_view row = text.substr(pos, end - pos);
    pos = end + 1;
    if (row.empty()) break;
    const std::string where = "line " + std::to_string(line);
    const std::size_t space = row.find(' ');
    if (space == 0 || space == std::string_view::npos)
      return fail(where + ": needs a size and a path");
    std::size_t length = 0;
    for (char c : row.substr(0, space)) {
      if (c < '0' || c > '9') return fail(where + ": the size is not a number of bytes");
      const auto digit = static_cast<std::size_t>(c - '0');
      // A size past the blob's own can only be damage: stopping there, it never overflows.
      if (length > text.size() / 10 || length * 10 > text.size() - digit)
        return fail(where + ": the files are longer than the pack");
      length = length * 10 + digit;
    }
    std::string_view path = row.substr(space + 1);
    if (!isPlainPath(path)) return fail(where + ": \"" + std::string(path) + "\" is no file path");
    // The total never exceeds the blob's size, so this subtraction cannot wrap and the sum below
    // cannot overflow.
    if (length > text.size() - total) return fail(where + ": the files are longer than the pack");
    entries.push_back({std::string(path), total, length});
    total += length;
  }
  if (text.size() - pos != total)
    return fail("the files take " + std::to_string(total) + " bytes but the pack holds " +
                std::to_string(text.size() - pos));
  // Offsets so far count from the first file's first byte. With rows "3 a" and "2 b" the data
  // begins at 19 + 4 + 4 + 1 = 28, so b moves from 3 to 31.
  for (Entry& e : entries) e.offset += pos;
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.path < b.path; });
  // Sorting has put equal paths side by side, so comparing neighbours finds every duplicate.
  for (std::size_t i = 1; i < entries.size(); ++i)
    if (entries[i].path == entries[i - 1].path)
      return fail("\"" + entries[i].path + "\" is packed twice");
  blob_ = std::move(blob);
  entries_ = std::move(entries);
  return true;
}

std::optional<std::string_view> ContentPack::file(std::string_view path) const {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), path,
                             [](const Entry& e, std::string_view p) { return e.path < p; });
  if (it == entries_.end() || it->path != path) return std::nullopt;
  // The view points into the stored blob and is valid only until the pack is reopened or
  // destroyed.
  return std::string_view(blob_).substr(it->offset, it->length);
}

}  // namespace soak
