/*
 * Fills the home screen with small moving things: clouds and a gull in the sky, a butterfly and a
 * pond on the ground, and stars around the title. The functions here set up shapes, routes and
 * templates, and attached components carry out the movement and spawning. Sky is meant to go in
 * before the hills and Ground after them, since later objects lie on top. Fish and stars come from
 * pools, whereas bubbles are created afresh and destroy themselves.
 */
#include "scenes/HomeScenery.h"

#include "navigation/FishPooler.h"
#include "navigation/FishSpawnController.h"
#include "navigation/FlyStarPooler.h"
#include "navigation/InstantiateObject.h"
#include "navigation/MoveOnCircle.h"
#include "navigation/MoveOnLine.h"
#include "navigation/MoveOnPath.h"
#include "navigation/StarTwinkles.h"
#include "navigation/SwimAcross.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/fx/ParticleSystem.h"
#include "scenes/Critter.h"
#include "scenes/Pond.h"
#include "ui/kit/UiKit.h"

namespace qb {

namespace {
using namespace ui;

// On the 1080 by 1920 reference area the pond spans x from -510 to -240 and y from -930 to -830,
// which keeps it inside the lower left corner.
constexpr Vec2 kPondCentre{-375, -880};
constexpr Vec2 kPondSize{270, 100};

// Makes a 1 by 1 rect with nothing to draw, used as a marker for routes and spawn places.
GameObject* Point(GameObject* parent, const std::string& name, Vec2 pos, float rotation = 0) {
    GameObject* g = MakeRect(parent, name, {1, 1}, pos);
    g->transform.localRotation = rotation;
    return g;
}

Critter* AddCritter(GameObject* obj, Critter::Kind kind, Color color, Color accent = palette::kWhite) {
    auto* c = obj->AddComponent<Critter>();
    c->kind = kind;
    c->color = color;
    c->accent = accent;
    return c;
}

void Cloud(GameObject* sky, const std::string& name, Vec2 size, Vec2 from, Vec2 to, float speed) {
    GameObject* cloud = MakeRect(sky, name, size, from);
    AddCritter(cloud, Critter::Kind::Cloud, {255, 255, 255, 210});
    auto* move = cloud->AddComponent<MoveOnLine>();
    // The route's ends are siblings of the cloud, not its children; as children they would be
    // carried along with it.
    move->pointA = Point(sky, name + "_A", from);
    move->pointB = Point(sky, name + "_B", to);
    move->speed = speed;
    move->easetype = Ease::InOutSine;
}

// A fish of one of three colours (the pool copies pick among them).
Prefab FishTemplate(Color body, Color fin) {
    // The colours are captured by value, so the template can be run long after FishTemplate has
    // returned.
    return [body, fin](GameObject* parent) {
        GameObject* fish = MakeRect(parent, "Fish", {58, 30});
        Critter* look = AddCritter(fish, Critter::Kind::Fish, body, fin);
        // A new fish starts fully transparent, so it does not show before SwimAcross, which is
        // given this graphic, takes over.
        look->color.a = 0;
        auto* swim = fish->AddComponent<SwimAcross>();
        swim->speed = 38;
        // 190 is the distance between the two spawn points at -95 and 95, so the three values must
        // be changed together.
        swim->distance = 190;
        swim->fade = 40;
        swim->graphic = look;
        return fish;
    };
}

// A few bubbles rising from the pond; the object goes away once they have burst.
GameObject* Bubbles(GameObject* parent) {
    GameObject* g = MakeRect(parent, "Bubbles", {1, 1});
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->loop = false;
    ps->duration = 0.4f;
    ps->rateOverTime = 0;
    // With no steady rate, the bubbles come from these bursts alone. The duration of 0.4 has to
    // stay above 0.25 or the second burst would be cut off.
    ps->bursts = {{0, 3, 1, 0}, {0.25f, 2, 1, 0}};
    ps->shape = ParticleSystem::Shape::SoftDot;
    ps->emitter = ParticleSystem::Emitter::Rect;
    ps->emitterSize = {120, 20};
    ps->direction = 90;
    ps->spread = 20;
    ps->startSpeed = {14, 26};
    ps->startLifetime = {1.0f, 1.6f};
    ps->startSize = {9, 15};
    ps->startColor = {235, 250, 255, 200};
    // The source keeps making new bubble objects, so a finished one must remove itself or they
    // would pile up.
    ps->stopAction = ParticleSystem::StopAction::Destroy;
    return g;
}
// A star that pops up, turns a little and fades, then frees itself for the pool.
GameObject* TwinkleStar(GameObject* parent) {
    GameObject* star = MakeRect(parent, "TwinkleStar", {56, 56});
    auto* icon = star->AddComponent<Icon>();
    icon->kind = Icon::Kind::Star;
    icon->color = palette::kGold;
    auto* anim = star->AddComponent<Animator>();
    AnimationClip clip("Twinkle", 0.9f);
    clip.ScaleKey(0, 0)
        .ScaleKey(0.25f, 1.1f, Ease::OutBack)
        .ScaleKey(0.9f, 0, Ease::InSine)
        .RotationKey(0, 0)
        .RotationKey(0.9f, 70);
    // The clip belongs to the star's own animator, so its event refers back to the star through a
    // Handle.
    Handle<GameObject> self(star);
    // The event fires when the scale has reached 0, so switching the star off causes no visible
    // pop.
    clip.AddEvent(0.9f, [self] {
        if (GameObject* g = self.get()) g->SetActive(false);
    });
    anim->AddState("Twinkle", clip);
    anim->SetDefaultState("Twinkle");
    return star;
}
}  // namespace

void HomeScenery::TitleStars(GameObject* card) {
    GameObject* rim = MakeFill(card, "Twinkles", -30);
    auto* pool = rim->AddComponent<FlyStarPooler>();
    // The pool takes the function itself as its template and calls it to make a star.
    pool->flyStarPrefabs = {TwinkleStar};
    pool->poolAmount = 4;
    pool->flyStarParent = rim;
    rim->AddComponent<StarTwinkles>();
}

void HomeScenery::Sky(GameObject* canvas) {
    GameObject* sky = MakeRect(canvas, "Sky", {1080, 1920});
    // The two clouds cross in opposite directions at different heights and speeds, so they do not
    // look like one layer.
    Cloud(sky, "CloudHigh", {300, 120}, {-640, 860}, {640, 860}, 22);
    Cloud(sky, "CloudLow", {220, 90}, {560, 770}, {-560, 770}, 16);

    GameObject* gull = MakeRect(sky, "Gull", {70, 34}, {-620, 790});
    AddCritter(gull, Critter::Kind::Bird, {255, 255, 255, 235});
    auto* flight = gull->AddComponent<MoveOnPath>();
    // The first point equals the gull's starting position, so it does not jump when the flight
    // begins. PingPong then takes it back along the same points.
    flight->paths = {Point(sky, "Gull_0", {-620, 790}), Point(sky, "Gull_1", {-220, 880}),
                     Point(sky, "Gull_2", {240, 800}), Point(sky, "Gull_3", {640, 900})};
    flight->speed = 80;
    flight->loopType = MoveOnPath::LoopType::PingPong;
    flight->easeType = Ease::InOutSine;
}

void HomeScenery::Ground(GameObject* canvas) {
    GameObject* butterfly = MakeRect(canvas, "Butterfly", {72, 62}, {480, -480});
    AddCritter(butterfly, Critter::Kind::Butterfly, palette::kRose, palette::kGold);
    auto* circle = butterfly->AddComponent<MoveOnCircle>();
    // The butterfly was placed at x = 480, which is the centre's 420 plus the radius of 60, so it
    // starts on its circle.
    circle->center = {420, -480, 0};
    circle->radius = 60;
    circle->speed = 1.1f;

    GameObject* pond = MakeRect(canvas, "Pond", kPondSize, kPondCentre);
    pond->AddComponent<Pond>();
    GameObject* fishes = MakeRect(pond, "Fishes", kPondSize);
    auto* pool = pond->AddComponent<FishPooler>();
    pool->fishPrefabs = {FishTemplate({255, 150, 60, 255}, {255, 214, 120, 255}),
                         FishTemplate({255, 110, 110, 255}, {255, 200, 200, 255}),
                         FishTemplate({250, 220, 90, 255}, {255, 160, 60, 255})};
    pool->poolAmount = 1;
    pool->fishParent = fishes;
    auto* spawner = pond->AddComponent<FishSpawnController>();
    spawner->leftFishSpawn = Point(pond, "LeftFishSpawn", {-95, -4});
    // The half turn makes fish from the right side face left, back across the pond.
    spawner->rightFishSpawn = Point(pond, "RightFishSpawn", {95, 4}, 180);

    GameObject* source = Point(pond, "BubbleSource", {0, 0});
    auto* bubbles = source->AddComponent<InstantiateObject>();
    bubbles->gameObj = Bubbles;
    bubbles->delayTime = 1.5f;
    bubbles->repeat = true;
    // The last bubble is gone by about 0.25 + 1.6 = 1.85 seconds, so one group has cleared before
    // the next begins 3.2 seconds later.
    bubbles->gapTime = 3.2f;
}

}  // namespace qb
