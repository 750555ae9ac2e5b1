/*
 * Checks how a pop is played: the stored volume, the random choice of clip, the random pitch and
 * volume, and sounds that overlap. The fixture opens a store of its own in a temporary directory,
 * and Start builds a hub with an audio source and short generated clips. The tests then call
 * PlaySound and read what the engine's audio recorded, so most of them need no sound device
 * opened.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/Audio.h"
#include "core/AudioClip.h"
#include "core/AudioSource.h"
#include "core/Engine.h"
#include "core/Prefs.h"
#include "shell/SoundManager.h"

namespace sq {
namespace {

AudioClip Blip(std::string name) {
    const int rate = 22050;
    // 22050 / 2 gives 11025 samples, half a second at this rate.
    std::vector<int16_t> pcm(rate / 2);  // half a second: still sounding when the test looks
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<int16_t>(6000 * std::sin(0.12f * static_cast<float>(i)));
    return AudioClip(std::move(name), std::move(pcm), rate);
}

// A play is the stored volume or up to a tenth softer.
void ExpectAbout(float played, float volume) {
    // For a stored volume of 0.7 the play must lie between 0.63 and 0.7. The small slack below
    // allows for float rounding.
    EXPECT_LE(played, volume);
    EXPECT_GE(played, volume * 0.9f - 1e-6f);
}

struct SoundManagerTest : ::testing::Test {
    // Process id and test name make the path distinct, so tests run in parallel don't wipe each
    // other's store.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("squish-sound-" + std::to_string(::getpid()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A fixed seed makes the random choices repeatable; the replay check below seeds with the same
    // 9.
    Engine engine{9};
    std::vector<AudioClip> clips;

    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine.prefs().Open((dir / "prefs.db").string());
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // A hub with `count` clips, started.
    SoundManager& Start(int count) {
        // All clips are in place before their addresses are handed out, since a later push_back
        // may move the vector's storage and leave the sound manager with dangling pointers.
        for (int i = 0; i < count; ++i) clips.push_back(Blip("pop" + std::to_string(i)));
        SceneObject* hub = engine.CreateObject("Hub");
        hub->AddComponent<AudioSource>();
        SoundManager* sound = hub->AddComponent<SoundManager>();
        for (const AudioClip& c : clips) sound->pluckSounds.push_back(&c);
        engine.Frame(1 / 60.0f, false);
        return *sound;
    }
};

TEST_F(SoundManagerTest, FirstRunStoresTheDefaultVolume) {
    SoundManager& sound = Start(4);
    EXPECT_TRUE(engine.prefs().HasKey("Sound"));
    EXPECT_FLOAT_EQ(engine.prefs().GetFloat("Sound"), 0.7f);
    EXPECT_FLOAT_EQ(sound.audioSrc->volume, 0.7f);
    sound.PlaySound();
    ExpectAbout(engine.audio().lastVolume, 0.7f);
}

TEST_F(SoundManagerTest, SilentStillPlaysAtVolumeZero) {
    // Stored before the hub starts, so the start has to keep a stored 0 and not take it for a
    // missing setting.
    engine.prefs().SetFloat("Sound", 0);
    SoundManager& sound = Start(4);
    sound.PlaySound();
    EXPECT_EQ(engine.audio().playCount, 1);
    EXPECT_EQ(engine.audio().lastVolume, 0);
    sound.SetVolumeLevel(0.7f);
    sound.PlaySound();
    ExpectAbout(engine.audio().lastVolume, 0.7f);
    EXPECT_FLOAT_EQ(engine.prefs().GetFloat("Sound"), 0.7f);
}

TEST_F(SoundManagerTest, OneClipAlwaysPlaysThatClip) {
    SoundManager& sound = Start(1);
    for (int i = 0; i < 20; ++i) sound.PlaySound();
    const auto& played = engine.audio().played;
    ASSERT_EQ(played.size(), 20u);
    for (const Audio::Played& p : played) EXPECT_EQ(p.clip, "pop0");
}

TEST_F(SoundManagerTest, ClipsAreChosenAtRandomWithRepetition) {
    SoundManager& sound = Start(5);
    for (int i = 0; i < 300; ++i) sound.PlaySound();
    const auto& played = engine.audio().played;
    // 300 plays make 299 neighbouring pairs, and with five clips about 60 of them match. The
    // bounds of 30 and 100 are wide enough for chance, yet they catch a choice that avoids repeats
    // or sticks to one clip.
    std::set<std::string> seen;
    int repeats = 0;
    for (size_t i = 0; i < played.size(); ++i) {
        seen.insert(std::string(played[i].clip));
        if (i > 0 && played[i].clip == played[i - 1].clip) ++repeats;
    }
    EXPECT_EQ(seen.size(), 5u);
    // About one play in five repeats the one before it.
    EXPECT_GT(repeats, 30);
    EXPECT_LT(repeats, 100);
}

// Back-to-back pops never sound the same, and a run with the same seed plays the same sounds.
TEST_F(SoundManagerTest, EveryPlayVariesPitchAndVolumeFromTheOneRandomSource) {
    SoundManager& sound = Start(1);
    for (int i = 0; i < 200; ++i) sound.PlaySound();
    // A copy, because ClearPlayed further down empties the list it comes from.
    std::vector<Audio::Played> first = engine.audio().played;
    // Both start outside the allowed pitch range of 0.92 to 1.08, so the first play replaces them.
    float low = 2, high = 0;
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_GE(first[i].pitch, 0.92f);
        EXPECT_LE(first[i].pitch, 1.08f);
        ExpectAbout(first[i].volume, 0.7f);
        if (i > 0) {
            EXPECT_NE(first[i].pitch, first[i - 1].pitch);
        }
        low = std::min(low, first[i].pitch);
        high = std::max(high, first[i].pitch);
    }
    EXPECT_LT(low, 0.93f);  // the whole spread is used
    EXPECT_GT(high, 1.07f);

    // The same seed again, as a replay starts: the same plays.
    engine.audio().ClearPlayed();
    // Seeding comes before Start, as in the first run, so that anything Start draws at random is
    // drawn again in the same order.
    engine.random.Seed(9);
    sound.Start();
    for (int i = 0; i < 200; ++i) sound.PlaySound();
    const std::vector<Audio::Played>& second = engine.audio().played;
    ASSERT_EQ(second.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(second[i].pitch, first[i].pitch);
        EXPECT_EQ(second[i].volume, first[i].volume);
    }
}

TEST_F(SoundManagerTest, TwoQuickPointsSoundOverEachOther) {
    ASSERT_TRUE(engine.audio().Init(true));
    SoundManager& sound = Start(4);
    sound.PlaySound();
    sound.PlaySound();
    // Each clip lasts half a second, so the first is still sounding when the second begins; a
    // source that cut off its earlier sound would count 1.
    EXPECT_EQ(engine.audio().playing(), 2);
    engine.audio().Shutdown();
}

}  // namespace
}  // namespace sq
