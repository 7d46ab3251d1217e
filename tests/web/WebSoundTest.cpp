/*
 * Runs WebSound against a fake page and a fake synthesiser that record what they are asked to do.
 * A start on a ready page goes through the synthesiser and makeBuffer if the clip is new, then to
 * play; the tests compare the resulting log, order included. The log and the synthesis counter are
 * shared by the whole file, so each test begins by resetting them.
 */
#include "app/WebSound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace soak {
namespace {

// What the fake page was asked to do.
struct PageLog {
  bool ready = false;
  std::vector<std::string> calls;
  std::vector<int> bufferSizes;
  // Starts outside the volumes used here, so a master volume of 0 can be told from one never set.
  float master = -1;
};
// Lives at file level because the fake page's callbacks capture nothing and can reach only
// globals.
PageLog page;
int synthesised = 0;

SynthSound fakeSynth(std::string_view name) {
  ++synthesised;
  SynthSound s;
  // Ten samples per letter make the length identify the clip: "Gem" gives 30 and "Crash" gives 50.
  s.samples.assign(name.size() * 10, 1);
  return s;
}

WebAudioPage fakePage() {
  WebAudioPage p;
  p.ready = [] { return page.ready; };
  p.makeBuffer = [](int id, const std::int16_t*, int count, int rate) {
    page.calls.push_back("buffer " + std::to_string(id));
    page.bufferSizes.push_back(count);
    EXPECT_EQ(rate, SynthSound::kRate);
  };
  p.play = [](double voice, int id, float volume, float pitch, bool loop) {
    // std::to_string prints floats with six decimals, so a volume of 0.5 is logged as 0.500000.
    page.calls.push_back("play " + std::to_string(static_cast<int>(voice)) + " from " +
                         std::to_string(id) + " at " + std::to_string(volume) + " pitch " +
                         std::to_string(pitch) + (loop ? " looping" : ""));
  };
  p.stop = [](double voice) { page.calls.push_back("stop " + std::to_string(static_cast<int>(voice))); };
  p.setVolume = [](double voice, float volume) {
    page.calls.push_back("volume " + std::to_string(static_cast<int>(voice)) + " " +
                         std::to_string(volume));
  };
  p.setMasterVolume = [](float volume) { page.master = volume; };
  return p;
}

class WebSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    page = PageLog{};
    synthesised = 0;
  }
  WebSound sound{fakePage(), fakeSynth};
  AudioClip gem{"Gem", 0.2f};
  AudioClip crash{"Crash", 0.5f};
};

TEST_F(WebSoundTest, BeforeTheFirstTouchNothingIsMadeOrPlayed) {
  // page.ready is still false from SetUp, so this voice never begins and the two calls after it
  // have nothing to reach.
  sound.start(1, gem, 1, 1, false);
  sound.setVolume(1, 0.5f);
  sound.stop(1);
  EXPECT_TRUE(page.calls.empty());
  EXPECT_EQ(synthesised, 0);
  // The master volume is kept for the context to come (sound switched off in the settings).
  sound.setMasterVolume(0);
  EXPECT_EQ(page.master, 0);
}

TEST_F(WebSoundTest, EachClipIsMadeOnItsFirstPlayOnly) {
  page.ready = true;
  sound.start(1, gem, 1, 1, false);
  sound.start(2, gem, 0.5f, 2, true);
  sound.start(3, crash, 1, 1, false);
  EXPECT_EQ(synthesised, 2);
  EXPECT_EQ(sound.clipsMade(), 2u);
  // Buffer ids follow the order of first plays, and a buffer must be logged before the play that
  // uses it. The second gem reuses buffer 0 despite its different volume, pitch and looping.
  EXPECT_EQ(page.calls, (std::vector<std::string>{
                            "buffer 0",
                            "play 1 from 0 at 1.000000 pitch 1.000000",
                            "play 2 from 0 at 0.500000 pitch 2.000000 looping",
                            "buffer 1",
                            "play 3 from 1 at 1.000000 pitch 1.000000",
                        }));
  EXPECT_EQ(page.bufferSizes, (std::vector<int>{30, 50}));
}

TEST_F(WebSoundTest, VoicesAreStoppedAndTurnedDownByNumber) {
  page.ready = true;
  sound.start(7, gem, 1, 1, true);
  sound.setVolume(7, 0.25f);
  sound.stop(7);
  EXPECT_EQ(page.calls, (std::vector<std::string>{"buffer 0",
                                                  "play 7 from 0 at 1.000000 pitch 1.000000 looping",
                                                  "volume 7 0.250000", "stop 7"}));
}

}  // namespace
}  // namespace soak
