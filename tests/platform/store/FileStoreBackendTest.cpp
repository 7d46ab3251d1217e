/*
 * Exercises the file-backed store with real files in a temporary directory: KeyValueStore holds
 * the entries, and FileStoreBackend keeps them in progress.json with the previous save in
 * progress.json.bak. Many tests save through one store and open another on the same directory, so
 * that the values they read come from disk. Others plant torn, missing or unreadable files first,
 * then check which copy loads, what is logged and what is kept aside. Draining the log also resets
 * it, so each count covers only what happened since the last drain.
 */
#include "platform/store/FileStoreBackend.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <cstring>
#include <limits>

#include "StoreTestSupport.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/StoreFormat.h"

namespace soak {
namespace {

using test::TempDirTest;

// "key7": built without operator+, which draws a false warning from GCC 12 at -O2.
std::string numberedName(const char* prefix, long long n) {
  std::string s(prefix);
  s += std::to_string(n);
  return s;
}

// Comparing bits tells -0.0 from 0.0, which == treats as equal. The memcpy reads them without
// breaking the aliasing rules.
std::uint32_t bitsOf(float f) {
  std::uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

class FileStoreTest : public TempDirTest {
 protected:
  // Each call builds a new store on the same directory, even while an earlier one is still alive,
  // so it sees only what has been saved.
  KeyValueStore open() { return KeyValueStore(std::make_unique<FileStoreBackend>(dir_)); }
  std::filesystem::path mainFile() const { return dir_ / "progress.json"; }
  std::filesystem::path backupFile() const { return dir_ / "progress.json.bak"; }
};

TEST_F(FileStoreTest, ValuesSurviveASaveAndALaterLoad) {
  {
    KeyValueStore store = open();
    store.setInt("Level", 12);
    store.setInt("min", std::numeric_limits<std::int32_t>::min());
    store.setInt("max", std::numeric_limits<std::int32_t>::max());
    store.setString("name", "Zoë \"the\" \\ |tub|\n");
    store.setString("", "empty key");
    // The length is needed because the middle byte is zero: without it the string would end after
    // the first byte.
    store.setString("raw", std::string("\xff\x00\xc3", 3));  // not UTF-8
    store.setString(std::string("\xfe", 1), "odd key");
    ASSERT_TRUE(store.save());
  }
  KeyValueStore store = open();
  EXPECT_EQ(store.getInt("Level"), 12);
  EXPECT_EQ(store.getInt("min"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(store.getInt("max"), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(store.getString("name"), "Zoë \"the\" \\ |tub|\n");
  EXPECT_EQ(store.getString(""), "empty key");
  EXPECT_EQ(store.getString("raw"), std::string("\xff\x00\xc3", 3));
  EXPECT_EQ(store.getString(std::string("\xfe", 1)), "odd key");
  // Seven distinct keys went in, so an empty or non-UTF-8 key that was dropped or merged with
  // another would show here.
  EXPECT_EQ(store.entries().size(), 7u);
  EXPECT_TRUE(log::drain().empty());
}

TEST_F(FileStoreTest, FloatsComeBackBitForBit) {
  // Covers the edges of the type: negative zero, the largest value, the smallest subnormal, and
  // the infinities, which JSON has no number for.
  const float values[] = {1.05f,
                          0.1f,
                          1e-8f,
                          3.4e38f,
                          -0.0f,
                          1.09f,
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::denorm_min(),
                          -std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()};
  {
    KeyValueStore store = open();
    for (std::size_t i = 0; i < std::size(values); ++i)
      store.setFloat(numberedName("f", i), values[i]);
    // Kept out of the table because only being NaN is checked on return, not its exact bits.
    store.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(store.save());
  }
  KeyValueStore store = open();
  for (std::size_t i = 0; i < std::size(values); ++i)
    EXPECT_EQ(bitsOf(store.getFloat(numberedName("f", i))), bitsOf(values[i])) << values[i];
  EXPECT_TRUE(std::isnan(store.getFloat("nan")));
}

TEST_F(FileStoreTest, TheFileListsKeysInSortedOrderWhateverTheWriteOrder) {
  {
    KeyValueStore store = open();
    store.setInt("b", 2);
    store.setInt("a", 1);
    store.setString("c", "3");
    ASSERT_TRUE(store.save());
  }
  const std::string first = readFile(mainFile());
  EXPECT_LT(first.find("\"a\""), first.find("\"b\""));
  EXPECT_LT(first.find("\"b\""), first.find("\"c\""));

  // Both files go so that the second store starts from nothing. After a single save there is no
  // backup yet, and remove accepts a missing path.
  std::filesystem::remove(mainFile());
  std::filesystem::remove(backupFile());
  {
    KeyValueStore store = open();
    store.setString("c", "3");
    store.setInt("a", 1);
    store.setInt("b", 2);
    ASSERT_TRUE(store.save());
  }
  EXPECT_EQ(readFile(mainFile()), first);
}

TEST_F(FileStoreTest, EachSaveKeepsThePreviousFileAsTheBackup) {
  KeyValueStore store = open();
  store.setInt("Level", 1);
  ASSERT_TRUE(store.save());
  EXPECT_FALSE(std::filesystem::exists(backupFile())) << "no earlier save to keep";
  // Read before the second save, which replaces the main file.
  const std::string firstSave = readFile(mainFile());

  store.setInt("Level", 2);
  ASSERT_TRUE(store.save());
  EXPECT_EQ(readFile(backupFile()), firstSave);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "progress.json.tmp"));
}

TEST_F(FileStoreTest, ACorruptMainFileFallsBackToTheBackup) {
  {
    KeyValueStore store = open();
    store.setInt("Level", 3);
    ASSERT_TRUE(store.save());
    store.setInt("Level", 4);
    ASSERT_TRUE(store.save());
  }
  const std::string good = readFile(mainFile());
  // Half the file leaves its JSON unclosed. The backup still holds the save before it, so level 3
  // comes back and not 4.
  writeFile(mainFile(), good.substr(0, good.size() / 2));  // a torn write

  KeyValueStore store = open();
  EXPECT_EQ(store.getInt("Level"), 3);
  const auto lines = log::drain();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("progress.json is corrupt"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("loaded progress.json.bak"), std::string::npos) << lines[0];

  // The next save writes a sound main file even without new writes.
  ASSERT_TRUE(store.save());
  // The empty log below shows that the main file itself was loaded, since a fallback to the backup
  // would have logged a line.
  EXPECT_EQ(open().getInt("Level"), 3);
  EXPECT_TRUE(log::drain().empty());
}

TEST_F(FileStoreTest, AMissingMainFileFallsBackToTheBackup) {
  {
    KeyValueStore store = open();
    store.setInt("Level", 3);
    ASSERT_TRUE(store.save());
    store.setInt("Level", 4);
    ASSERT_TRUE(store.save());
  }
  std::filesystem::remove(mainFile());
  EXPECT_EQ(open().getInt("Level"), 3);
  const auto lines = log::drain();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("progress.json is missing"), std::string::npos) << lines[0];
}

// Each state a save can be interrupted in: the last complete save still loads.
TEST_F(FileStoreTest, EveryStateAnInterruptedSaveLeavesLoadsTheLastCompleteSave) {
  // Three successive saves at levels 3, 4 and 5. In the table below, old is the last complete save
  // and next is what the interrupted one was writing, so level 4 must load in every row and 5 in
  // none.
  std::string older, old, next;
  {
    KeyValueStore store = open();
    store.setInt("Level", 3);
    ASSERT_TRUE(store.save());
    older = readFile(mainFile());
    store.setInt("Level", 4);
    ASSERT_TRUE(store.save());
    old = readFile(mainFile());
    store.setInt("Level", 5);
    ASSERT_TRUE(store.save());
    next = readFile(mainFile());
  }
  const auto tmp = dir_ / "progress.json.tmp";
  const struct {
    const char* what;
    // No value means that the file does not exist in that state.
    std::optional<std::string> main, backup, temporary;
    // True only where the main file is gone, because loading from the backup is what writes a
    // line. A leftover temporary file is passed over silently.
    bool logs;
  } cases[] = {
      {"temporary file half written", old, older, next.substr(0, 20), false},
      {"backup removed", old, std::nullopt, next, false},
      {"backup linked", old, old, next, false},
      {"main moved to the backup", std::nullopt, old, next, true},
  };
  for (const auto& c : cases) {
    // Naming std::pair in the first element fixes the type of the list, and the other two braces
    // convert to it.
    for (const auto& [path, contents] :
         {std::pair{mainFile(), c.main}, {backupFile(), c.backup}, {tmp, c.temporary}}) {
      // Clears what the previous row left behind, so that a file without contents is really
      // absent.
      std::filesystem::remove(path);
      if (contents) writeFile(path, *contents);
    }
    KeyValueStore store = open();
    EXPECT_EQ(store.getInt("Level"), 4) << c.what;
    // This also empties the log for the next row, whose count would include any line from the save
    // and reopening below.
    EXPECT_EQ(log::drain().size(), c.logs ? 1u : 0u) << c.what;

    // Saving must work from each of these states, even with a stale temporary file in the way, and
    // must clear that file.
    store.setInt("Level", 6);
    ASSERT_TRUE(store.save()) << c.what;
    EXPECT_EQ(open().getInt("Level"), 6) << c.what;
    EXPECT_FALSE(std::filesystem::exists(tmp)) << c.what;
  }
}

TEST_F(FileStoreTest, BothFilesBrokenGiveAnEmptyStoreAndOneLogLine) {
  // A valid beginning cut off inside an entry, while the backup is not JSON at all. Both faults
  // must be named in the same single line.
  writeFile(mainFile(), "{\"version\":1,\"entries\":[{\"key\":");
  writeFile(backupFile(), "garbage");
  KeyValueStore store = open();
  EXPECT_TRUE(store.entries().empty());
  const auto lines = log::drain();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("progress.json is corrupt"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("progress.json.bak is corrupt"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("empty"), std::string::npos) << lines[0];
}

// With neither file present there is nothing to recover, so this stays silent, unlike a missing
// main file beside an existing backup.
TEST_F(FileStoreTest, AFreshInstallIsAnEmptyStoreWithoutALogLine) {
  KeyValueStore store = open();
  EXPECT_TRUE(store.entries().empty());
  EXPECT_TRUE(log::drain().empty());
}

TEST_F(FileStoreTest, AnUnreadableMainFileIsReportedAndTheBackupUsed) {
  {
    KeyValueStore store = open();
    store.setInt("Level", 3);
    ASSERT_TRUE(store.save());
    store.setInt("Level", 4);
    ASSERT_TRUE(store.save());
  }
  // A directory where the file should be cannot be read as one.
  std::filesystem::remove(mainFile());
  std::filesystem::create_directory(mainFile());
  EXPECT_EQ(open().getInt("Level"), 3);
  const auto lines = log::drain();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("progress.json cannot be read"), std::string::npos) << lines[0];

  // Saving over a directory fails with a log line rather than a crash.
  KeyValueStore store = open();
  // Opening falls back to the backup and logs again. Draining that line leaves the count below to
  // the failed save alone.
  log::drain();
  store.setInt("Level", 5);
  EXPECT_FALSE(store.save());
  EXPECT_EQ(log::drain().size(), 1u);
}

// After a recovery from the backup the damaged main file is kept apart, once:
// the backup stays the last good save, and the damaged bytes stay for a hand.
TEST_F(FileStoreTest, ADamagedMainFileIsMovedAsideAndNeverBecomesTheBackup) {
  {
    KeyValueStore store = open();
    store.setInt("Level", 3);
    ASSERT_TRUE(store.save());
    store.setInt("Level", 4);
    ASSERT_TRUE(store.save());
  }
  const std::string good = readFile(mainFile());
  const std::string torn = good.substr(0, good.size() / 2);
  writeFile(mainFile(), torn);

  KeyValueStore store = open();
  ASSERT_EQ(store.getInt("Level"), 3);
  log::drain();
  // Decodes the bytes directly instead of opening a store, which could fall back to the other file
  // and hide which one holds the level. Bytes that do not decode give -1.
  auto levelIn = [](const std::string& bytes) {
    std::string error;
    const auto entries = StoreFormat::decode(bytes, error);
    return entries ? std::get<std::int32_t>(entries->at("Level")) : -1;
  };
  store.setInt("Level", 5);
  ASSERT_TRUE(store.save());
  EXPECT_EQ(levelIn(readFile(mainFile())), 5);
  // Had the save rotated as usual, the torn file would have replaced the only good copy. It goes
  // to progress.json.damaged instead, and level 3 stays in the backup.
  EXPECT_EQ(levelIn(readFile(backupFile())), 3) << "the backup must stay the last good save";
  EXPECT_EQ(readFile(dir_ / "progress.json.damaged"), torn);

  // From the second save on the usual rotation is back: 5 moves to the backup and 6 becomes the
  // main file.
  store.setInt("Level", 6);
  ASSERT_TRUE(store.save());
  EXPECT_EQ(levelIn(readFile(mainFile())), 6);
  EXPECT_EQ(levelIn(readFile(backupFile())), 5);
  EXPECT_EQ(readFile(dir_ / "progress.json.damaged"), torn);  // moved once, not again
  EXPECT_FALSE(std::filesystem::exists(dir_ / "progress.json.damaged.2"));
  EXPECT_TRUE(log::drain().empty());
}

// The start-up migration saves several times within a second: with both copies
// damaged, neither may be overwritten, and an older damaged copy stays too.
TEST_F(FileStoreTest, WhenBothCopiesAreDamagedBothAreKeptForRecoveryByHand) {
  writeFile(mainFile(), "{\"version\":1,\"entries\":[{\"key\":\"Level\",\"int\":9");
  writeFile(backupFile(), "garbage");
  // Occupies the first name for a damaged main file, so the new one has to take the suffix .2. The
  // name for a damaged backup is still free and needs no suffix.
  writeFile(dir_ / "progress.json.damaged", "an earlier incident");
  {
    KeyValueStore store = open();
    EXPECT_TRUE(store.entries().empty());
    // The first save has to move both damaged files away, because the later ones rotate sound
    // files through the same two names.
    for (int level = 1; level <= 3; ++level) {
      store.setInt("Level", level);
      ASSERT_TRUE(store.save());
    }
  }
  EXPECT_EQ(readFile(dir_ / "progress.json.damaged"), "an earlier incident");
  EXPECT_EQ(readFile(dir_ / "progress.json.damaged.2"),
            "{\"version\":1,\"entries\":[{\"key\":\"Level\",\"int\":9");
  EXPECT_EQ(readFile(dir_ / "progress.json.bak.damaged"), "garbage");
  KeyValueStore again = open();
  EXPECT_EQ(again.getInt("Level"), 3);
  EXPECT_TRUE(log::drain().size() == 1u);  // the first open's line only
}

// A disk that fills in the middle of a save: the save fails, the last save stays,
// and no half-written temporary file is left behind.
TEST_F(FileStoreTest, AFailedSaveLeavesNoTemporaryFileBehind) {
#ifdef __EMSCRIPTEN__
  // The skip returns from the test body, so nothing below runs on that platform.
  GTEST_SKIP() << "node's file system knows no file size limit to fill";
#endif
  KeyValueStore store = open();
  store.setInt("Level", 3);
  ASSERT_TRUE(store.save());
  const std::string before = readFile(mainFile());

  // 65536 characters against the 4096-byte limit set below, so the write has to fail partway.
  store.setString("long", std::string(64 * 1024, 'x'));
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // Crossing the limit raises SIGXFSZ, which ends the process by default. With the signal ignored,
  // the write returns an error that the store can handle.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
  // again without privileges.
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is kept and checked only after the limit is restored, so that a failing check
  // cannot leave the small limit in force for later tests.
  const bool saved = store.save();
  ::setrlimit(RLIMIT_FSIZE, &old);
  // Restored after the limit, so that no write in between can meet the small limit with the
  // default action back in place.
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(saved);
  EXPECT_EQ(store.failedSaves(), 1);
  // The changes stay pending after a failure, so a later save can still write them.
  EXPECT_TRUE(store.hasUnsavedChanges());
  EXPECT_FALSE(std::filesystem::exists(dir_ / "progress.json.tmp"));
  EXPECT_EQ(readFile(mainFile()), before);
  const auto lines = log::drain();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("save failed"), std::string::npos) << lines[0];
}

TEST_F(FileStoreTest, TheDataDirectoryIsCreatedWhenMissing) {
  const auto nested = dir_ / "a" / "b";
  // The constructor itself creates the directory, including the missing parent level.
  FileStoreBackend backend(nested);
  EXPECT_TRUE(std::filesystem::is_directory(nested));
  EXPECT_EQ(backend.mainPath(), nested / "progress.json");

  // An ordinary file blocks the path in two ways: as the data directory itself, and as a parent of
  // it.
  writeFile(dir_ / "file", "x");
  EXPECT_THROW(FileStoreBackend(dir_ / "file"), StoreError);
  EXPECT_THROW(FileStoreBackend(dir_ / "file" / "below"), StoreError);
}

TEST(DataDirectory, FollowsXdgThenHome) {
  // A null pointer stands for an unset variable. An empty or relative first value is passed over
  // in favour of home: "relative/dir" with "/home/p" gives "/home/p/.local/share/soakaway".
  const struct {
    const char* xdg;
    const char* home;
    const char* expected;
  } cases[] = {
      {"/xdg", "/home/p", "/xdg/soakaway"},
      {nullptr, "/home/p", "/home/p/.local/share/soakaway"},
      {"", "/home/p", "/home/p/.local/share/soakaway"},
      {"relative/dir", "/home/p", "/home/p/.local/share/soakaway"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(dataDirectoryFrom(c.xdg, c.home), std::filesystem::path(c.expected))
        << (c.xdg ? c.xdg : "(unset)");
  // With neither value usable there is no directory to choose, and an empty home counts as none.
  EXPECT_THROW(dataDirectoryFrom(nullptr, nullptr), StoreError);
  EXPECT_THROW(dataDirectoryFrom("", ""), StoreError);
}

}  // namespace
}  // namespace soak
