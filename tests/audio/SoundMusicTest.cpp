/*
 * Tests the Sound and Music components on top of the audio fixture. Sound starts effects at once
 * on a one-shot or a looping source and goes on doing so while these are muted, whereas Music
 * changes tracks through a timed fade, so its tests run about half a second of frames before they
 * look. Both take their on/off setting from CPlayerPrefs and keep a static instance, which the
 * fixtures clear between tests.
 */
#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "platform/AudioSource.h"
#include "progress/CPlayerPrefs.h"
#include "ui/Music.h"
#include "ui/Sound.h"

namespace qb::test {
namespace {

class SoundTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        GameObject* obj = engine->CreateObject("Sound");
        oneShot = obj->AddComponent<AudioSource>();
        looping = obj->AddComponent<AudioSource>();
        sound = obj->AddComponent<Sound>();
        sound->audioSource = oneShot;
        sound->loopAudioSource = looping;
        sound->buttonClips = {Clip("click", 0.1)};
        // Clip i is named after its index, which lets a test tell from played which effect was
        // heard.
        for (int i = 0; i < Sound::kOthersCount; ++i) sound->otherClips.push_back(Clip("fx" + std::to_string(i), 0.3));
        // The sources are assigned before this frame because the stored setting is applied to them
        // during it, not in AddComponent.
        Frames(1);
    }
    void TearDown() override {
        // Cleared before the base class destroys the engine that owns the component, so the next
        // test doesn't find a stale instance.
        Sound::instance.reset();
        AudioTest::TearDown();
    }
    AudioSource* oneShot = nullptr;
    AudioSource* looping = nullptr;
    Sound* sound = nullptr;
};

TEST_F(SoundTest, SettingDefaultsOnAndMutesBothSources) {
    EXPECT_FALSE(CPlayerPrefs::HasKey(Sound::kEnabledKey));
    EXPECT_TRUE(Sound::IsEnabled());
    EXPECT_EQ(Sound::instance.get(), sound);

    sound->SetEnabled(false);
    // With true as the fallback, false can only come from the stored value.
    EXPECT_FALSE(CPlayerPrefs::GetBool(Sound::kEnabledKey, true));
    EXPECT_TRUE(oneShot->mute() && looping->mute());
    // Calls are still made while muted; they are silent.
    sound->Play(Sound::Others::Match);
    EXPECT_EQ(played.size(), 1u);
    // Takes 1 as the id of the first voice in this fresh audio system; 0 stands for no voice.
    EXPECT_FLOAT_EQ(audio->EffectiveVolume(1), 0.0f);

    sound->SetEnabled(true);
    EXPECT_FALSE(oneShot->mute() || looping->mute());
}

TEST_F(SoundTest, StoredSettingIsAppliedAtStart) {
    CPlayerPrefs::SetBool(Sound::kEnabledKey, false);
    GameObject* obj = engine->CreateObject("Sound2");
    auto* src = obj->AddComponent<AudioSource>();
    auto* second = obj->AddComponent<Sound>();
    second->audioSource = src;
    Frames(1);
    EXPECT_EQ(Sound::instance.get(), second);  // the last created
    EXPECT_TRUE(src->mute());
}

TEST_F(SoundTest, EffectVolumeStaysForTheButtonClick) {
    sound->Play(Sound::Others::close, 0.3f);
    sound->Play(Sound::Others::close, 1.0f);
    sound->PlayButton(Sound::Button::Default);
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[2].clip, "audio/click.wav");
    // The 0.3 of the first effect belongs to that call alone and must not carry over to the click.
    EXPECT_FLOAT_EQ(played[2].volume, 1.0f);
    // Overlapping effects mix: none was cut.
    EXPECT_EQ(oneShot->ActiveVoices(), 3);
}

TEST_F(SoundTest, EveryEffectPlaysItsOwnClip) {
    for (int i = 0; i < Sound::kOthersCount; ++i) sound->Play(static_cast<Sound::Others>(i));
    ASSERT_EQ(played.size(), static_cast<size_t>(Sound::kOthersCount));
    for (int i = 0; i < Sound::kOthersCount; ++i)
        EXPECT_EQ(played[static_cast<size_t>(i)].clip, "audio/fx" + std::to_string(i) + ".wav");
}

TEST_F(SoundTest, LoopingEffectAndOtherSources) {
    sound->PlayLooping(Sound::Others::vortex, 0.6f);
    // One second is longer than the 0.3 s clip, so a voice that didn't loop would have ended.
    Frames(60);
    EXPECT_TRUE(looping->isPlaying());
    EXPECT_FLOAT_EQ(looping->volume(), 0.6f);
    sound->StopLooping();
    EXPECT_FALSE(looping->isPlaying());

    GameObject* obj = engine->CreateObject("Other");
    auto* other = obj->AddComponent<AudioSource>();
    other->clip = sound->otherClips[0];
    Frames(1);
    // Written straight to the preferences, past SetEnabled, so the call below has to consult the
    // stored setting itself.
    CPlayerPrefs::SetBool(Sound::kEnabledKey, false);
    sound->Play(other);
    EXPECT_FALSE(other->isPlaying());
    CPlayerPrefs::SetBool(Sound::kEnabledKey, true);
    sound->Play(other);
    EXPECT_TRUE(other->isPlaying());
}

TEST_F(SoundTest, IndexOutsideTheClipsIsLoggedNotPlayed) {
    sound->otherClips.resize(3);
    std::vector<std::string> lines;
    auto previous = Log::SetSink([&](Log::Level, std::string_view m) { lines.emplace_back(m); });
    sound->Play(Sound::Others::comment);
    Log::SetSink(previous);
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(lines.size(), 1u);
}

class MusicTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        MakeMusic();
    }
    // Kept apart from SetUp because the test that loads another scene needs a new component there.
    void MakeMusic() {
        GameObject* obj = engine->CreateObject("Music");
        source = obj->AddComponent<AudioSource>();
        music = obj->AddComponent<Music>();
        music->audioSource = source;
        // An empty slot 0 keeps the list index equal to the Type value, so Menu plays track1.
        music->musicClips = {nullptr};
        for (int i = 1; i < Music::kTypeCount; ++i) music->musicClips.push_back(Clip("track" + std::to_string(i), 3.0));
        Frames(1);
    }
    void TearDown() override {
        Music::instance.reset();
        Music::hasLevelUpReward = nullptr;
        AudioTest::TearDown();
    }
    AudioSource* source = nullptr;
    Music* music = nullptr;
};

TEST_F(MusicTest, ChangeOverFadesDownInFiveStepsThenStarts) {
    EXPECT_TRUE(Music::IsEnabled());
    music->Play(Music::Type::Menu);
    // Five steps of 0.2 every 0.1 s of game time: nothing new before 0.5 s.
    Frames(29);
    EXPECT_EQ(music->currentType, Music::Type::None);
    EXPECT_LT(source->volume(), 0.25f);
    Frames(2);
    // 31 frames are 0.517 s, just past the fade; by then the type, the voice and the full volume
    // are all in place.
    EXPECT_EQ(music->currentType, Music::Type::Menu);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    EXPECT_EQ(played.back().clip, "audio/track1.wav");
    EXPECT_TRUE(played.back().loop);
}

TEST_F(MusicTest, SameTrackPlayingIsNotRestartedButAStoppedOneIs) {
    music->Play(Music::Type::Main_1);
    Frames(40);
    const VoiceId voice = source->mainVoice();
    music->Play(Music::Type::Main_1);
    Frames(40);
    EXPECT_EQ(source->mainVoice(), voice);
    // The two runs of 40 frames make 1.333 s; less the 0.5 s fade, the track stands near 0.83 s. A
    // restart by the second call would leave it near 0.17 s.
    EXPECT_GT(audio->Position(voice), 0.6);

    music->Stop();
    EXPECT_FALSE(source->isPlaying());
    music->Play(Music::Type::Main_1);
    Frames(31);
    ASSERT_TRUE(source->isPlaying());
    // A matching type is not enough to skip the change: a stopped source gets a new voice even for
    // the same track.
    EXPECT_NE(source->mainVoice(), voice);
    EXPECT_LT(audio->Position(source->mainVoice()), 0.05);
}

TEST_F(MusicTest, SwitchingOffStopsAtOnceAndOnPlaysAgainAfterTheFade) {
    music->Play(Music::Type::MainBg);
    Frames(31);
    music->SetEnabled(false, true);
    EXPECT_FALSE(CPlayerPrefs::GetBool(Music::kEnabledKey, true));
    EXPECT_FALSE(source->isPlaying());

    music->SetEnabled(true, true);
    EXPECT_FALSE(source->isPlaying());
    // The volume is still above 0.1 after the stop, so switching on runs the whole fade again
    // before the track is heard.
    Frames(31);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(played.back().clip, "audio/track5.wav");

    // From a volume already below 0.1 there are no fade steps: it starts at once.
    music->SetEnabled(false, true);
    source->SetVolume(0.05f);
    music->SetEnabled(true, true);
    EXPECT_TRUE(source->isPlaying());

    // Not updating: the setting is stored, the music keeps going.
    music->SetEnabled(false, false);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(MusicTest, WhileSwitchedOffTheTrackChangesButStaysSilent) {
    CPlayerPrefs::SetBool(Music::kEnabledKey, false);
    music->Play(Music::Type::Menu);
    Frames(31);
    EXPECT_EQ(music->currentType, Music::Type::Menu);
    EXPECT_FALSE(source->isPlaying());
    music->Play(Music::Type::None);
    Frames(31);
    EXPECT_EQ(music->currentType, Music::Type::Menu);
}

TEST_F(MusicTest, PendingLevelUpRewardOnTheMapStartsQuiet) {
    Music::hasLevelUpReward = [] { return true; };
    music->Play(Music::Type::Menu);  // not on the map: full volume
    Frames(31);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);

    engine->scenes().LoadScene(1);
    Frames(1);
    // Builds a second Music in the map scene, where a pending reward lowers the starting volume to
    // 0.2.
    MakeMusic();
    music->Play(Music::Type::Main_0);
    Frames(31);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume(), 0.2f);
}

TEST_F(MusicTest, OverlappingChangeOversLetTheLaterTrackWin) {
    music->Play(Music::Type::Main_0);
    Frames(31);
    music->Play(Music::Type::Main_1);
    Frames(6);
    music->Play(Music::Type::Main_2);
    // The first change-over to finish restores full volume, so the later one fades again.
    Frames(60);
    EXPECT_EQ(music->currentType, Music::Type::Main_2);
    EXPECT_EQ(played.back().clip, "audio/track4.wav");
    EXPECT_TRUE(source->isPlaying());
}

TEST(MusicTrack, RandomMainTrackIsOneOfTheThree) {
    bool seen[3] = {false, false, false};
    // With equal chances, 200 draws miss a given track with probability (2/3)^200, far too small
    // to cause a false alarm.
    for (int i = 0; i < 200; ++i) {
        const int t = static_cast<int>(Music::RandomMainTrack());
        ASSERT_GE(t, 2);
        ASSERT_LE(t, 4);
        // Values 2 to 4 map to slots 0 to 2; the ASSERTs above keep the index in range.
        seen[t - 2] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

}  // namespace
}  // namespace qb::test
