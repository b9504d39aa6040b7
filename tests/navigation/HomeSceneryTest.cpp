#include <gtest/gtest.h>

#include "NavFixture.h"
#include "navigation/FishPooler.h"
#include "navigation/FishSpawnController.h"
#include "navigation/FlyStarPooler.h"
#include "platform/core/GameObject.h"
#include "scenes/SceneCatalog.h"

namespace qb::test {
namespace {

using HomeSceneryTest = NavTest;

// The home screen's fish swim one at a time across the pond and go back to the pool; bubbles come
// and go without piling up; stars twinkle from a pool of four; the gull and the clouds keep moving.
TEST_F(HomeSceneryTest, FishSwimAcrossThePondAndBubblesDoNotPileUp) {
    Load(SceneCatalog::kHome, 2);
    GameObject* gull = engine->Find("Gull");
    GameObject* cloud = engine->Find("CloudHigh");
    ASSERT_TRUE(gull && cloud);
    const Vec3 gullStart = gull->transform.position(), cloudStart = cloud->transform.position();

    FishPooler* pool = FishPooler::instance.get();
    ASSERT_TRUE(pool);
    auto* spawner = engine->FindObjectOfType<FishSpawnController>();
    ASSERT_TRUE(spawner);
    Seconds(4.2f);
    GameObject* fish = spawner->mActual.get();
    ASSERT_TRUE(fish) << "the first fish comes after 4 s";
    EXPECT_TRUE(fish->activeSelf());
    const float startX = fish->transform.position().x;
    Seconds(2);
    EXPECT_NE(fish->transform.position().x, startX) << "it swims";
    Seconds(4);
    EXPECT_FALSE(fish->activeSelf()) << "across the pond it is free for the pool again";

    int most = 0, lit = 0;
    for (int s = 0; s < 30; ++s) {
        Seconds(1);
        int bubbles = 0;
        for (const auto& c : engine->Find("BubbleSource")->children()) bubbles += c->name == "Bubbles";
        most = std::max(most, bubbles);
        lit += engine->Find("TwinkleStar") != nullptr;
    }
    EXPECT_GE(most, 1);
    EXPECT_LE(most, 2) << "each rise of bubbles removes itself";
    EXPECT_GT(lit, 10) << "the title's stars keep twinkling";
    EXPECT_EQ(FlyStarPooler::instance->pooledObjects.size(), 4u) << "the star pool reuses its copies";
    EXPECT_LE(pool->pooledObjects.size(), 3u) << "one fish at a time needs no more than the pool's copies";
    EXPECT_GT(Vec3::Distance(gull->transform.position(), gullStart), 10.f);
    EXPECT_GT(Vec3::Distance(cloud->transform.position(), cloudStart), 10.f);
}

}  // namespace
}  // namespace qb::test
