// A process killed in the middle of a save leaves either the old or the new
// contents behind, never a broken or empty store.

#ifndef __EMSCRIPTEN__

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "StoreTestSupport.h"
#include "platform/store/FileStoreBackend.h"
#include "platform/store/KeyValueStore.h"

namespace soak {
namespace {

constexpr int kPayloadKeys = 100;

// "key7": built without operator+, which draws a false warning from GCC 12 at -O2.
std::string numbered(const char* prefix, long long n) {
  std::string s(prefix);
  s += std::to_string(n);
  return s;
}

std::string payload(int generation) {
  return std::to_string(generation) + std::string(40, '.');
}

// Every key of one save carries the same generation, so a mix of two saves shows.
void writeGeneration(KeyValueStore& store, int generation) {
  store.setInt("generation", generation);
  for (int k = 0; k < kPayloadKeys; ++k) {
    store.setInt(numbered("int", k), generation);
    store.setString(numbered("text", k), payload(generation));
  }
}

// Saves new generations until killed, writing a byte to `done` after each save.
[[noreturn]] void saveForever(const std::filesystem::path& dir, int generation, int done) {
  try {
    KeyValueStore store(std::make_unique<FileStoreBackend>(dir));
    for (;; ++generation) {
      writeGeneration(store, generation);
      if (!store.save()) ::_exit(3);
      const char byte = 1;
      if (::write(done, &byte, 1) != 1) ::_exit(5);
    }
  } catch (...) {
    ::_exit(4);
  }
}

class CrashSafetyTest : public test::TempDirTest {};

TEST_F(CrashSafetyTest, AKilledSaveLeavesTheOldOrTheNewContents) {
  {
    KeyValueStore store(std::make_unique<FileStoreBackend>(dir_));
    writeGeneration(store, 0);
    ASSERT_TRUE(store.save());
  }
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> delayMicros(0, 10000);
  int seen = 0;
  for (int kill = 0; kill < 30; ++kill) {
    int done[2];
    ASSERT_EQ(::pipe(done), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) saveForever(dir_, seen + 1, done[1]);
    ::close(done[1]);
    // Every other kill waits for one finished save first, so that the store
    // moves on; the rest may land before the first save ends.
    char byte;
    if (kill % 2 == 1) {
      ASSERT_EQ(::read(done[0], &byte, 1), 1);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(done[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the saving process stopped on its own with status " << status;

    KeyValueStore store(std::make_unique<FileStoreBackend>(dir_));
    const int generation = store.getInt("generation", -1);
    ASSERT_GE(generation, seen) << "after kill " << kill;
    ASSERT_EQ(store.entries().size(), 2u * kPayloadKeys + 1u) << "after kill " << kill;
    for (int k = 0; k < kPayloadKeys; ++k) {
      ASSERT_EQ(store.getInt(numbered("int", k)), generation) << "after kill " << kill;
      ASSERT_EQ(store.getString(numbered("text", k)), payload(generation)) << "after kill " << kill;
    }
    ASSERT_EQ(log::drain(), std::vector<std::string>{}) << "the main file was broken";
    seen = generation;
  }
  EXPECT_GE(seen, 15) << "every other kill comes after a finished save";
}

}  // namespace
}  // namespace soak

#endif
