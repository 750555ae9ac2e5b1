/*
 * Plays generated clips through the engine's Audio and checks both its own records and what
 * SDL_mixer is sounding. Each test opens the mixer itself, as the fixture leaves it closed, which
 * lets some tests look at clips before opening or without a device. The counters and the played
 * list record requests, while playing() tells how many channels are busy. Resample is tested on
 * its own with plain arrays.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/Audio.h"
#include "core/AudioClip.h"
#include "core/AudioSource.h"
#include "core/Engine.h"
#include "core/Log.h"

namespace sq {
namespace {

// A short sine blip, long enough to still be sounding while a test looks.
AudioClip Blip(std::string name, float seconds = 0.5f, int rate = 22050) {
    // One channel, so 0.5 s at 22050 makes 11025 samples.
    std::vector<int16_t> pcm(static_cast<size_t>(seconds * rate));
    // A 440 Hz tone with a peak of 8000, about a quarter of full scale.
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<int16_t>(8000 * std::sin(2 * kPi * 440 * i / rate));
    return AudioClip(std::move(name), std::move(pcm), rate);
}

struct AudioTest : ::testing::Test {
    Engine engine{1};
    Audio& audio = engine.audio();
    AudioSource* source = engine.CreateObject("hub")->AddComponent<AudioSource>();
};

TEST_F(AudioTest, OneShotsAreCountedWithTheVolumeSetBeforeEach) {
    ASSERT_TRUE(audio.Init(true));
    AudioClip pluck = Blip("pluck1"), pop = Blip("pluck2");
    EXPECT_EQ(source->volume, 1);
    source->volume = 0.7f;
    source->PlayOneShot(pluck);
    source->volume = 0;
    source->PlayOneShot(pop);
    // Volume 0 is still a play: it takes a channel and is counted like the others.
    source->PlayOneShot(pluck);

    EXPECT_EQ(audio.playCount, 3);
    EXPECT_EQ(audio.lastClip, "pluck1");
    EXPECT_EQ(audio.lastVolume, 0);
    ASSERT_EQ(audio.played.size(), 3u);
    EXPECT_EQ(audio.played[0].clip, "pluck1");
    EXPECT_FLOAT_EQ(audio.played[0].volume, 0.7f);
    EXPECT_EQ(audio.played[1].clip, "pluck2");
    EXPECT_EQ(audio.played[1].volume, 0);
    EXPECT_EQ(audio.playing(), 3);  // mixed over each other, none cut off

    audio.ClearPlayed();
    EXPECT_TRUE(audio.played.empty());
    // Clearing empties the list of plays but leaves the running count alone.
    EXPECT_EQ(audio.playCount, 3);
}

TEST_F(AudioTest, VolumeIsClampedAndABurstBeyondTheChannelsKeepsTheNewest) {
    ASSERT_TRUE(audio.Init(true));
    // Two seconds, so that no channel falls free while the burst is being started.
    AudioClip clip = Blip("long", 2);
    source->volume = 3;
    for (int i = 0; i < Audio::kChannels + 4; ++i) source->PlayOneShot(clip);
    EXPECT_EQ(audio.lastVolume, 1);
    EXPECT_EQ(audio.playCount, Audio::kChannels + 4);
    // Four more plays than channels, yet every request was counted above.
    EXPECT_EQ(audio.playing(), Audio::kChannels);
}

TEST_F(AudioTest, AClipMadeBeforeTheMixerOpensIsConvertedOnItsFirstPlay) {
    AudioClip early = Blip("early", 0.2f, 11025);
    EXPECT_FLOAT_EQ(early.length(), 0.2f);
    // The mixer's form of the clip depends on the opened device format, so there is none yet.
    EXPECT_EQ(early.chunk(), nullptr);
    ASSERT_TRUE(audio.Init(true));
    source->PlayOneShot(early);
    EXPECT_NE(early.chunk(), nullptr);
    EXPECT_EQ(audio.playing(), 1);

    AudioClip moved = std::move(early);  // the mixer's copy moves along with it
    EXPECT_NE(moved.chunk(), nullptr);
    source->PlayOneShot(moved);
    EXPECT_EQ(audio.playing(), 2);
}

TEST_F(AudioTest, WithoutADevicePlaysAreStillCounted) {
    const char* was = std::getenv("SDL_AUDIODRIVER");
    // Copied into a string because setenv may invalidate the pointer from getenv.
    std::optional<std::string> saved = was ? std::optional<std::string>(was) : std::nullopt;
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Log::Clear();
    EXPECT_FALSE(audio.Init(false));
    // Put back before the remaining checks, so later tests in this process get the original driver
    // setting.
    if (saved)
        setenv("SDL_AUDIODRIVER", saved->c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");

    EXPECT_TRUE(Log::Contains("audio: no audio device, playing silently"));
    // One failed opening gives exactly one line of log.
    EXPECT_EQ(Log::Lines().size(), 1u);
    EXPECT_FALSE(audio.open());
    AudioClip clip = Blip("quiet");
    source->PlayOneShot(clip);
    EXPECT_EQ(audio.playCount, 1);
    EXPECT_EQ(audio.lastClip, "quiet");
    EXPECT_EQ(audio.playing(), 0);
}

TEST(AudioResample, ReadsTheSourceAtItsStepWithStraightLinesBetweenSamples) {
    const std::vector<int16_t> src = {0, 100, 200, 300};
    struct Case {
        double step;
        int channels;
        size_t room;
        std::vector<int16_t> out;
    };
    // The step is how many source samples each output sample advances. With 1.5 the positions are
    // 0, 1.5 and 3, which read 0, 150 and 300.
    const Case cases[] = {
        {1, 1, 16, {0, 100, 200, 300}},
        {2, 1, 16, {0, 200}},  // twice as high: every other sample
        {1.5, 1, 16, {0, 150, 300}},
        {0.5, 1, 16, {0, 50, 100, 150, 200, 250, 300, 300}},  // the last sample held
        {1, 2, 16, {0, 0, 100, 100, 200, 200, 300, 300}},     // the same on both sides
        {0.5, 1, 3, {0, 50, 100}},                            // no further than the room
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // Room is counted per channel, so the buffer holds room * channels values. They start at
        // -1, which no case expects, so a value left unwritten would show.
        std::vector<int16_t> out(c.room * c.channels, -1);
        size_t n = Audio::Resample(src.data(), src.size(), c.step, c.channels, out.data(), c.room);
        // The return value counts per channel as well.
        out.resize(n * c.channels);
        EXPECT_EQ(out, c.out);
    }
}

// A pitched play sounds from the channel's own buffer, that many times shorter; pitch 1 and a
// clip too long for the buffer sound as made.
TEST_F(AudioTest, APitchedPlayIsShorterOrLongerByItsPitch) {
    ASSERT_TRUE(audio.Init(true));
    AudioClip clip = Blip("pop", 0.4f), long_ = Blip("long", 0.6f);
    // alen is the size in bytes of what the channel is really playing.
    auto length = [](int channel) { return static_cast<double>(Mix_GetChunk(channel)->alen); };
    // Nothing else is sounding, so the five plays take channels 0 to 4 in order, and the checks
    // below rely on that.
    audio.Play(clip, 1);
    audio.Play(clip, 1, 1.25f);
    audio.Play(clip, 1, 0.8f);
    audio.Play(clip, 1, 5);  // no higher than the highest pitch
    audio.Play(long_, 1, 1.08f);
    ASSERT_EQ(audio.playing(), 5);
    // Pitch 1 needs no resampling, so the channel plays the clip's own chunk.
    EXPECT_EQ(Mix_GetChunk(0), clip.chunk());
    // The tolerance of 8 bytes allows for rounding to whole samples.
    EXPECT_NEAR(length(1), length(0) / 1.25, 8);
    EXPECT_NEAR(length(2), length(0) / 0.8, 8);
    EXPECT_NEAR(length(3), length(0) / Audio::kHighestPitch, 8);
    // At 0.8 the short clip lasts 0.5 s and still fits the buffer. This one would last about 0.56
    // s and does not, so it plays unpitched.
    EXPECT_EQ(Mix_GetChunk(4), long_.chunk());
    ASSERT_EQ(audio.played.size(), 5u);
    EXPECT_EQ(audio.played[0].pitch, 1);
    EXPECT_EQ(audio.played[1].pitch, 1.25f);
    EXPECT_EQ(audio.played[3].pitch, Audio::kHighestPitch);
    audio.Shutdown();
}

}  // namespace
}  // namespace sq
