/*
 * Checks that textfile::append, read and exists work on whole files and report failure by
 * answering false. The tests share a fixture that makes a new temporary folder for each of them
 * and removes it afterwards, and they build their paths with at.
 */
#include "platform/core/TextFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace soak {
namespace {

namespace fs = std::filesystem;

class TextFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X's in this very buffer, so the string must be writable, and dir is
    // taken from it only after the call.
    std::string pattern = (fs::temp_directory_path() / "soak-textfile-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    // With an error code, a failed removal does not throw out of TearDown.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string at(const char* name) const { return (dir / name).string(); }
  fs::path dir;
};

TEST_F(TextFileTest, AppendsCreateAndGrowAFileThatReadsBackWhole) {
  // Larger than one read chunk, with bytes that text modes would change.
  std::string big(40000, 'x');
  big[100] = '\0';
  big[200] = '\r';
  ASSERT_TRUE(textfile::append(at("log.txt"), "first\n"));
  ASSERT_TRUE(textfile::append(at("log.txt"), big));
  std::string got;
  ASSERT_TRUE(textfile::read(at("log.txt"), got));
  EXPECT_EQ(got, "first\n" + big);
}

TEST_F(TextFileTest, WhatCannotBeReadOrWrittenAnswersFalse) {
  // The old text shows that a failed read empties the string.
  std::string got = "stale";
  EXPECT_FALSE(textfile::read(at("missing.json"), got));
  EXPECT_EQ(got, "");
  got = "stale";
  EXPECT_FALSE(textfile::read(dir.string(), got)) << "a folder is no file";
  EXPECT_EQ(got, "");
  EXPECT_FALSE(textfile::append(at("no/such/folder/log.txt"), "line"));

  // Appending nothing still creates the file, and reading it succeeds, unlike a missing one.
  ASSERT_TRUE(textfile::append(at("empty"), ""));
  EXPECT_TRUE(textfile::read(at("empty"), got));
  EXPECT_EQ(got, "");
}

TEST_F(TextFileTest, ExistsForAFileOrAFolderAndNotForWhatIsMissing) {
  ASSERT_TRUE(textfile::append(at("here.json"), "{}"));
  fs::create_directory(dir / "folder");
  EXPECT_TRUE(textfile::exists(at("here.json")));
  EXPECT_TRUE(textfile::exists(at("folder")));
  EXPECT_TRUE(textfile::exists(dir.string() + "/folder/"));
  EXPECT_FALSE(textfile::exists(at("missing.json")));
  EXPECT_FALSE(textfile::exists(at("here.json/inside")));  // a file is no folder
  EXPECT_FALSE(textfile::exists(""));
}

}  // namespace
}  // namespace soak
