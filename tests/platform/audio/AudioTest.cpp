/*
 * Checks playback through a World stepped by hand, so a sound's end depends on counted frames and
 * not on real time. An AudioSource asks the AudioSystem to start, stop or change voices, and the
 * system passes this on to a SoundOutput, here one that writes each request down as a line of
 * text. The system also keeps its own record of started sounds, which a drain empties. Tests
 * compare those two lists and isPlaying(), so voice numbers, volumes and the order of calls all
 * matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

using namespace soak;

namespace {

using ClipPtr = std::shared_ptr<const AudioClip>;

ClipPtr clip(const std::string& name, float duration) {
  return std::make_shared<AudioClip>(name, duration);
}

// A front end that writes down what it is asked to do.
struct RecordingOutput final : SoundOutput {
  // The output itself is moved into the audio system, so it writes through a pointer to a list
  // that the test can still read.
  std::vector<std::string>* calls;
  explicit RecordingOutput(std::vector<std::string>& c) : calls(&c) {}
  void start(std::uint64_t voice, const AudioClip& c, float volume, float pitch,
             bool loop) override {
    calls->push_back("start " + std::to_string(voice) + " " + c.name() + " v" + fmt(volume) + " p" +
                     fmt(pitch) + (loop ? " loop" : ""));
  }
  void stop(std::uint64_t voice) override { calls->push_back("stop " + std::to_string(voice)); }
  void setVolume(std::uint64_t voice, float volume) override {
    calls->push_back("volume " + std::to_string(voice) + " v" + fmt(volume));
  }
  void setMasterVolume(float volume) override { calls->push_back("master " + fmt(volume)); }
  // %g drops trailing zeros, which keeps the expected lines short: 1.0f becomes "1" and 0.75f
  // becomes "0.75".
  static std::string fmt(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
  }
};

// A world with one sound player; frames are 0.25 s.
struct Rig {
  // Declared first because object, source and audio are all obtained from it in the initialiser
  // list, in this order.
  World world;
  GameObject& object;
  AudioSource& source;
  AudioSystem& audio;
  std::vector<std::string> calls;

  Rig()
      : object(world.createObject("Speaker")),
        source(object.addComponent<AudioSource>()),
        audio(world.system<AudioSystem>()) {
    audio.setOutput(std::make_unique<RecordingOutput>(calls));
    // Drops whatever was written while the output was being attached, so a test sees its own calls
    // from the first entry on.
    calls.clear();
    log::drain();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step(0.25f);
  }
};

}  // namespace

TEST(AudioClipData, RejectsBadClips) {
  EXPECT_THROW(AudioClip("", 1), std::invalid_argument);
  EXPECT_THROW(AudioClip("pop", -0.1f), std::invalid_argument);
  EXPECT_THROW(AudioClip("pop", NAN), std::invalid_argument);
  // A length of zero is valid, unlike a negative one or NaN.
  EXPECT_NO_THROW(AudioClip("tick", 0));
}

TEST(AudioSystemVolume, TheMasterVolumeIsClampedAndReachesTheFrontEnd) {
  struct Case {
    float set;
    float expected;
  };
  // NaN has to become 0: it fails every comparison, so a plain clamp could let it through to the
  // front end.
  const std::vector<Case> cases = {{0.3f, 0.3f}, {-1, 0}, {2, 1}, {0, 0}, {1, 1}, {NAN, 0}};
  for (const Case& k : cases) {
    Rig rig;
    rig.audio.setMasterVolume(k.set);
    EXPECT_EQ(rig.audio.masterVolume(), k.expected) << k.set;
    EXPECT_EQ(rig.calls.back(), "master " + RecordingOutput::fmt(k.expected)) << k.set;
  }
}

TEST(AudioSourcePlayback, PlayRunsForTheClipsLengthInGameTime) {
  struct Case {
    const char* what;
    float duration;
    float pitch;
    bool loop;
    // Minus one means the source is already silent straight after play(), before a single frame
    // has run.
    int framesPlaying;  // frames of 0.25 s after which it still plays
  };
  // The length in game time is duration divided by pitch. One second at pitch 1 is four frames, so
  // it plays after three and has ended after the fourth; at pitch 2 it lasts 0.5 s, or two frames.
  const std::vector<Case> cases = {
      {"one second", 1, 1, false, 3},
      {"pitch 2 halves it", 1, 2, false, 1},
      {"empty clip ends at once", 0, 1, false, -1},
      {"looping plays on", 0.5f, 1, true, 40},
  };
  for (const Case& k : cases) {
    Rig rig;
    rig.source.setClip(clip("music", k.duration));
    rig.source.setPitch(k.pitch);
    rig.source.setLoop(k.loop);
    rig.source.play();
    EXPECT_EQ(rig.source.isPlaying(), k.framesPlaying >= 0) << k.what;
    if (k.framesPlaying < 0) continue;
    rig.frames(k.framesPlaying);
    EXPECT_TRUE(rig.source.isPlaying()) << k.what;
    rig.frames(1);
    // One frame more ends every sound that reaches this point except the looping one, which has by
    // then run for over 10 s.
    EXPECT_EQ(rig.source.isPlaying(), k.loop) << k.what;
  }

  Rig paused;
  paused.source.setClip(clip("music", 0.5f));
  paused.source.play();
  // With a time scale of 0 the ten frames add nothing to the clip's 0.5 s, so two frames at normal
  // scale are still needed to end it.
  paused.world.setTimeScale(0);
  paused.frames(10);
  EXPECT_TRUE(paused.source.isPlaying()) << "game time stands still";
  paused.world.setTimeScale(1);
  paused.frames(2);
  EXPECT_FALSE(paused.source.isPlaying());
}

TEST(AudioSourcePlayback, OneShotsPlayOverTheClipAndStopEndsEverything) {
  Rig rig;
  rig.source.setClip(clip("engine", 1));
  rig.source.setVolume(0.5f);
  rig.source.play();
  rig.frames(2);
  // The scale may exceed 1; it multiplies the source's volume, so the gem starts at 0.5 * 1.5 =
  // 0.75.
  rig.source.playOneShot(clip("gem", 2), 1.5f);
  rig.frames(2);  // t = 1: the engine has run out, the gem plays until 2.5
  EXPECT_TRUE(rig.source.isPlaying()) << "the one-shot still plays";
  // Five frames lead to t = 2.25, just short of the gem's end at 2.5; the next frame reaches it.
  rig.frames(5);
  EXPECT_TRUE(rig.source.isPlaying());
  rig.frames(1);
  EXPECT_FALSE(rig.source.isPlaying());

  // Neither voice has a stop line, since a sound that runs out by itself is not stopped through
  // the output.
  EXPECT_EQ(rig.calls, (std::vector<std::string>{"start 1 engine v0.5 p1", "start 2 gem v0.75 p1"}))
      << "the one-shot did not stop the clip";

  // play() again replaces the clip; stop() ends the live voices only.
  rig.calls.clear();
  rig.source.play();
  rig.source.playOneShot(clip("pop", 0.1f));
  // The pop lasts 0.1 s and is over within this one frame, which is why no "stop 4" is expected
  // below. The engine is still live, so the second play() stops voice 3 before starting voice 5.
  rig.frames(1);
  rig.source.play();
  rig.source.stop();
  EXPECT_FALSE(rig.source.isPlaying());
  EXPECT_EQ(rig.calls, (std::vector<std::string>{"start 3 engine v0.5 p1", "start 4 pop v0.5 p1",
                                                 "stop 3", "start 5 engine v0.5 p1", "stop 5"}));
}

TEST(AudioSourcePlayback, VolumeChangesReachPlayingSounds) {
  Rig rig;
  rig.source.setClip(clip("engine", 1));
  rig.source.play();
  rig.source.playOneShot(clip("gem", 1), 0.5f);
  rig.calls.clear();
  // The one-shot keeps its own scale of 0.5 while the source's volume changes. Volume 3 is clamped
  // to 1, giving 1 and 0.5; volume 0.8 then gives 0.8 and 0.4.
  rig.source.setVolume(3);
  EXPECT_EQ(rig.source.volume(), 1.0f);
  rig.source.setVolume(0.8f);
  EXPECT_EQ(rig.calls, (std::vector<std::string>{"volume 1 v1", "volume 2 v0.5", "volume 1 v0.8",
                                                 "volume 2 v0.4"}));
}

TEST(AudioSystemRecord, KeepsTheSoundsStartedSinceTheLastDrain) {
  Rig rig;
  auto pop = clip("pop", 0.2f);
  rig.source.setVolume(0.5f);
  rig.source.playOneShot(pop);
  rig.source.playOneShot(pop, 0.5f);
  rig.audio.setMasterVolume(0.5f);
  rig.source.setClip(clip("music", 10));
  rig.source.setLoop(true);
  rig.source.play();
  // Recorded volumes include the source, the one-shot scale and the master at the moment of
  // starting. The second pop is 0.5 * 0.5 = 0.25 with the master still at 1; the music is 0.5 *
  // 0.5 from source and master. The two flags mark a one-shot and a loop.
  EXPECT_EQ(rig.audio.drain(), (std::vector<StartedSound>{{"pop", 0.5f, true, false},
                                                          {"pop", 0.25f, true, false},
                                                          {"music", 0.25f, false, true}}));
  EXPECT_TRUE(rig.audio.drain().empty());

  rig.audio.setMasterVolume(0);
  rig.source.playOneShot(pop);
  ASSERT_EQ(rig.audio.started().size(), 1u);
  EXPECT_EQ(rig.audio.started()[0].volume, 0.0f) << "sound off is heard as silence";

  // Never drained: the record keeps the newest sounds only.
  rig.audio.drain();
  // Five more than the limit, so the oldest entries have to give way while the size stays at
  // kMaxRecorded.
  for (std::size_t i = 0; i < AudioSystem::kMaxRecorded + 5; ++i) rig.source.playOneShot(pop);
  EXPECT_EQ(rig.audio.started().size(), AudioSystem::kMaxRecorded);
}

TEST(AudioSourceLifecycle, PlayOnAwakeAndDeactivation) {
  World world;
  auto& audio = world.system<AudioSystem>();
  GameObject& fountain = world.createTemplate("Fountain");
  auto& source = fountain.addComponent<AudioSource>(clip("splash", 1));
  // Set on the template, where it plays nothing itself; the setting is carried over to instances.
  source.setPlayOnAwake(true);
  GameObject& quiet = world.createObject("Quiet");
  quiet.addComponent<AudioSource>(clip("hum", 1));
  EXPECT_TRUE(audio.drain().empty()) << "off by default; templates stay silent";

  GameObject& live = world.instantiate(fountain);
  auto* copy = live.getComponent<AudioSource>();
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->isPlaying()) << "played when it became active";
  // The copy shares the template's clip: comparing the two shared pointers checks for the same
  // object, not an equal one.
  EXPECT_EQ(copy->clip(), source.clip());

  live.setActive(false);
  EXPECT_FALSE(copy->isPlaying()) << "deactivating stops it";
  log::drain();
  copy->play();
  EXPECT_FALSE(copy->isPlaying());
  EXPECT_EQ(log::drain().size(), 1u) << "an inactive player says why it is silent";
  live.setActive(true);
  EXPECT_TRUE(copy->isPlaying()) << "plays again on becoming active";
  // The two starts are the instantiation and the reactivation; the play() refused while inactive
  // is not recorded.
  EXPECT_EQ(audio.drain().size(), 2u);
}

TEST(AudioSourceErrors, MissingClipsAreReportedNotPlayed) {
  Rig rig;
  rig.source.play();
  rig.source.playOneShot(nullptr);
  EXPECT_FALSE(rig.source.isPlaying());
  EXPECT_TRUE(rig.audio.drain().empty());
  auto lines = log::drain();
  // One line for play() without a clip and one for the null one-shot; the first names the game
  // object.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("'Speaker'"), std::string::npos) << lines[0];
}
