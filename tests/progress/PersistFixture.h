/*
 * Gives each test its own temporary folder with a preference database and save file, and imitates
 * game launches on it. RestartGame drops the controller, closes the stores, resets the cached
 * GameState, then reopens the same folder and sets up a new controller, so progress has to come
 * back from disk. The folder is a fixture member and therefore outlives TearDown, which closes the
 * database first.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/PreferenceDatabase.h"
#include "progress/CPlayerPrefs.h"
#include "progress/GameDataController.h"
#include "progress/GameState.h"

namespace qb::testing {

// A fresh directory under the system temp folder, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "qb-persist-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs the writable string buffer.
        // Throwing here also means the destructor never runs with an unset path.
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        path_ = tmpl;
    }
    ~TempDir() {
        // The error_code overload reports file errors without throwing, which would end the
        // program inside a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Collects log lines while alive.
class LogCapture {
public:
    LogCapture() {
        // The sink holds a pointer to this object, so nested captures must end in reverse order of
        // their creation.
        previous_ = Log::SetSink([this](Log::Level, std::string_view m) { lines.emplace_back(m); });
    }
    ~LogCapture() { Log::SetSink(previous_); }
    bool Contains(const std::string& text) const {
        for (const auto& l : lines)
            if (l == text) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    Log::Sink previous_;
};

// Preference stores in a temp data folder; Restart() closes and reopens them like a new launch.
class PersistFixture : public ::testing::Test {
protected:
    void SetUp() override {
        CPlayerPrefs::_useRijndael = true;
        ResetGameState();
        PreferenceDatabase::OpenShared(dir.path());
    }
    void TearDown() override {
        PreferenceDatabase::CloseShared();
        CPlayerPrefs::_useRijndael = true;
        ResetGameState();
    }
    void Restart() {
        PreferenceDatabase::CloseShared();
        ResetGameState();
        PreferenceDatabase::OpenShared(dir.path());
    }
    static void ResetGameState() {
        GameState::currentWorld = GameState::currentSubWorld = GameState::currentLevel = 0;
        // -1 marks the unlocked progress as not loaded yet, as opposed to 0, which is a real
        // value.
        GameState::unlockedWorld = GameState::unlockedSubWord = GameState::unlockedLevel = -1;
    }
    std::filesystem::path DbFile() const { return dir.path() / PreferenceDatabase::kFileName; }

    TempDir dir;
};

// PersistFixture plus a game data controller set up on the temp folder (no engine needed).
class ProgressFixture : public PersistFixture {
protected:
    void SetUp() override {
        PersistFixture::SetUp();
        GameDataController::levelCountSource = [this] { return levelCount; };
    }
    void TearDown() override {
        // A test that stops early may leave its hook set, and the hook is shared by later tests.
        AtomicFile::SetFaultHookForTesting(nullptr);
        StopGame();
        // The source captures this fixture and must not outlive it.
        GameDataController::levelCountSource = nullptr;
        PersistFixture::TearDown();
    }
    GameDataController& StartGame() {
        gdc = std::make_unique<GameDataController>();
        GameDataController::instance = gdc.get();
        gdc->SetUp(dir.path());
        return *gdc;
    }
    void StopGame() {
        // The shared instance is cleared before the controller it refers to is freed.
        GameDataController::instance.reset();
        gdc.reset();
    }
    // A new launch: fresh controller and freshly opened stores.
    GameDataController& RestartGame() {
        StopGame();
        Restart();
        return StartGame();
    }
    std::filesystem::path SaveFile() const { return dir.path() / "jsadhjfsdf.dat"; }

    int levelCount = 420;
    std::unique_ptr<GameDataController> gdc;
};

}  // namespace qb::testing
