/*
 * Tests the small helpers that game screens lean on: delayed tasks, singletons, stored action
 * times, countdown labels, text splitting and picture paths. Two kinds of time are at work. Frames
 * move scheduled tasks and the countdown forward, while the wall clock moves only when a test
 * advances it, which makes waits of a minute or a day instant and exact. Action times live in a
 * preference store that the fixture creates in memory for each test, so nothing carries over from
 * one test to the next.
 */
#include <gtest/gtest.h>

#include "../platform/EngineFixture.h"
#include "platform/PreferenceDatabase.h"
#include "platform/Settings.h"
#include "platform/ui/Text.h"
#include "progress/CPlayerPrefs.h"
#include "ui/CUtils.h"
#include "ui/ClockText.h"
#include "ui/RepeatingAction.h"
#include "ui/Singleton.h"
#include "ui/Timer.h"

namespace qb {
namespace {

// A headless engine whose wall clock is fixed and stepped by hand, over an in-memory store.
class ToolboxTest : public test::EngineTest {
protected:
    void SetUp() override {
        PreferenceDatabase::SetShared(
            PreferenceDatabase::InMemory(PreferenceDatabase::OptionsFromSettings(Settings::Shared())));
        EngineOptions o;
        o.createDisplay = false;
        o.assetsDir = QB_SOURCE_ASSETS;
        auto wall = std::make_unique<FixedWallClock>(1'700'000'000.0);
        // The raw pointer is taken before ownership moves into the options and on to the engine.
        // It lets tests advance the clock, and is valid only as long as the engine lives.
        clock = wall.get();
        o.wallClock = std::move(wall);
        engine = std::make_unique<Engine>(std::move(o));
        engine->scenes().Register(0, "T", [](Scene&) {});
        engine->scenes().LoadScene(0);
        engine->Frame();
    }
    void TearDown() override {
        // The reverse of SetUp: the engine goes while the shared store is still open, so
        // components that touch preferences during shutdown still find it.
        engine.reset();
        PreferenceDatabase::CloseShared();
    }
    FixedWallClock* clock = nullptr;
};

struct Owner : Component {};

TEST_F(ToolboxTest, ScheduledTasksRunLaterAndDieWithTheirOwner) {
    auto* a = Make("a")->AddComponent<Owner>();
    auto* b = Make("b")->AddComponent<Owner>();
    int ranA = 0, ranB = 0, ranZero = 0;
    Timer::Schedule(a, 0.5f, [&] { ++ranA; });
    Timer::Schedule(b, 0.5f, [&] { ++ranB; });
    Timer::Schedule(a, 0.0f, [&] { ++ranZero; });
    EXPECT_EQ(ranZero, 0) << "never runs inside Schedule";
    Frames(1);
    EXPECT_EQ(ranZero, 1);
    // Destroyed after one frame, long before its task is due, so ranB must still be 0 once the
    // half second has passed.
    engine->Destroy(b->gameObject());
    Frames(28);  // 29/60 s
    EXPECT_EQ(ranA, 0);
    // Half a second is 30 frames. After 29 the task must still wait; this brings the total to 31,
    // one more than needed, so rounding in the summed frame times cannot decide the result.
    Frames(2);
    EXPECT_EQ(ranA, 1);
    EXPECT_EQ(ranB, 0);
    EXPECT_THROW(Timer::Schedule(nullptr, 1, [] {}), std::invalid_argument);
}

struct Solo : Singleton<Solo> {};

TEST_F(ToolboxTest, PersistentSingletonKeepsTheFirstInstance) {
    // The instance is static and outlives the engine of a test, so it is cleared both before and
    // after use.
    Solo::instance.reset();
    engine->Instantiate([&](GameObject*) {
        auto* s = Make("first")->AddComponent<Solo>();
        s->isDontDestroyOnLoad = true;
        return s->gameObject();
    });
    Solo* first = Solo::instance.get();
    ASSERT_NE(first, nullptr);
    engine->Instantiate([&](GameObject*) {
        auto* s = Make("second")->AddComponent<Solo>();
        s->isDontDestroyOnLoad = true;
        return s->gameObject();
    });
    EXPECT_EQ(Solo::instance.get(), first);
    // The newcomer is removed, not merely ignored: its object can no longer be found.
    EXPECT_EQ(engine->Find("second"), nullptr);
    EXPECT_EQ(first->gameObject()->scene(), &engine->scenes().persistentScene());
    Solo::instance.reset();
}

TEST_F(ToolboxTest, ActionAvailability) {
    // With no time stored, the third argument is the answer. True stores nothing, while the false
    // call below stores the current time and so starts the 60-second wait.
    EXPECT_TRUE(CUtils::IsActionAvailable("gift", 60, true));
    EXPECT_FALSE(CPlayerPrefs::HasKey("gift_time")) << "nothing stored when available the first time";
    EXPECT_FALSE(CUtils::IsActionAvailable("gift", 60, false));
    EXPECT_DOUBLE_EQ(CUtils::GetActionTime("gift"), 1'700'000'000.0);
    clock->Advance(59.9);
    EXPECT_FALSE(CUtils::IsActionAvailable("gift", 60, false));
    clock->Advance(0.2);
    EXPECT_TRUE(CUtils::IsActionAvailable("gift", 60, false));
    // Still 60.1 after the successful check, so asking whether an action is available does not
    // restart its wait; that takes a SetActionTime call.
    EXPECT_NEAR(CUtils::GetActionDeltaTime("gift"), 60.1, 1e-6);
    // A clock set back: not available until it catches up.
    CUtils::SetActionTime("gift", clock->LocalSecondsSince1970() + 30);
    // The stored time is 30 seconds ahead, so the elapsed time is -30, below even an interval of
    // 0. The true has no effect once a time is stored.
    EXPECT_FALSE(CUtils::IsActionAvailable("gift", 0, true));
    EXPECT_DOUBLE_EQ(CUtils::GetActionDeltaTime("never"), 0);
}

TEST_F(ToolboxTest, RepeatingAndDayActions) {
    int fired = 0;
    GameObject* g = Make("rep");
    // Kept inactive while the fields are filled in, so the component starts with its name,
    // intervals and callback already in place.
    g->SetActive(false);
    auto* rep = g->AddComponent<RepeatingAction>();
    rep->actionName = "bonus";
    rep->repeatRateSeconds = 100;
    rep->inTimeSeconds = 30;
    rep->onActionReached.push_back([&] { ++fired; });
    g->SetActive(true);
    Frames(1);
    EXPECT_EQ(fired, 0) << "first firing waits inTimeSeconds";
    clock->Advance(30);
    rep->UpdateAction();
    EXPECT_EQ(fired, 1);
    // A second call at the same clock time must not fire again; the next firing is a full repeat
    // interval away.
    rep->UpdateAction();
    EXPECT_EQ(fired, 1);

    int days = 0;
    // Each call builds a new object, as a new start of the game would. Only the time stored under
    // "daily" links them, so one day later the interval of 2 is not reached and after the second
    // day it is.
    auto makeDay = [&] {
        GameObject* d = Make("day");
        d->SetActive(false);
        auto* day = d->AddComponent<DayAction>();
        day->actionName = "daily";
        day->dayInterval = 2;
        day->onActionReached.push_back([&] { ++days; });
        d->SetActive(true);
        Frames(1);
    };
    makeDay();
    EXPECT_EQ(days, 1) << "fires on its first start ever";
    clock->Advance(86400);
    makeDay();
    EXPECT_EQ(days, 1);
    clock->Advance(86400);
    makeDay();
    EXPECT_EQ(days, 2);
}

TEST_F(ToolboxTest, ClockTextCountsDownThenCompletes) {
    CUtils::SetActionTime("spin");
    GameObject* g = Make("clock");
    g->transform.MakeRect({400, 100});
    auto* text = g->AddComponent<Text>();
    auto* ct = g->AddComponent<ClockText>();
    ct->action = "spin";
    ct->duration = 3;
    ct->contentWhenComplete = "done";
    bool completed = false;
    ct->onClockComplete = [&] { completed = true; };
    ct->ShowClockText();
    EXPECT_EQ(ct->remainingTime, 3);
    EXPECT_NE(text->text().find("\xD9\xA0\xD9\xA0"), std::string::npos) << "Arabic-Indic digits";
    // Three seconds are 180 frames, with two to spare for rounding. The wall clock stands still
    // here, so the countdown has to run on frame time.
    Frames(60 * 3 + 2);
    EXPECT_TRUE(completed);
    EXPECT_EQ(text->text(), "done");
    EXPECT_EQ(ClockText::Format(3 * 3600 + 25 * 60 + 7), "03:25:07");
    // 25 hours wrap at 24, leaving one.
    EXPECT_EQ(ClockText::Format(25 * 3600), "01:00:00") << "days are not shown";
}

TEST(CUtilsLists, BuildAndSplit) {
    // Empty pieces are dropped, whether between two separators or after the last one. The int
    // version does the same, but throws on a piece that is not a number instead of skipping it.
    EXPECT_EQ(CUtils::BuildListFromString<std::string>("a||b|c|", '|'), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(CUtils::BuildListFromString<std::string>("", '|').empty());
    EXPECT_EQ(CUtils::BuildListFromString<int>("3|14||2", '|'), (std::vector<int>{3, 14, 2}));
    EXPECT_THROW(CUtils::BuildListFromString<int>("3|x", '|'), std::invalid_argument);
    EXPECT_EQ(CUtils::BuildStringFromCollection(std::vector<int>{1, 2, 3}, ','), "1,2,3");
    EXPECT_EQ(CUtils::BuildStringFromCollection(std::vector<int>{}, ','), "");
    // A carriage return with its line feed is one break, and a lone carriage return is one too.
    // Unlike the lists above, the empty piece after the final break is kept.
    EXPECT_EQ(CUtils::SeparateLines("one\r\ntwo\rthree\n"), (std::vector<std::string>{"one", "two", "three", ""}));
    EXPECT_THROW(CUtils::GetRandom(std::vector<int>{}), std::out_of_range);
    EXPECT_EQ(CUtils::GetRandom(std::vector<int>{7}), 7);
}

TEST(CUtilsGeometry, MiddlePointBendsLeftOfTravel) {
    // Travel is along +x, so left is +y: the midpoint (1, 0) is pushed out to (1, 1).
    Vec3 m = CUtils::GetMiddlePoint({0, 0, 0}, {2, 0, 0}, 1);
    EXPECT_NEAR(m.x, 1, 1e-6);
    EXPECT_NEAR(m.y, 1, 1e-6);
    EXPECT_TRUE(CUtils::EqualVector3({1, 1, 1}, {1.0002f, 1, 1}));
    EXPECT_FALSE(CUtils::EqualVector3({1, 1, 1}, {1.001f, 1, 1}));
}

TEST_F(ToolboxTest, LocalPathsStayInsideTheDataFolder) {
    for (const char* url : {"https://x.test/pics/a.png?v=2", "https://x.test/..", "https://x.test/../../etc/passwd",
                            "https://x.test/dir/", "https://x.test/a%2F..%2Fb.png"}) {
        auto p = CUtils::GetLocalPath(url);
        // The parent must be the data folder itself, so a URL can lead neither above it nor into a
        // subfolder, even with encoded slashes or no file name at all.
        EXPECT_EQ(p.parent_path(), engine->dataDir()) << url;
        EXPECT_NE(p.filename(), "..") << url;
    }
    EXPECT_EQ(CUtils::GetLocalPath("https://x.test/pics/a.png?v=2").filename(), "a.png");
    // A picture never takes the name of the save file, the database, their companions or the lock.
    for (const char* own :
         {"jsadhjfsdf.dat", "jsadhjfsdf.dat.tmp", "preferences.sqlite", "preferences.sqlite-wal", ".lock"}) {
        const auto name = CUtils::GetLocalPath(std::string("https://x.test/") + own).filename().string();
        EXPECT_EQ(name, std::string("picture-") + own);
    }
    // A path that climbs out gives an empty result, not an exception.
    EXPECT_FALSE(CUtils::ReadFileContent("../CMakeLists.txt").has_value());
    EXPECT_TRUE(CUtils::ReadFileContent("settings.json").has_value());
}

}  // namespace
}  // namespace qb
