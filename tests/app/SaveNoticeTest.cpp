/*
 * Drives a real key-value store over an in-memory backend and asks when the notice about failed
 * saving falls due. The answer turns true once, after a failed save or a refusal reported up
 * front, and asking uses it up, so later failures do not bring it back. Leftover log lines are
 * drained before each test, so that a test counts only its own.
 */
#include "app/SaveNotice.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/MemoryStoreBackend.h"

namespace soak {
namespace {

class SaveNoticeTest : public ::testing::Test {
 protected:
  SaveNoticeTest() {
    auto backend = std::make_unique<MemoryStoreBackend>();
    // The raw pointer has to be taken before the move below empties the unique_ptr; through it the
    // tests make saves fail.
    memory = backend.get();
    store.open(std::move(backend));
    log::drain();
  }
  KeyValueStore store;
  MemoryStoreBackend* memory = nullptr;
  SaveNotice notice;
};

TEST_F(SaveNoticeTest, SavesThatWorkNeedNoNotice) {
  store.setInt("Level", 2);
  ASSERT_TRUE(store.save());
  EXPECT_FALSE(notice.due(store));
  EXPECT_FALSE(notice.given());
}

TEST_F(SaveNoticeTest, TheFirstFailedSaveGivesTheNoticeOnceOnly) {
  memory->setFailSaves(true);
  store.setInt("Level", 2);
  EXPECT_FALSE(notice.due(store));  // nothing failed yet
  EXPECT_FALSE(store.save());
  EXPECT_TRUE(notice.due(store));
  EXPECT_FALSE(notice.due(store));
  store.setInt("Level", 3);
  EXPECT_FALSE(store.save());
  EXPECT_FALSE(notice.due(store)) << "once a run, however many saves fail";
  EXPECT_TRUE(notice.given());
}

TEST_F(SaveNoticeTest, StorageRefusedFromTheStartGivesTheNoticeAtOnceWithOneLogLine) {
  notice.refusedFromTheStart("the browser's quota is full");
  notice.refusedFromTheStart("the browser's quota is full");
  EXPECT_TRUE(notice.due(store));
  EXPECT_FALSE(notice.due(store));
  const auto lines = log::drain();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("quota is full"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace soak
