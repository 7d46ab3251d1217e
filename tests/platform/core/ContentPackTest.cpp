/*
 * Checks the packed content folder at three levels: which blobs ContentPack::open takes or
 * refuses, what the Python script packs from src/content, and how the textfile functions answer
 * once a pack stands in for the disk. A blob is the magic line, one "size path" line for each
 * file, an empty line, then the files' bytes end to end with nothing between them. The served pack
 * is state shared by the whole process, so the fixture sets it before a test and restores the disk
 * after it. Paths into src/content are relative, so the tests need the project's folder as working
 * directory.
 */
#include "platform/core/ContentPack.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/TextFile.h"

namespace soak {
namespace {

using namespace std::string_literals;

const std::string kMagic(ContentPack::kMagic);

TEST(ContentPackTest, FindsEveryFileOfAWholePackByItsPath) {
  ContentPack pack;
  std::string why;
  // Two folders, an empty file and bytes that a text reading would change.
  const std::string blob = kMagic + "5 build.json\n0 empty.txt\n7 scenes/a.json\n3 bin\n\n" +
                           "{\"a\"}" + "[1,\n2]\r" + "x\0y"s;
  // The sizes 5, 0, 7 and 3 cut the 15 bytes of content at 5, 5 and 12; the empty file takes none
  // and moves nothing after it.
  ASSERT_TRUE(pack.open(blob, why)) << why;
  EXPECT_EQ(pack.size(), 4u);
  EXPECT_EQ(pack.file("build.json"), "{\"a\"}");
  EXPECT_EQ(pack.file("empty.txt"), "");
  EXPECT_EQ(pack.file("scenes/a.json"), "[1,\n2]\r");
  // The s suffix keeps the zero byte: a plain literal would be read as "x" alone.
  EXPECT_EQ(pack.file("bin"), "x\0y"s);
  // A look-up needs the whole path. A folder, the tail of a path, a cut name or a leading slash
  // finds nothing.
  for (const char* missing : {"scenes", "scenes/", "a.json", "build.jso", "/build.json", ""})
    EXPECT_FALSE(pack.file(missing).has_value()) << missing;

  // The empty line may follow the magic line at once: a pack of no files is whole.
  ContentPack empty;
  ASSERT_TRUE(empty.open(kMagic + "\n", why)) << why;
  EXPECT_EQ(empty.size(), 0u);
}

TEST(ContentPackTest, ABlobThatIsNoWholePackIsRefusedAndSaysWhy) {
  struct Case {
    std::string blob;
    const char* why;
  };
  // Sizes that do not fit are met at two stages. A sum of 3 over 2 bytes is found after the table
  // and told in bytes, while 1 + 40, or a size no 64-bit integer holds, fails at its own row. In
  // the last case the sizes add up to the 3 bytes of "xyz", so the repeated path is the one reason
  // to refuse it.
  const Case cases[] = {
      {"", "not a content pack (its first line is wrong)"},
      {"soakaway-content 2\n\n", "not a content pack (its first line is wrong)"},
      {kMagic + "3 a.json\nabc", "the table of files has no end"},
      {kMagic + "3 a.json\n\nab", "the files take 3 bytes but the pack holds 2"},
      {kMagic + "3 a.json\n\nabcd", "the files take 3 bytes but the pack holds 4"},
      {kMagic + "a.json\n\n", "line 2: needs a size and a path"},
      {kMagic + " a.json\n\n", "line 2: needs a size and a path"},
      {kMagic + "-1 a.json\n\n", "line 2: the size is not a number of bytes"},
      {kMagic + "1x a.json\n\nab", "line 2: the size is not a number of bytes"},
      {kMagic + "99999999999999999999999 a.json\n\n", "line 2: the files are longer than the pack"},
      {kMagic + "1 a\n40 b\n\nab", "line 3: the files are longer than the pack"},
      {kMagic + "0 \n\n", "line 2: \"\" is no file path"},
      {kMagic + "0 /etc/passwd\n\n", "line 2: \"/etc/passwd\" is no file path"},
      {kMagic + "0 a/../../b\n\n", "line 2: \"a/../../b\" is no file path"},
      {kMagic + "0 ./a\n\n", "line 2: \"./a\" is no file path"},
      {kMagic + "0 a//b\n\n", "line 2: \"a//b\" is no file path"},
      {kMagic + "0 a/\n\n", "line 2: \"a/\" is no file path"},
      {kMagic + "1 a\n1 b\n1 a\n\nxyz", "\"a\" is packed twice"},
  };
  for (const Case& c : cases) {
    ContentPack pack;
    std::string why;
    EXPECT_FALSE(pack.open(c.blob, why)) << c.blob;
    EXPECT_EQ(why, c.why) << c.blob;
    EXPECT_EQ(pack.size(), 0u) << c.blob;
  }

  // A refused blob empties a pack that was open before.
  ContentPack pack;
  std::string why;
  ASSERT_TRUE(pack.open(kMagic + "1 a\n\nx", why)) << why;
  EXPECT_FALSE(pack.open("junk", why));
  EXPECT_FALSE(pack.file("a").has_value());
}

// The page's pack as the build writes it: every file of the content folder, its JSON
// minified to the same values.
TEST(ContentPackTest, ThePackOfTheContentFolderHoldsEveryFileWithTheSameValues) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "runs the packing script, which a test under node cannot start";
#else
  namespace fs = std::filesystem;
  // The process id keeps test processes running side by side from writing the same file.
  const fs::path out = fs::temp_directory_path() / ("soak-pack-" + std::to_string(::getpid()));
  const std::string command = "python3 scripts/web-content.py src/content '" + out.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::string blob;
  ASSERT_TRUE(textfile::read(out.string(), blob));
  // The bytes are in memory by now, so the file goes before a later assertion can end the test.
  fs::remove(out);
  ContentPack pack;
  std::string why;
  ASSERT_TRUE(pack.open(blob, why)) << why;

  std::size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator("src/content")) {
    if (!entry.is_regular_file()) continue;
    ++files;
    // Pack paths are relative with forward slashes: src/content/scenes/a.json is looked up as
    // scenes/a.json.
    const std::string rel = entry.path().lexically_relative("src/content").generic_string();
    std::optional<std::string_view> packed = pack.file(rel);
    ASSERT_TRUE(packed.has_value()) << rel;
    std::string original;
    ASSERT_TRUE(textfile::read(entry.path().string(), original)) << rel;
    if (entry.path().extension() == ".json") {
      EXPECT_LE(packed->size(), original.size()) << rel;
      // ordered_json keeps the keys in file order and compares them in that order, so a packing
      // that sorted them would fail.
      auto want = nlohmann::ordered_json::parse(original);
      // A scene file loses its note for editors, which its loader skips; nothing else.
      bool scene = want.is_object();
      // One top-level key outside these four, such as "name", makes the file no scene, and its
      // comment must then survive packing.
      for (auto& [key, value] : want.items())
        scene =
            scene && (key == "include" || key == "prefabs" || key == "objects" || key == "comment");
      if (scene) want.erase("comment");
      EXPECT_EQ(nlohmann::ordered_json::parse(*packed), want) << rel;
    } else {
      EXPECT_EQ(*packed, original) << rel;
    }
  }
  // An empty folder would pass the loop without comparing a thing.
  EXPECT_GT(files, 0u);
  // Each file on the disk was found in the pack, so equal counts mean that the pack holds nothing
  // more.
  EXPECT_EQ(pack.size(), files);
#endif
}

class ServedPackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ContentPack pack;
    std::string why;
    ASSERT_TRUE(pack.open(kMagic + "2 build.json\n3 scenes/one.json\n\n{}abc", why)) << why;
    // Moved, because textfile needs the pack after this local one is gone.
    textfile::servePack("/content/", std::move(pack));
  }
  // The served pack outlives the fixture; left in place, it would hide the disk from later tests
  // in the same process.
  void TearDown() override { textfile::serveDisk(); }
};

TEST_F(ServedPackTest, FilesUnderTheFolderComeFromThePackAndNothingElseIsThere) {
  struct Case {
    const char* path;
    bool found;
    const char* text;
  };
  // Dots and doubled slashes are resolved before the folder is matched:
  // /content/scenes/../build.json becomes /content/build.json, which is build.json in the pack.
  const Case cases[] = {
      {"/content/build.json", true, "{}"},
      {"/content/scenes/one.json", true, "abc"},
      {"/content/scenes/../build.json", true, "{}"},
      {"/content/./scenes//one.json", true, "abc"},
      {"/content/missing.json", false, ""},
      {"/content", false, ""},
      {"/content/scenes", false, ""},
      {"/content/../content/build.json", true, "{}"},
      {"/other/build.json", false, ""},
      {"content/build.json", false, ""},
      {"build.json", false, ""},
      // A file on the disk (tests run in the project's folder): with a pack served,
      // the disk is never read.
      {"src/content/build.json", false, ""},
  };
  for (const Case& c : cases) {
    // Starts filled, so a failed read passes only if it clears the text.
    std::string got = "stale";
    EXPECT_EQ(textfile::read(c.path, got), c.found) << c.path;
    EXPECT_EQ(got, c.text) << c.path;
    EXPECT_EQ(textfile::exists(c.path), c.found) << c.path;
  }
  EXPECT_FALSE(textfile::append("/data/analytics.jsonl", "line\n")) << "nothing is written";
}

TEST_F(ServedPackTest, BackOnTheDiskThePackIsForgotten) {
  textfile::serveDisk();
  std::string got;
  // With no pack served this is an ordinary absolute path on the disk, where no such file is
  // expected.
  EXPECT_FALSE(textfile::read("/content/build.json", got));
  EXPECT_FALSE(textfile::exists("/content/build.json"));
  EXPECT_TRUE(textfile::exists("src/content/build.json"));
  EXPECT_TRUE(textfile::read("src/content/build.json", got));
  EXPECT_NE(got, "");
}

}  // namespace
}  // namespace soak
