/*
 * Gives tests that work on real files a directory of their own in dir_, with helpers that write
 * and read whole files byte for byte.
 */
#pragma once
// A fresh directory per test, removed afterwards.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Log.h"

namespace soak::test {

class TempDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "soak-store-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so pattern must be writable and holds the
    // real path afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    log::drain();
  }
  void TearDown() override {
    std::error_code ec;
    // With an error code, a failed removal does not throw out of TearDown.
    std::filesystem::remove_all(dir_, ec);
  }

  static void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
  }
  static std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::filesystem::path dir_;
};

}  // namespace soak::test
