// Where an app keeps the player's progress: the backend its maker hands it, or
// a file in the data directory when it is made the desktop's way.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/App.h"
#include "platform/store/FileStoreBackend.h"
#include "platform/store/MemoryStoreBackend.h"

namespace soak {
namespace {

namespace fs = std::filesystem;

class AppStore : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("soak-app-store-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    options_.dataDir = dir_;
    options_.contentDir = App::builtInContentDir();
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
  AppOptions options_;
};

TEST_F(AppStore, AGivenBackendIsOpenedInInitAndLoadedAndSavedThrough) {
  auto saved = std::make_unique<MemoryStoreBackend>();
  {
    MemoryStoreBackend* backend = saved.get();
    fs::path asked;
    App app(options_, [&](const fs::path& dataDir) {
      asked = dataDir;
      return std::move(saved);
    });
    ASSERT_TRUE(app.init());
    EXPECT_EQ(asked, dir_);
    EXPECT_EQ(&app.store().backend(), backend);
    app.store().setInt("coins", 42);
    ASSERT_TRUE(app.store().save());
    ASSERT_TRUE(backend->contents().has_value());
    saved = std::make_unique<MemoryStoreBackend>(*backend->contents());
  }
  // What one app saved, the next one made with those bytes reads back.
  App again(options_, [&](const fs::path&) { return std::move(saved); });
  ASSERT_TRUE(again.init());
  EXPECT_EQ(again.store().getInt("coins"), 42);
  // Neither kept a file: the data directory is only where the analytics write.
  EXPECT_FALSE(fs::exists(dir_ / FileStoreBackend::kFileName));
}

TEST_F(AppStore, WithoutABackendTheStoreStaysInMemory) {
  for (bool factory : {false, true}) {
    SCOPED_TRACE(factory ? "a factory that makes none" : "no factory");
    App app(options_,
            factory ? StoreFactory([](const fs::path&) { return std::unique_ptr<StoreBackend>(); })
                    : StoreFactory());
    ASSERT_TRUE(app.init());
    app.store().setString("name", "Ada");
    EXPECT_TRUE(app.store().save());
    EXPECT_EQ(app.store().getString("name"), "Ada");
    EXPECT_FALSE(fs::exists(dir_ / FileStoreBackend::kFileName));
  }
}

TEST_F(AppStore, MadeTheDesktopsWayItKeepsTheStoreInAFileInTheDataDirectory) {
  {
    App app(options_);
    ASSERT_TRUE(app.init());
    app.store().setInt("coins", 7);
    ASSERT_TRUE(app.store().save());
  }
  EXPECT_TRUE(fs::exists(dir_ / FileStoreBackend::kFileName));
  App again(options_);
  ASSERT_TRUE(again.init());
  EXPECT_EQ(again.store().getInt("coins"), 7);
}

}  // namespace
}  // namespace soak
