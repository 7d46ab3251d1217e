#pragma once
// Reading command-line and script arguments, shared by every command of the program.

#include <filesystem>
#include <string>

#include "platform/core/Screen.h"

namespace soak::tools {

/// A whole decimal integer within the int range (the whole text; nothing after it).
bool parseInt(const std::string& text, int& out);
/// Why parseInt refuses `text`: it is no integer, or one outside the int range.
std::string intProblem(const std::string& text);
/// A finite decimal number (the whole text).
bool parseFloat(const std::string& text, float& out);
/// "WIDTHxHEIGHT" with both positive.
bool parseSize(const std::string& text, int& width, int& height);
/// "TOP,RIGHT,BOTTOM,LEFT": a notch's and a home bar's insets in whole pixels, none negative,
/// and the safe area (pixels from the bottom left) they leave on a WIDTH x HEIGHT screen.
/// False when the text is not four such numbers or they leave nothing of the screen.
bool parseInsets(const std::string& text, int width, int height, Rect& safeArea);

/// A fresh folder under the system's temporary folder, removed with everything in
/// it when this goes: runs that must never touch a player's data use one.
class TempDir {
 public:
  explicit TempDir(const std::string& prefix);
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace soak::tools
