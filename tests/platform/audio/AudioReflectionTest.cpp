/*
 * Drives an AudioSource by name through a TypeRegistry and compares the answers with what the
 * source and the audio system report directly. The fixture registers the audio types and builds
 * one speaker in a fresh World for each test. Refusals come back as a failed Status whose message
 * is compared word for word, so rewording a message in the registry breaks these tests.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"

namespace soak {
namespace {

std::string text(const Value& v) { return describe(v); }

class AudioReflection : public ::testing::Test {
 protected:
  AudioReflection()
      : speaker(world.createObject("Speaker").addComponent<AudioSource>()),
        audio(world.system<AudioSystem>()) {
    registerAudioTypes(types);
    // Lines logged during setup are thrown away, so a test can count just the lines it causes.
    log::drain();
  }

  // A failed read is reported but does not end the test; the caller then gets a default Value.
  Value get(const std::string& field) {
    Value v;
    Status s = types.get(speaker, field, v);
    EXPECT_TRUE(s) << s.message;
    return v;
  }

  TypeRegistry types;
  // Must stay above speaker and audio: both references are bound from calls on world, and members
  // are initialised in declaration order.
  World world;
  AudioSource& speaker;
  AudioSystem& audio;
};

TEST_F(AudioReflection, TheSourceIsRegisteredAndItsDefaultsWriteBack) {
  ASSERT_EQ(types.names(), std::vector<std::string>{"AudioSource"});
  for (const FieldInfo& f : types.find("AudioSource")->fields) {
    Value v = get(f.name);
    // Fields without a setter are read only; for the others, the value just read must be accepted
    // back unchanged.
    if (f.set) {
      EXPECT_TRUE(types.set(speaker, f.name, v)) << f.name << " = " << text(v);
    }
  }
}

TEST_F(AudioReflection, FieldsRoundTripByNameWithinTheirRanges) {
  struct Case {
    const char* field;
    Value value;
    const char* reads;
  };
  // Numbers outside the range are accepted and clamped, not refused: volume 3 reads back as 1 and
  // pitch 0 as 0.01.
  const Case cases[] = {
      {"volume", Value::of(0.25f), "0.25"}, {"volume", Value::of(3), "1"},
      {"loop", Value::of(true), "true"},    {"playOnAwake", Value::of(true), "true"},
      {"pitch", Value::of(1.5f), "1.5"},    {"pitch", Value::of(0.0f), "0.01"},
  };
  for (const Case& k : cases) {
    Status s = types.set(speaker, k.field, k.value);
    ASSERT_TRUE(s) << k.field << ": " << s.message;
    EXPECT_EQ(text(get(k.field)), k.reads) << k.field << " = " << text(k.value);
  }
  EXPECT_TRUE(speaker.loop());
  EXPECT_EQ(speaker.pitch(), 0.01f);
}

TEST_F(AudioReflection, PlayAndStopByName) {
  Value r;
  // Without a clip nothing plays, and the log says why.
  ASSERT_TRUE(types.call(speaker, "Play", {}, r));
  EXPECT_EQ(text(get("isPlaying")), "false");
  EXPECT_EQ(log::drain().size(), 1u);

  speaker.setClip(std::make_shared<AudioClip>("splash", 2.0f));
  ASSERT_TRUE(types.set(speaker, "volume", Value::of(0.5f)));
  EXPECT_EQ(text(get("clip")), "\"splash\"");
  // Starting from the game object with an empty second argument still finds the speaker's Play.
  ASSERT_TRUE(types.callOn(speaker.gameObject(), "", "Play", {}, r));
  EXPECT_EQ(text(get("isPlaying")), "true");
  ASSERT_EQ(audio.started().size(), 1u);
  EXPECT_EQ(audio.started()[0], (StartedSound{"splash", 0.5f, false, false}));
  ASSERT_TRUE(types.call(speaker, "Stop", {}, r));
  EXPECT_EQ(text(get("isPlaying")), "false");
}

TEST_F(AudioReflection, BadValuesAreRefusedWithTheirReason) {
  struct Case {
    const char* field;
    Value value;
    const char* message;
  };
  // There is no conversion from integer to bool, and clip refuses even a string, the form in which
  // it reads back.
  const Case cases[] = {
      {"volume", Value::of("loud"), "AudioSource.volume: expected a number"},
      {"loop", Value::of(1), "AudioSource.loop: expected a bool"},
      {"clip", Value::of("splash"), "AudioSource.clip is private (read only)"},
      {"isPlaying", Value::of(true), "AudioSource.isPlaying is private (read only)"},
  };
  for (const Case& k : cases) EXPECT_EQ(types.set(speaker, k.field, k.value).message, k.message);
  Value r;
  EXPECT_EQ(types.call(speaker, "Play", {Value::of(1)}, r).message,
            "AudioSource.Play: takes 0 argument(s), got 1");
  EXPECT_EQ(types.call(speaker, "PlayLouder", {}, r).message,
            "AudioSource has no operation PlayLouder");
}

}  // namespace
}  // namespace soak
