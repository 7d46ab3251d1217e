/*
 * Checks how a store lives in a browser's local storage: a newest item, the save before it as a
 * backup, and a damaged item set aside under a third key. The first tests swap the page's storage
 * for a map that outlives the stores, so opening a second store stands for reloading the page. The
 * rest depends on the build: a native one expects no browser storage, while an Emscripten one
 * installs a JavaScript localStorage and runs the real bridge against it. Refused reads and writes
 * must end in a log line or a reason, with unsaved changes kept.
 */
#include "platform/store/LocalStorageBackend.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/StoreFormat.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace soak {
namespace {

/// Local storage as a map, which can be told to refuse reads or writes.
class FakeStorage : public LocalStorageBackend::Storage {
 public:
  // Tests inspect and damage items here directly, without going through a backend.
  std::map<std::string, std::string> items;
  bool refuseReads = false;
  bool refuseWrites = false;
  std::string refusedKey;  ///< writes to this one key only are refused
  int writes = 0;

  std::optional<std::string> getItem(const std::string& key) override {
    // A refusal throws, while a missing key gives nullopt. The difference carries through to the
    // log: a first visit is silent, but refused reads are reported.
    if (refuseReads) throw StoreError("SecurityError: access is denied");
    auto it = items.find(key);
    if (it == items.end()) return std::nullopt;
    return it->second;
  }
  void setItem(const std::string& key, const std::string& value) override {
    // Checked before the map is touched, so a refused write leaves the old item as it was.
    if (refuseWrites || key == refusedKey)
      throw StoreError("QuotaExceededError: the quota has been exceeded");
    items[key] = value;
    ++writes;
  }
};

class LocalStorageTest : public ::testing::Test {
 protected:
  void SetUp() override { log::drain(); }

  /// A store over the shared fake storage, as a page load would open it.
  KeyValueStore open() {
    // The backend owns its Storage and dies with the store, so it gets a thin forwarder instead of
    // the fake itself.
    auto backend = std::make_unique<LocalStorageBackend>(std::make_unique<Shared>(storage));
    return KeyValueStore(std::move(backend));
  }

  /// Passes every call to one FakeStorage that outlives the stores, like the page's.
  struct Shared : LocalStorageBackend::Storage {
    explicit Shared(FakeStorage& s) : s_(s) {}
    std::optional<std::string> getItem(const std::string& k) override { return s_.getItem(k); }
    void setItem(const std::string& k, const std::string& v) override { s_.setItem(k, v); }
    // A reference, so that all stores from open() see the same items. The fixture's storage has to
    // outlive them, which it does for stores local to a test body.
    FakeStorage& s_;
  };

  FakeStorage storage;
};

TEST_F(LocalStorageTest, ProgressSurvivesAReloadOfThePage) {
  {
    // This store is gone before the next one opens, so only what save() wrote can carry over.
    KeyValueStore store = open();
    EXPECT_EQ(store.entries().size(), 0u);
    store.setInt("Level", 7);
    // The length is given because the middle byte is zero and would end a plain C string. \xff
    // never occurs in UTF-8 and \xc3 opens a sequence that is cut short, so this value is not
    // valid text.
    store.setString("raw", std::string("\xff\x00\xc3", 3));
    ASSERT_TRUE(store.save());
  }
  KeyValueStore store = open();
  EXPECT_EQ(store.getInt("Level"), 7);
  EXPECT_EQ(store.getString("raw"), std::string("\xff\x00\xc3", 3));
  EXPECT_EQ(storage.items.count("soakaway.progress"), 1u);
  EXPECT_TRUE(log::drain().empty());  // a first visit and a clean load say nothing
}

TEST_F(LocalStorageTest, EachSaveKeepsThePreviousOneAsTheBackup) {
  LocalStorageBackend backend(std::make_unique<Shared>(storage));
  backend.save("first");
  EXPECT_EQ(storage.items.count(backend.backupKey()), 0u);  // nothing to keep yet
  backend.save("second");
  backend.save("third");
  // Only two saves are kept: once "third" is written, "second" is the backup and "first" is gone.
  EXPECT_EQ(storage.items["soakaway.progress"], "third");
  EXPECT_EQ(storage.items["soakaway.progress.bak"], "second");

  // Copies come newest first, the order in which a store tries them.
  std::vector<StoreCopy> copies = backend.load();
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(copies[0].name, "soakaway.progress");
  EXPECT_EQ(copies[0].bytes, "third");
  EXPECT_EQ(copies[1].name, "soakaway.progress.bak");
  EXPECT_EQ(copies[1].bytes, "second");
}

TEST_F(LocalStorageTest, ABrokenNewestCopyFallsBackToTheBackup) {
  {
    KeyValueStore store = open();
    store.setInt("Level", 3);
    ASSERT_TRUE(store.save());
    store.setInt("Level", 4);
    ASSERT_TRUE(store.save());
  }
  storage.items["soakaway.progress"] = "{ not a store";
  KeyValueStore store = open();
  // The damaged item was the save with 4. The backup still holds the save before it, with 3.
  EXPECT_EQ(store.getInt("Level"), 3);
  std::vector<std::string> lines = log::drain();
  // The damage and the fallback are told in one line, not two.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("soakaway.progress is corrupt"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("loaded soakaway.progress.bak"), std::string::npos) << lines[0];
}

// The backup is the last good save: a damaged newest item is never copied over it,
// not even by a save that the browser then refuses.
TEST_F(LocalStorageTest, ADamagedNewestItemNeverBecomesTheBackup) {
  // Decodes an item without a store, so that the backup itself is checked and not the result of a
  // fallback. Bytes that do not decode give -1, which no save here uses as a level.
  auto levelIn = [](const std::string& bytes) {
    std::string error;
    const auto entries = StoreFormat::decode(bytes, error);
    return entries ? std::get<std::int32_t>(entries->at("Level")) : -1;
  };
  for (bool refused : {true, false}) {
    SCOPED_TRACE(refused ? "the new save refused" : "the new save taken");
    // The second pass must not find the damaged copy that the first one set aside.
    storage.items.clear();
    {
      KeyValueStore store = open();
      store.setInt("Level", 3);
      ASSERT_TRUE(store.save());
      store.setInt("Level", 4);
      ASSERT_TRUE(store.save());
    }
    storage.items["soakaway.progress"] = "{ not a store";
    // In the refused pass only the newest item's key is blocked, so the damaged text can still be
    // set aside while the save itself fails.
    storage.refusedKey = refused ? "soakaway.progress" : "";
    KeyValueStore store = open();
    ASSERT_EQ(store.getInt("Level"), 3);
    store.setInt("Level", 5);
    EXPECT_EQ(store.save(), !refused);
    // A save normally turns the newest item into the backup. Here that item is the damaged text,
    // so the backup has to stay at 3 whether or not the save goes through.
    EXPECT_EQ(levelIn(storage.items["soakaway.progress.bak"]), 3);
    // The damaged bytes are kept under their own key, even when the save that follows is refused.
    EXPECT_EQ(storage.items["soakaway.progress.damaged"], "{ not a store");
    storage.refusedKey.clear();
    // After a refused save the newest item is still damaged, so the next visit falls back to 3.
    // After a successful one it reads the new 5.
    EXPECT_EQ(open().getInt("Level"), refused ? 3 : 5) << "the next visit";
    log::drain();
  }
}

TEST_F(LocalStorageTest, RefusedStorageKeepsChangesPendingAndSaysWhy) {
  KeyValueStore store = open();
  store.setInt("Level", 2);
  ASSERT_TRUE(store.save());
  // A copy of the whole map, so that the comparison below notices a change to any item, the backup
  // included.
  const auto before = storage.items;

  storage.refuseWrites = true;
  store.setInt("Level", 5);
  EXPECT_FALSE(store.save());
  EXPECT_TRUE(store.hasUnsavedChanges());
  EXPECT_EQ(storage.items, before);
  std::vector<std::string> lines = log::drain();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("QuotaExceededError"), std::string::npos) << lines[0];

  storage.refuseWrites = false;  // room again: the pending change goes through
  EXPECT_TRUE(store.save());
  // A new store reads from storage, so the 5 shows that the retry was really written.
  EXPECT_EQ(open().getInt("Level"), 5);
}

TEST_F(LocalStorageTest, UnreadableStorageStartsEmptyWithOneLine) {
  // An item is present, so the empty store below comes from the refused read and not from a first
  // visit.
  storage.items["soakaway.progress"] = "whatever";
  storage.refuseReads = true;
  KeyValueStore store = open();
  EXPECT_EQ(store.entries().size(), 0u);
  std::vector<std::string> lines = log::drain();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("soakaway.progress cannot be read (SecurityError"), std::string::npos)
      << lines[0];
  EXPECT_NE(lines[0].find("starting with an empty store"), std::string::npos) << lines[0];
}

TEST_F(LocalStorageTest, AnotherKeyKeepsAnotherStore) {
  // The second argument names the item; the default, as the tests above show, is
  // soakaway.progress. Both backends share one storage, so only their names keep "A" and "B"
  // apart.
  LocalStorageBackend a(std::make_unique<Shared>(storage), "one");
  LocalStorageBackend b(std::make_unique<Shared>(storage), "two");
  a.save("A");
  b.save("B");
  EXPECT_EQ(a.load()[0].bytes, "A");
  EXPECT_EQ(b.load()[0].bytes, "B");
  // A null storage is rejected on construction, so a result from openBrowserStorage has to be
  // checked for null before it is passed on.
  EXPECT_THROW(LocalStorageBackend(nullptr), StoreError);
}

#ifndef __EMSCRIPTEN__

TEST(BrowserStorageTest, ThereIsNoneOutsideABrowser) {
  std::string why;
  EXPECT_EQ(LocalStorageBackend::openBrowserStorage(why), nullptr);
  EXPECT_EQ(why, "local storage exists only in a browser");
}

#else

// The page side runs under node here, with a local storage of our own making
// put where the browser's would be: "open" takes everything, "full" refuses
// writes, "locked" refuses access, "absent" takes it away.
// clang-format off
EM_JS(void, install_local_storage, (const char* name), {
  var mode = UTF8ToString(name);
  delete globalThis.localStorage;
  // Items stay from one mode to the next, as a browser's do when its quota fills.
  if (mode === "absent" || !globalThis.soakTestItems) globalThis.soakTestItems = new Map();
  if (mode === "absent") return;
  var items = globalThis.soakTestItems;
  var storage = {getItem : function(k){return items.has(k) ? items.get(k) : null; },
    setItem: function(k, v) {
  // Only writes check for this mode. Reads go on working, which the test of a full storage needs.
  if (mode === "full") throw new Error("QuotaExceededError: the quota has been exceeded");
  items.set(k, String(v));
    },
    removeItem: function(k) {
  items.delete(k); }
};
  Object.defineProperty(globalThis, "localStorage", {
    configurable: true,
    get: function() {
      // Thrown by the property's getter, so merely touching localStorage fails, before any item is
      // asked for.
      if (mode === "locked") throw new Error("SecurityError: access is denied");
      return storage;
  }
  });
  });

  // An item that no byte-per-character writer could have made.
  EM_JS(void, put_foreign_item, (),
        { globalThis.localStorage.setItem("soakaway.progress", "\u263a"); });
  // clang-format on

  class BrowserStorageTest : public ::testing::Test {
   protected:
    // The storage sits on globalThis and would outlast the test. "absent" also starts a new item
    // map, so no items reach the next test.
    void TearDown() override { install_local_storage("absent"); }
    static void install(const char* mode) { install_local_storage(mode); }
  };

  TEST_F(BrowserStorageTest, EveryByteComesBackAsItWasSaved) {
    install("open");
    std::string why;
    auto storage = LocalStorageBackend::openBrowserStorage(why);
    ASSERT_NE(storage, nullptr) << why;
    EXPECT_EQ(storage->getItem("soakaway.probe"), std::nullopt);  // the probe cleans up
    EXPECT_EQ(storage->getItem("nothing"), std::nullopt);

    std::string all;
    // The counter is an int because a byte-sized one could never reach 256 to end the loop.
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    std::string big(20000, 'x');  // longer than one chunk of the copy
    // A byte above 127 in the last place checks the tail of the final chunk with a value that
    // UTF-8 would write as two bytes.
    big[19999] = '\xe9';
    // "Zo\xc3\xab" must come back as its four bytes, not as the three characters they spell in
    // UTF-8.
    for (const std::string& bytes : {std::string(), all, std::string("Zo\xc3\xab"), big}) {
      storage->setItem("k", bytes);
      EXPECT_EQ(storage->getItem("k"), bytes);
    }
  }

  TEST_F(BrowserStorageTest, TextWrittenByOthersIsUnreadable) {
    install("open");
    std::string why;
    auto storage = LocalStorageBackend::openBrowserStorage(why);
    ASSERT_NE(storage, nullptr) << why;
    // Written straight from JavaScript, past the bridge. The character U+263A does not fit in one
    // byte, so it cannot be turned back into a saved byte.
    put_foreign_item();
    LocalStorageBackend backend(std::move(storage));
    std::vector<StoreCopy> copies = backend.load();
    EXPECT_EQ(copies[0].state, StoreCopy::State::Unreadable);
    EXPECT_EQ(copies[0].detail, "it holds text this game did not write");
    EXPECT_EQ(copies[1].state, StoreCopy::State::Missing);
  }

  // A full quota still lets the saved progress load; only the saves fail.
  TEST_F(BrowserStorageTest, AFullStorageStillGivesBackTheSavedProgress) {
    install("open");
    std::string why;
    {
      KeyValueStore store(
          std::make_unique<LocalStorageBackend>(LocalStorageBackend::openBrowserStorage(why)));
      store.setInt("Level", 4);
      ASSERT_TRUE(store.save());
    }
    install("full");
    auto storage = LocalStorageBackend::openBrowserStorage(why);
    ASSERT_NE(storage, nullptr);
    // A storage together with a reason means that it can be read but refuses writes. Callers
    // therefore have to test the pointer, not whether why was filled in.
    EXPECT_EQ(why, "QuotaExceededError: the quota has been exceeded");
    KeyValueStore store(std::make_unique<LocalStorageBackend>(std::move(storage)));
    EXPECT_EQ(store.getInt("Level"), 4);
    store.setInt("Level", 5);
    EXPECT_FALSE(store.save());
    log::drain();
  }

  TEST_F(BrowserStorageTest, ABrowserThatRefusesStorageGivesNoneAndSaysWhy) {
    const struct {
      const char* mode;
      const char* why;
    } cases[] = {
        {"locked", "SecurityError: access is denied"},
        {"absent", "this page has no local storage"},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.mode);
      install(c.mode);
      std::string why;
      // Unlike a full storage, these modes do not even allow reads, so no storage is handed out.
      EXPECT_EQ(LocalStorageBackend::openBrowserStorage(why), nullptr);
      EXPECT_EQ(why, c.why);
    }
  }

#endif

}  // namespace
}  // namespace soak
