#pragma once

#include <gtest/gtest.h>

#include <string>

#include "../audio/AudioFixture.h"
#include "platform/AudioSource.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Canvas.h"
#include "ui/Sound.h"
#include "ui/dialogs/DialogCatalog.h"
#include "ui/dialogs/DialogController.h"

namespace qb::test {

// A scene with a sound player (every effect a named silent clip, so plays can be read back) and
// the dialog layer built from the game's own templates.
class DialogTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        GameObject* obj = engine->CreateObject("Sound");
        sound = obj->AddComponent<Sound>();
        sound->audioSource = obj->AddComponent<AudioSource>();
        sound->loopAudioSource = obj->AddComponent<AudioSource>();
        sound->buttonClips = {Clip("click", 0.05)};
        for (int i = 0; i < Sound::kOthersCount; ++i) sound->otherClips.push_back(Clip("fx" + std::to_string(i), 0.05));
        dc = DialogCatalog::CreateDialogLayer();
        dc->onDialogsOpened.Connect([this] { events += "O"; });
        dc->onDialogsClosed.Connect([this] { events += "C"; });
        Frames(1);
        played.clear();
    }
    void TearDown() override {
        Sound::instance.reset();
        AudioTest::TearDown();
    }

    // Shows a new window of that type and lets its opening play out.
    Dialog* Open(DialogType type, DialogShow mode = DialogShow::DONT_SHOW_IF_OTHERS_SHOWING, int frames = 30) {
        Dialog* d = dc->GetDialog(type);
        dc->ShowDialog(d, mode);
        Frames(frames);
        return d;
    }
    void PressBack() {
        engine->input().KeyDown(Key::Escape);
        Frames(1);
        engine->input().KeyUp(Key::Escape);
        Frames(1);
    }
    int Plays(const std::string& clip) const {
        int n = 0;
        for (const auto& p : played) n += p.clip == clip;
        return n;
    }
    static std::string Fx(Sound::Others o) { return "audio/fx" + std::to_string(static_cast<int>(o)) + ".wav"; }
    static constexpr const char* kClick = "audio/click.wav";

    Sound* sound = nullptr;
    DialogController* dc = nullptr;
    std::string events;  // "O" per onDialogsOpened, "C" per onDialogsClosed
};

}  // namespace qb::test
