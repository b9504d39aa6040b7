/*
 * Exercises the object pools and the small movement and spawning components on the bare engine of
 * EngineTest, without loading the game. Prefabs are callables that build a named empty object, so
 * a test can fill a pool without real art and tell copies apart by pointer or name. Components are
 * set up before the first frame runs, and results are read from their public fields.
 */
#include <cmath>

#include "../platform/EngineFixture.h"
#include "game/RubyFlyPooler.h"
#include "navigation/FlyStarPooler.h"
#include "navigation/InstantiateObject.h"
#include "navigation/MoveOnCircle.h"
#include "navigation/MoveOnPath.h"
#include "navigation/MultiPooler.h"

namespace qb::test {
namespace {

using PoolsTest = EngineTest;

// The lambda keeps the pointer, not a copy of the text, so the name must outlive the prefab;
// string literals do. Without a parent the object is created at the top level.
Prefab Plain(const char* name) {
    return [name](GameObject* parent) { return parent ? parent->CreateChild(name) : Engine::Get().CreateObject(name); };
}

TEST_F(PoolsTest, CoinPoolGrowsWhenEveryCopyIsInFlightAndReusesLandedOnes) {
    auto* pool = Make("Pool")->AddComponent<RubyFlyPooler>();
    pool->rubyFlyPrefabs = {Plain("Coin")};
    pool->poolAmount = 10;
    std::vector<GameObject*> taken;
    // Activating a copy marks it as in flight. The pool of 10 therefore has no free copy for
    // requests 11 and 12 and adds one for each.
    for (int i = 0; i < 12; ++i) {  // asked for before the pool filled itself
        GameObject* c = pool->GetPooledObject();
        ASSERT_NE(c, nullptr);
        EXPECT_FALSE(c->activeSelf());
        c->SetActive(true);
        taken.push_back(c);
    }
    EXPECT_EQ(pool->pooledObjects.size(), 12u);
    taken[3]->SetActive(false);  // landed
    EXPECT_EQ(pool->GetPooledObject(), taken[3]);
    Frames(3);
    EXPECT_EQ(pool->pooledObjects.size(), 12u) << "a filled pool is not filled again";
}

// The star pool does not look for a free copy: with two stars, one of them active, five more
// requests all succeed and the pool stays at two.
TEST_F(PoolsTest, StarPoolHandsOutAnyCopyAndStackPoolReusesPushedObjects) {
    auto* stars = Make("Stars")->AddComponent<FlyStarPooler>();
    stars->flyStarPrefabs = {Plain("Star")};
    stars->poolAmount = 2;
    GameObject* s = stars->GetPooledObject();
    s->SetActive(true);
    for (int i = 0; i < 5; ++i) EXPECT_NE(stars->GetPooledObject(), nullptr);
    EXPECT_EQ(stars->pooledObjects.size(), 2u);

    auto* multi = Make("Multi")->AddComponent<MultiPooler>();
    multi->objectPrefabs = {Plain("A"), Plain("B")};
    multi->Awake();
    GameObject* b = multi->GetPooledObject(1);
    EXPECT_EQ(b->name, "B");
    // Push switches the object off and keeps it under its prefab index, so the next request for
    // index 1 gets the same object back, switched on. An index past the two prefabs gives null.
    multi->Push(b, 1);
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(multi->GetPooledObject(1), b);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(multi->GetPooledObject(5), nullptr);
}

TEST_F(PoolsTest, PathIndicesByLoopType) {
    struct Case {
        MoveOnPath::LoopType type;
        std::vector<int> visits;
    } cases[] = {{MoveOnPath::LoopType::PingPong, {1, 2, 1, 0, 1, 2}},
                 {MoveOnPath::LoopType::Loop, {1, 2, 0, 1}},
                 {MoveOnPath::LoopType::None, {1, 2, -1}}};
    // NextIndex only works out the next waypoint; storing it in currentIndex plays the arrival.
    // The -1 that ends a path is not stored.
    for (auto& c : cases) {
        MoveOnPath m;
        m.waypoints = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
        m.loopType = c.type;
        for (int expected : c.visits) {
            int next = m.NextIndex();
            EXPECT_EQ(next, expected);
            if (next >= 0) m.currentIndex = next;
        }
    }
    MoveOnPath single;
    single.waypoints = {{0, 0, 0}};
    single.loopType = MoveOnPath::LoopType::PingPong;
    EXPECT_EQ(single.NextIndex(), -1) << "a single waypoint leaves the object where it is";
}

TEST_F(PoolsTest, CircleAndRepeatedCopies) {
    auto* c = Make("Orbit")->AddComponent<MoveOnCircle>();
    c->center = {5, 1, 0};
    c->radius = 2;
    // At angle 0 the point lies one radius to the right of the centre, 5 + 2 = 7. Angles are in
    // radians, so 1.5708 is a quarter turn and gives (5, 1 + 2).
    EXPECT_NEAR(c->PositionAt().x, 7, 1e-5f);
    c->currentAngle = 1.5708f;
    EXPECT_NEAR(c->PositionAt().x, 5, 1e-3f);
    EXPECT_NEAR(c->PositionAt().y, 3, 1e-3f);

    GameObject* spawner = Make("Spawner");
    auto* inst = spawner->AddComponent<InstantiateObject>();
    inst->gameObj = Plain("Copy");
    inst->repeat = true;
    inst->infinity = false;
    inst->numRepeat = 2;
    inst->gapTime = 1;
    // The first copy does not wait for the gap, so one exists after half a second and two after
    // 1.5 s. The last wait runs well past the time a fourth would be due.
    Frames(30);
    EXPECT_EQ(inst->made, 1);
    Frames(60);
    EXPECT_EQ(inst->made, 2);
    Frames(200);
    EXPECT_EQ(inst->made, 3) << "numRepeat + 1 copies, one second apart";
    EXPECT_EQ(spawner->children().size(), 3u);
}

}  // namespace
}  // namespace qb::test
