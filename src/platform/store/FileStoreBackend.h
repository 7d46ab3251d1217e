#pragma once
// The store as a file in the game's data directory. Saves are atomic: the new
// contents go to a temporary file that is flushed to disk and then renamed over
// the main file, and the previous main file stays behind as a backup.

#include <filesystem>

#include "platform/store/StoreBackend.h"

namespace soak {

/// The data directory from the environment: `$XDG_DATA_HOME/soakaway`, else
/// `~/.local/share/soakaway`. Throws StoreError when neither variable is usable.
std::filesystem::path defaultDataDirectory();

/// The same rule with the two variables given (null or empty when unset).
/// A relative XDG_DATA_HOME is ignored, as the XDG rules ask.
std::filesystem::path dataDirectoryFrom(const char* xdgDataHome, const char* home);

/// Keeps the store in `progress.json` in a data directory, with `progress.json.bak`
/// holding the contents of the save before.
class FileStoreBackend : public StoreBackend {
 public:
  /// The main file's name inside the data directory.
  static constexpr const char* kFileName = "progress.json";

  /// Uses `directory` (the `--data` override, or defaultDataDirectory()),
  /// creating it when missing; throws StoreError when it cannot be created.
  explicit FileStoreBackend(std::filesystem::path directory);

  /// The main file, then the backup.
  std::vector<StoreCopy> load() override;
  /// Writes a temporary file, keeps the main file as the backup and renames the
  /// temporary file over the main one. A copy marked damaged is first renamed to
  /// its name + ".damaged" (".damaged.2" and so on when taken). A failed save
  /// removes its temporary file.
  void save(const std::string& bytes) override;
  void markDamaged(std::size_t index) override;

  /// The data directory.
  const std::filesystem::path& directory() const { return directory_; }
  /// The main file.
  std::filesystem::path mainPath() const { return directory_ / kFileName; }
  /// The previous save's contents.
  std::filesystem::path backupPath() const {
    return directory_ / (std::string(kFileName) + ".bak");
  }
  /// Where a save writes before renaming; only a save in progress leaves it behind.
  std::filesystem::path temporaryPath() const {
    return directory_ / (std::string(kFileName) + ".tmp");
  }

 private:
  void ensureDirectory() const;
  void writeTemporary(const std::string& bytes) const;
  void moveDamagedAside();

  std::filesystem::path directory_;
  /// The main file and the backup, as the last load found them: damaged or not.
  bool damaged_[2] = {false, false};
};

}  // namespace soak
