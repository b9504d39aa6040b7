/*
 * Tests the sound and music toggle buttons against a small audio scene. Before each test the
 * fixture puts a Sound and a Music component, each with its own AudioSource, on one object.
 * MakeToggle then builds a button object and keeps its Image and Button in the fixture's fields. A
 * test clicks that Button and checks the effect on the toggle, its sprite, the enabled setting and
 * the audio source. Button::clickFeedback is static, so tests that change it save it first and put
 * it back.
 */
#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "progress/CPlayerPrefs.h"
#include "ui/ButtonMusicToggle.h"
#include "ui/ButtonSoundToggle.h"
#include "ui/Music.h"
#include "ui/Sound.h"

namespace qb::test {
namespace {

class ToggleTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        GameObject* players = engine->CreateObject("Players");
        auto* fx = players->AddComponent<AudioSource>();
        sound = players->AddComponent<Sound>();
        sound->audioSource = fx;
        sound->buttonClips = {Clip("click", 0.1)};
        auto* bg = players->AddComponent<AudioSource>();
        music = players->AddComponent<Music>();
        music->audioSource = bg;
        // The null entry in front puts the menu clip at index 1.
        music->musicClips = {nullptr, Clip("menu", 3.0)};
        music->currentType = Music::Type::Menu;
        musicSource = bg;
        Frames(1);
    }
    void TearDown() override {
        // The instances are static and would outlive the test, so they are dropped before the base
        // class tears down.
        Sound::instance.reset();
        Music::instance.reset();
        AudioTest::TearDown();
    }
    // Each call overwrites image and button, so they belong to the toggle made last.
    template <class T>
    T* MakeToggle() {
        GameObject* obj = engine->CreateObject("Toggle");
        image = obj->AddComponent<Image>();
        button = obj->AddComponent<Button>();
        auto* toggle = obj->AddComponent<T>();
        toggle->on = "ui/on.png";
        toggle->off = "ui/off.png";
        Frames(1);
        return toggle;
    }
    Sound* sound = nullptr;
    Music* music = nullptr;
    AudioSource* musicSource = nullptr;
    Image* image = nullptr;
    Button* button = nullptr;
};

TEST_F(ToggleTest, SoundToggleStartsFromTheSettingAndFlipsIt) {
    auto previous = Button::clickFeedback;
    // With the static hook cleared, the click recorded further down cannot come from it.
    Button::clickFeedback = nullptr;
    CPlayerPrefs::SetBool(Sound::kEnabledKey, false);
    auto* toggle = MakeToggle<ButtonSoundToggle>();
    EXPECT_FALSE(toggle->isOn);
    EXPECT_EQ(image->sprite, "ui/off.png");
    EXPECT_EQ(image->color, toggle->btnOffColor);

    button->Click();
    EXPECT_TRUE(toggle->isOn);
    EXPECT_EQ(image->sprite, "ui/on.png");
    EXPECT_TRUE(Sound::IsEnabled());
    EXPECT_FALSE(sound->audioSource->mute());
    // The click was played while sound was still off: silently.
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back().clip, "audio/click.wav");

    button->Click();
    EXPECT_FALSE(Sound::IsEnabled());
    EXPECT_TRUE(sound->audioSource->mute());
    Button::clickFeedback = previous;
}

TEST_F(ToggleTest, ClickIsHeardOnceWhenButtonsGiveClickFeedback) {
    auto previous = Button::clickFeedback;
    Button::clickFeedback = [] {
        if (Sound::instance) Sound::instance->PlayButton();
    };
    MakeToggle<ButtonSoundToggle>();
    // Drops whatever was recorded during setup, so the count of 1 covers this click alone.
    played.clear();
    button->Click();
    Button::clickFeedback = previous;
    EXPECT_EQ(played.size(), 1u);
    EXPECT_FALSE(Sound::IsEnabled());
}

TEST_F(ToggleTest, MusicToggleStopsAndRestartsTheMusic) {
    music->Play(Music::Type::Menu);
    Frames(31);
    ASSERT_TRUE(musicSource->isPlaying());
    auto* toggle = MakeToggle<ButtonMusicToggle>();
    EXPECT_TRUE(toggle->isOn);
    EXPECT_EQ(image->sprite, "ui/on.png");

    button->Click();
    EXPECT_FALSE(toggle->isOn);
    EXPECT_FALSE(Music::IsEnabled());
    EXPECT_FALSE(musicSource->isPlaying());

    button->Click();
    Frames(31);
    EXPECT_TRUE(Music::IsEnabled());
    EXPECT_TRUE(musicSource->isPlaying());
}

}  // namespace
}  // namespace qb::test
