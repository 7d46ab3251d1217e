/*
 * Checks AnalyticsClient against real files in a temporary directory. Events go out to
 * analytics.jsonl, one JSON object per line, and are also held in memory until drainEvents() takes
 * them. Remote values come from a JSON file through typed getters, which fall back to the caller's
 * default. The tests put their input files in place before calling open().
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "analytics/AnalyticsClient.h"
#include "platform/core/Log.h"

namespace soak {
namespace {

namespace fs = std::filesystem;

class AnalyticsClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Naming the directory after the test keeps tests from seeing each other's files; clearing it
    // first removes leftovers of an interrupted run.
    dir = fs::temp_directory_path() /
          ("soak-analytics-" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The log is shared by the whole process, so earlier messages would upset the line counts
    // checked below.
    log::drain();
  }
  void TearDown() override {
    // With an error code, a failed clean-up does not throw out of TearDown.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before open().
  // A second call replaces the first text.
  void remote(const std::string& text) { std::ofstream(dir / "remote-config.json") << text; }
  std::vector<nlohmann::json> lines() {
    std::vector<nlohmann::json> out;
    std::ifstream in(dir / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }

  fs::path dir;
  AnalyticsClient client;
};

TEST_F(AnalyticsClientTest, EventsAreAppendedAsJsonLinesAndKeptInOrder) {
  std::ofstream(dir / "analytics.jsonl") << R"({"name":"earlier","level":0,"params":{}})"
                                         << "\n";
  client.open(dir);
  client.levelStarted(3);
  client.customEvent("RW_Hat", 3, {{"index", std::int32_t{2}}, {"where", std::string("shop")}});
  client.levelFailed(3);
  client.levelCompleted(4);
  client.customEvent("ad_value", 4, {{"value", 0.25}});

  auto file = lines();
  // One earlier line plus five events. The client is still open here, so each event must reach the
  // file without waiting for a close.
  ASSERT_EQ(file.size(), 6u);
  EXPECT_EQ(file[0]["name"], "earlier");  // appended, not replaced
  EXPECT_EQ(file[1], nlohmann::json::parse(R"({"name":"level_started","level":3,"params":{}})"));
  EXPECT_EQ(file[2]["params"], nlohmann::json::parse(R"({"index":2,"where":"shop"})"));
  EXPECT_EQ(file[3]["name"], "level_failed");
  EXPECT_EQ(file[4]["name"], "level_completed");
  EXPECT_EQ(file[4]["level"], 4);
  EXPECT_EQ(file[5]["params"]["value"], 0.25);

  auto events = client.drainEvents();
  // Five, not six: the line already in the file is not loaded into memory.
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[1].name, "RW_Hat");
  EXPECT_EQ(events[1].params[0], (AnalyticsParam{"index", std::int32_t{2}}));
  EXPECT_TRUE(client.drainEvents().empty());
}

TEST_F(AnalyticsClientTest, RemoteValuesOfEachKindWithTheirDefaults) {
  remote(R"({"speed": 40.5, "wait": 45, "whole": 30.0, "name": "5,30", "on": false,
             "flag": "True", "word": "abc", "huge": 99999999999, "half": 2.5, "neg": -3})");
  client.open(dir);
  EXPECT_EQ(client.remoteFloat("speed", 1), 40.5f);
  EXPECT_EQ(client.remoteFloat("wait", 1), 45.0f);
  EXPECT_EQ(client.remoteInt("wait", 1), 45);
  EXPECT_EQ(client.remoteInt("neg", 1), -3);
  // A number written as 30.0 counts as an integer because it has no fraction; 2.5 below does not.
  EXPECT_EQ(client.remoteInt("whole", 1), 30);
  EXPECT_EQ(client.remoteString("name", "x"), "5,30");
  EXPECT_EQ(client.remoteString("wait", "x"), "45");
  EXPECT_FALSE(client.remoteBool("on", true));
  EXPECT_TRUE(client.remoteBool("flag", false));
  // Absent keys and values that are not of the asked kind give the default.
  EXPECT_EQ(client.remoteInt("missing", 7), 7);
  EXPECT_EQ(client.remoteString("missing", "d"), "d");
  EXPECT_EQ(client.remoteInt("word", 7), 7);
  EXPECT_EQ(client.remoteFloat("word", 1.5f), 1.5f);
  EXPECT_TRUE(client.remoteBool("word", true));
  // 99999999999 is above the 32-bit maximum of 2147483647, so the default comes back instead of a
  // truncated number.
  EXPECT_EQ(client.remoteInt("huge", 7), 7);
  EXPECT_EQ(client.remoteInt("half", 7), 7);
  // A missing key or a value of the wrong kind is not logged, unlike an unreadable file.
  EXPECT_TRUE(log::drain().empty());
}

TEST_F(AnalyticsClientTest, MissingFileGivesTheDefaultsQuietly) {
  client.open(dir);
  EXPECT_EQ(client.remoteInt("wait", 30), 30);
  EXPECT_TRUE(log::drain().empty());
}

TEST_F(AnalyticsClientTest, UnreadableFileGivesTheDefaultsAndOneLogLine) {
  // The first text is cut off; the other two are valid JSON but not objects, and count as
  // unreadable too.
  const char* bad[] = {"{ \"wait\": ", "[1, 2]", "\"text\""};
  for (const char* text : bad) {
    remote(text);
    client.open(dir);
    EXPECT_EQ(client.remoteInt("wait", 30), 30) << text;
    auto logged = log::drain();
    ASSERT_EQ(logged.size(), 1u) << text;
    EXPECT_NE(logged[0].find("remote-config.json is unreadable"), std::string::npos) << logged[0];
  }
}

TEST_F(AnalyticsClientTest, ANamedFileAndOverridesWinInThatOrder) {
  remote(R"({"wait": 10, "speed": 1})");
  std::ofstream(dir / "other.json") << R"({"wait": 20, "level": 3})";
  client.setRemoteOverride("level", "9");
  client.open(dir, dir / "other.json");
  EXPECT_EQ(client.remoteInt("wait", 0), 20);  // the named file, not the data directory's
  // Only the data directory's file has speed, so the default shows that the two files are not
  // merged.
  EXPECT_EQ(client.remoteInt("speed", 0), 0);
  EXPECT_EQ(client.remoteInt("level", 0), 9);  // set before start-up, still wins
  client.setRemoteOverride("wait", "25");
  // An override set after open() applies at once, over the file's 20.
  EXPECT_EQ(client.remoteInt("wait", 0), 25);
}

}  // namespace
}  // namespace soak
