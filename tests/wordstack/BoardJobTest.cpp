#include <gtest/gtest.h>

#include <thread>

#include "platform/EngineFixture.h"
#include "ui/JobWorker.h"
#include "wordstack/BoardCreator.h"

namespace qb::wordstack {
namespace {

class BoardJobTest : public qb::test::EngineTest {};

TEST_F(BoardJobTest, TheBoardIsBuiltOffTheMainThreadAndHandedBackOnIt) {
    Make("Worker")->AddComponent<JobWorker>();
    Frames(1);
    const auto main = std::this_thread::get_id();
    std::thread::id builtOn, deliveredOn;
    std::optional<BoardData> got;
    JobWorker::Run([&]() -> std::function<void()> {
        builtOn = std::this_thread::get_id();
        auto board = BoardCreator::Create({"قمر", "شمس"}, 5, 3, 3);
        return [&, board] {
            deliveredOn = std::this_thread::get_id();
            got = board;
        };
    });
    for (int i = 0; i < 1000000 && !got; ++i) {
        std::this_thread::yield();  // the worker thread, not game time
        Frames(1);
    }
    ASSERT_TRUE(got);
    EXPECT_EQ(got->TileCount(), 6);
    EXPECT_NE(builtOn, main);
    EXPECT_EQ(deliveredOn, main);
    EXPECT_EQ(JobWorker::Pending(), 0);
}

TEST_F(BoardJobTest, ResultsForAWorkerThatIsGoneAreDropped) {
    GameObject* w = Make("Worker");
    w->AddComponent<JobWorker>();
    Frames(1);
    bool delivered = false;
    JobWorker::Run([&]() -> std::function<void()> { return [&] { delivered = true; }; });
    // Gone before its next update: a switched-off worker delivers nothing even if the work is done.
    w->SetActive(false);
    engine->Destroy(w);
    Frames(2);  // the worker waits for the job as it goes and drops its result
    EXPECT_FALSE(delivered);
    EXPECT_EQ(JobWorker::Pending(), 0);
}

}  // namespace
}  // namespace qb::wordstack
