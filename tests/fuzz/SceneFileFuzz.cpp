// Scene, level and prefab files as `soakaway check` reads them: whatever the
// bytes, the reader gives a verdict and never crashes.
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "FuzzSupport.h"
#include "app/App.h"
#include "platform/core/Log.h"
#include "platform/scenefile/SceneLoader.h"

namespace {

/// A content folder laid out as the game's: the input is scenes/fuzz.json, and
/// the game's own prefab files are there to include.
struct Fixture {
  Fixture() {
    soak::registerAllTypes(types);
    std::filesystem::create_directory(content.path() / "scenes");
    std::filesystem::create_directory_symlink(SOAK_FUZZ_PREFABS, content.path() / "prefabs");
  }
  soak::TypeRegistry types;
  soak::fuzz::ScratchFolder content;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Fixture fixture;
  fixture.content.write("scenes/fuzz.json",
                        std::string_view(reinterpret_cast<const char*>(data), size));
  const soak::Status verdict = soak::SceneLoader::check(
      "scenes/fuzz.json", fixture.types, fixture.content.path(), soak::prepareGameWorld);
  soak::fuzz::require(verdict || !verdict.message.empty(), "a refusal says why");
  soak::log::drain();
  return 0;
}
