// The server time and the daily event timer, against a real local HTTP server.
#include <httplib.h>

#include <chrono>
#include <thread>

#include "RewardsFixture.h"
#include "platform/ProtectedPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rewards/DailyEventTimer.h"
#include "rewards/TimeManager.h"
#include "ui/CExtension.h"

namespace qb::test {
namespace {

// Apply splits the text at the slash: the left part becomes the date and the right part the time
// of day. An offset in seconds then moves both together, carrying over midnight and the end of the
// year.
TEST(ServerTimeTextTest, TheAnswerSplitsIntoDateAndTimeOfDayMovedByTheClockOffset) {
    struct Case {
        const char* text;
        double offset;
        bool ok;
        const char* date;
        const char* time;
    };
    // 90000 s is 25 hours, so 13:05:09 becomes 14:05:09 on the next day, and on 31 December that
    // day falls in the next year. Minus 50000 s is 13:53:20 back, which lands on 23:11:49 the day
    // before. With no offset a date without dashes comes back as it was sent, and a trailing
    // newline is dropped. A missing slash or an empty time is refused.
    const Case cases[] = {
        {"2026-12-24/13:05:09", 0, true, "2026-12-24", "13:05:09"},
        {"20261224/13:05:09", 0, true, "20261224", "13:05:09"},
        {"2026-12-24/13:05:09\n", 0, true, "2026-12-24", "13:05:09"},
        {"2026-12-24/13:05:09", 90000, true, "2026-12-25", "14:05:09"},
        {"2026-12-31/13:05:09", 90000, true, "2027-01-01", "14:05:09"},
        {"2026-12-24/13:05:09", -50000, true, "2026-12-23", "23:11:49"},
        {"no slash here", 0, false, "", ""},
        {"2026-12-24/", 0, false, "", ""},
    };
    for (const Case& c : cases) {
        // A new manager for each case, so the empty strings expected after a refusal cannot be
        // hidden or faked by the case before.
        TimeManager t;
        EXPECT_EQ(t.Apply(c.text, c.offset), c.ok) << c.text;
        EXPECT_EQ(t.currentDate, c.date) << c.text;
        EXPECT_EQ(t.currentTime, c.time) << c.text;
    }
}

// The argument is in milliseconds: 3723000 is 3723 s, or 1 h 2 min 3 s. 90000000 is 25 hours and
// shows as one hour because whole days are dropped, and a negative remainder is held at zero.
TEST(DailyEventTimerTextTest, RemainingTimeDropsTheDays) {
    DailyEventTimer timer;
    EXPECT_EQ(timer.GetRemainingTime(3723000), "01:02:03");
    EXPECT_EQ(timer.GetRemainingTime(90000000), "01:00:00");
    EXPECT_EQ(timer.GetRemainingTime(-5), "00:00:00");
    EXPECT_EQ(timer.Timeformat, "00:00:00");
}

// A server answering the time script with whatever the test says.
struct TimeServer {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::string answer = "2026-12-24/13:05:09";
    // Guards answer, which the test thread writes in Say while the handler reads it on a server
    // thread.
    std::mutex mutex;
    TimeServer() {
        server.Get("/time/gettime.php", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex);
            res.set_content(answer, "text/plain");
        });
        // Binding comes before the thread starts, so the port the system picked is known when Url
        // is built. The constructor then waits until the server runs, so that the destructor finds
        // a listening server to stop.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
    }
    ~TimeServer() {
        // Stopping must come first: listen_after_bind returns once the server is stopped, and join
        // would otherwise wait for good.
        server.stop();
        thread.join();
    }
    void Say(std::string text) {
        std::lock_guard lock(mutex);
        answer = std::move(text);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/time/gettime.php"; }
};

class EventTimerTest : public RewardsTest {
protected:
    void SetUp() override {
        // The base set-up replaces the engine, so the scene and the timer's object have to be made
        // after it.
        RewardsTest::SetUp();
        Load(SceneCatalog::kHome, 2);
        GameObject* obj = engine->CreateObject("EventTimer");
        time = obj->AddComponent<TimeManager>();
        timer = obj->AddComponent<DailyEventTimer>();
        timer->timeLabel = obj->AddComponent<Text>();
        button = obj->AddComponent<Button>();
        timer->timerButton = button;
    }
    // Frames until the fetch in flight has ended (the answer comes from another thread).
    void UntilFetched() {
        // The limit is real time, because the answer comes over a socket while the game's calendar
        // clock stands still. On a timeout the helper returns without failing, and the checks
        // after it report the trouble.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        engine->Frame();
        while (time->fetching && std::chrono::steady_clock::now() < until) {
            engine->Frame();
            std::this_thread::yield();
        }
        // Extra frames let the timer act on the result before a test reads the label.
        engine->RunFrames(2);
    }
    // Sends the expected text through the same SetText call, so tests compare displayed forms and
    // need not know what that call does to a string.
    static std::string Shown(const std::string& text) {
        Text probe;
        CExtension::SetText(&probe, text);
        return probe.text();
    }
    std::string Label() const { return timer->timeLabel->text(); }

    TimeManager* time = nullptr;
    DailyEventTimer* timer = nullptr;
    Button* button = nullptr;
};

TEST_F(EventTimerTest, CountsDownToTheWindowThenThroughIt) {
    TimeServer server;
    time->url = server.Url();
    // Two seconds before the window opens at 14:00:00.
    server.Say("2026-12-24/13:59:58");
    timer->StartTimer("14:00:00", "14:00:05", 3);
    EXPECT_EQ(Label(), Shown(DailyEventTimer::kChecking));
    UntilFetched();
    EXPECT_TRUE(timer->countIsReady);
    EXPECT_FALSE(button->interactable);
    // The last digit is left out of the comparison, since the frames spent fetching may already
    // have counted a second down.
    EXPECT_EQ(Label().find(Shown("Starting Soon : 00:00:0")), 0u) << Label();

    // Two seconds on the countdown ends; the server now says the window is open.
    server.Say("2026-12-24/14:00:01");
    Seconds(2.1f);
    UntilFetched();
    EXPECT_TRUE(timer->countIsReady2);
    EXPECT_TRUE(button->interactable);
    EXPECT_EQ(Label().find(Shown("Event Started! Time Remaining : 00:00:0")), 0u) << Label();

    // The same exam already taken: over for today.
    ProtectedPrefs::SetInt("UserlastUserExamNumber", 3);
    timer->StartTimer("14:00:00", "14:00:05", 3);
    UntilFetched();
    EXPECT_EQ(Label(), Shown("Event is over, comeback tomorrow"));
    EXPECT_FALSE(button->interactable);
}

TEST_F(EventTimerTest, WithoutTheServerItSaysSoAndTriesAgain) {
    int port = 0;
    {
        // The inner scope destroys the server at its end, which frees the port but keeps its
        // number for the URL.
        TimeServer gone;  // a port that nothing listens on any more
        port = gone.port;
    }
    time->url = "http://127.0.0.1:" + std::to_string(port) + "/time/gettime.php";
    timer->StartTimer("10:00:00", "11:00:00", 1);
    UntilFetched();
    EXPECT_EQ(Label(), Shown(DailyEventTimer::kUnreachable));
    EXPECT_FALSE(timer->timerSet);

    TimeServer server;
    server.Say("2026-12-24/12:00:00");
    time->url = server.Url();
    // StartTimer is not called again: the timer has to retry by itself after kRetrySeconds, and it
    // finds the new URL then. Noon is past the 11:00:00 end, so the event is over.
    Seconds(DailyEventTimer::kRetrySeconds + 0.1f);
    UntilFetched();
    EXPECT_EQ(Label(), Shown("Event is over, comeback tomorrow"));
}

}  // namespace
}  // namespace qb::test
