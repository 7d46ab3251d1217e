/*
 * Checks a key-value store against a backend held in memory: typed reads with defaults, replacing
 * and deleting values, when writes reach the backend, and what a failed save or damaged contents
 * leave behind. Tests mostly build their store with makeStore, which gives the backend away but
 * keeps a pointer to it, so that a test can look at the saved bytes or make saves fail behind the
 * store's back. The log is the other thing observed: problems must show up there as exactly one
 * line, and normal use as none.
 */
#include "platform/store/KeyValueStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/store/MemoryStoreBackend.h"

namespace soak {
namespace {

class KeyValueStoreTest : public ::testing::Test {
 protected:
  // Lines left by an earlier test would upset the exact line counts below.
  void SetUp() override { log::drain(); }

  // The backend stays reachable after the store takes it.
  MemoryStoreBackend* memory_ = nullptr;
  // With no argument the backend holds no contents at all, which loads quietly as a first run.
  // Each call points memory_ at the newest backend, and the pointer is good only as long as the
  // store owning that backend.
  KeyValueStore makeStore(std::optional<std::string> contents = std::nullopt) {
    auto backend = std::make_unique<MemoryStoreBackend>();
    backend->setContents(std::move(contents));
    // Must come before the move, which leaves backend null.
    memory_ = backend.get();
    return KeyValueStore(std::move(backend));
  }
};

TEST_F(KeyValueStoreTest, MissingKeysAndTextReadAsTheDefault) {
  KeyValueStore store = makeStore();
  EXPECT_EQ(store.getInt("Level"), 0);
  EXPECT_EQ(store.getInt("Level", 1), 1);
  EXPECT_EQ(store.getFloat("Version"), 0.0f);
  EXPECT_EQ(store.getString("name"), "");
  EXPECT_EQ(store.getString("mode", "plain"), "plain");

  // Digits in a text are not parsed: "7" read as an int gives the fallback -1. Numbers are not
  // turned into text either.
  store.setString("Level", "7");
  store.setInt("Version", 3);
  store.setFloat("Name", 2.5f);
  EXPECT_EQ(store.getInt("Level", -1), -1);
  EXPECT_EQ(store.getFloat("Level", -1.0f), -1.0f);
  EXPECT_EQ(store.getString("Name", "none"), "none");
  EXPECT_EQ(store.getString("Version", "none"), "none");
  EXPECT_EQ(store.typeOf("Level"), StoreValueType::String);
  EXPECT_EQ(store.typeOf("Version"), StoreValueType::Int);
  EXPECT_EQ(store.typeOf("Name"), StoreValueType::Float);
  EXPECT_EQ(store.typeOf("Missing"), StoreValueType::None);
}

// A hand-edited save may hold "Level" as 9.0 or "Version" as 2: each is read as
// its number, never as the default that would restart the player's progress.
TEST_F(KeyValueStoreTest, ANumberOfTheOtherNumericKindReadsAsThatNumber) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  // Reads round to the nearest integer, with 2.5 going up to 3. 3e9 is past the int32 range and
  // stops at its end. Infinities and NaN have no integer to give, so the caller's 77 comes back.
  const struct {
    float stored;
    std::int32_t asInt;
  } floats[] = {
      {9.0f, 9},   {2.4f, 2},         {2.5f, 3},
      {-3.6f, -4}, {3e9f, INT32_MAX}, {-3e9f, INT32_MIN},
      {kInf, 77},  {-kInf, 77},       {std::numeric_limits<float>::quiet_NaN(), 77},
  };
  KeyValueStore store = makeStore();
  for (const auto& c : floats) {
    store.setFloat("k", c.stored);
    EXPECT_EQ(store.getInt("k", 77), c.asInt) << c.stored;
  }
  // A float cannot hold INT32_MAX exactly and the cast gives 2147483648, so the expected value
  // takes the same cast.
  for (std::int32_t i : {0, 2, -5, INT32_MAX, INT32_MIN}) {
    store.setInt("k", i);
    EXPECT_EQ(store.getFloat("k", 77.0f), static_cast<float>(i)) << i;
  }
}

TEST_F(KeyValueStoreTest, AWriteReplacesTheValueAndItsKind) {
  KeyValueStore store = makeStore();
  store.setInt("k", 5);
  store.setInt("k", -6);
  EXPECT_EQ(store.getInt("k"), -6);
  store.setString("k", "text");
  EXPECT_EQ(store.typeOf("k"), StoreValueType::String);
  EXPECT_EQ(store.getInt("k", 42), 42);
  EXPECT_EQ(store.getString("k"), "text");
}

TEST_F(KeyValueStoreTest, DeletingKeys) {
  KeyValueStore store = makeStore();
  store.setInt("a", 1);
  store.setString("b", "x");
  store.deleteKey("a");
  store.deleteKey("never there");
  EXPECT_FALSE(store.hasKey("a"));
  EXPECT_TRUE(store.hasKey("b"));
  store.deleteAll();
  EXPECT_FALSE(store.hasKey("b"));
  EXPECT_TRUE(store.entries().empty());
}

TEST_F(KeyValueStoreTest, WritesReachTheBackendOnlyAtSave) {
  KeyValueStore store = makeStore();
  store.setInt("Level", 4);
  EXPECT_FALSE(memory_->contents().has_value());
  EXPECT_TRUE(store.hasUnsavedChanges());

  ASSERT_TRUE(store.save());
  EXPECT_FALSE(store.hasUnsavedChanges());
  EXPECT_EQ(memory_->saveCount(), 1);
  // With nothing pending, save still reports success.
  EXPECT_TRUE(store.save());
  EXPECT_EQ(memory_->saveCount(), 1) << "nothing changed, nothing written";

  // Unsaved writes are lost when the store is read again.
  store.setInt("Level", 5);
  store.reload();
  EXPECT_EQ(store.getInt("Level"), 4);
  EXPECT_TRUE(log::drain().empty());
}

TEST_F(KeyValueStoreTest, AFailedSaveLogsOnceAndKeepsTheChangesPending) {
  KeyValueStore store = makeStore();
  store.setInt("Level", 2);
  memory_->setFailSaves(true);
  EXPECT_FALSE(store.save());
  const auto lines = log::drain();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("save failed"), std::string::npos) << lines[0];
  // If the failed save cleared this mark, the retry below would find nothing to write and report
  // success with the value lost.
  EXPECT_TRUE(store.hasUnsavedChanges());

  memory_->setFailSaves(false);
  EXPECT_TRUE(store.save());
  // The contents are read from the first backend before makeStore points memory_ at the second.
  KeyValueStore again = makeStore(memory_->contents());
  EXPECT_EQ(again.getInt("Level"), 2);
}

TEST_F(KeyValueStoreTest, BrokenContentsGiveAnEmptyStoreWithOneLogLine) {
  // One bad entry rejects the whole document, so even the first "a" of a duplicate pair is
  // dropped. Among the number cases, 2147483648 is one more than INT32_MAX and 1e300 is far past
  // the largest float, about 3.4e38.
  const char* broken[] = {
      "",
      "{not json",
      "[]",
      R"({"entries":[]})",
      R"({"version":99,"entries":[]})",
      R"({"version":1,"entries":[{"key":"a","int":1},{"key":"a","int":2}]})",
      R"({"version":1,"entries":[{"key":"a","int":2147483648}]})",
      R"({"version":1,"entries":[{"key":"a","int":1.5}]})",
      R"({"version":1,"entries":[{"key":"a","float":1e300}]})",
      R"({"version":1,"entries":[{"key":"a","float":"big"}]})",
      R"({"version":1,"entries":[{"key":"a"}]})",
      R"({"version":1,"entries":[{"key":"a","int":1,"string":"x"}]})",
  };
  for (const char* text : broken) {
    KeyValueStore store = makeStore(std::string(text));
    EXPECT_TRUE(store.entries().empty()) << text;
    const auto lines = log::drain();
    // Stops here on a wrong count, as lines[0] below needs a line to exist.
    ASSERT_EQ(lines.size(), 1u) << text;
    EXPECT_NE(lines[0].find("corrupt"), std::string::npos) << lines[0];
  }
}

TEST_F(KeyValueStoreTest, NoBackendYetMeansAnEmptyStoreInMemory) {
  World world;
  KeyValueStore& store = world.system<KeyValueStore>();
  EXPECT_TRUE(store.entries().empty());
  store.setInt("Level", 3);
  // Without a backend a save has nowhere to write, yet it succeeds and the value stays readable.
  EXPECT_TRUE(store.save());
  EXPECT_EQ(store.getInt("Level"), 3);

  // Opening a backend replaces what was only in memory.
  store.open(std::make_unique<MemoryStoreBackend>());
  EXPECT_FALSE(store.hasKey("Level"));
  EXPECT_TRUE(log::drain().empty());
}

}  // namespace
}  // namespace soak
