/*
 * Assembles the level map and wires its components to each other by pointer. Build makes the
 * ground and camera first, then the controllers, then the sections with their levels, then the
 * walker and the HUD, since later steps use what earlier ones made. One pass over the sections
 * fills the lists of the map, the activator, the mover and the ground. Positions of levels, roads,
 * markers and waypoints all come from MapLayout, so they agree without being stored anywhere else.
 */
#include "scenes/MapScene.h"

#include <algorithm>
#include <cmath>

#include "game/BaseController.h"
#include "navigation/BackKey.h"
#include "navigation/CameraMapScreenManager.h"
#include "navigation/LevelMapDialogController.h"
#include "navigation/LevelsMap.h"
#include "navigation/LevelsMapActivator.h"
#include "navigation/MapCamera.h"
#include "navigation/MapLevel.h"
#include "navigation/MapLine.h"
#include "navigation/MapSpriteController.h"
#include "navigation/MapStoryController.h"
#include "navigation/WaypointsMover.h"
#include "platform/core/Engine.h"
#include "platform/fx/LineRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "progress/SceneStatus.h"
#include "rewards/RewardDialogController.h"
#include "scenes/LandArt.h"
#include "scenes/LandBackground.h"
#include "scenes/LandTiles.h"
#include "scenes/LevelGridScreen.h"
#include "scenes/LevelUpPrizePanel.h"
#include "scenes/MapCharacter.h"
#include "scenes/MapHud.h"
#include "scenes/MapLayout.h"
#include "scenes/SceneCatalog.h"
#include "scenes/ScrollIcon.h"
#include "ui/PluginExtension.h"
#include "ui/kit/UiKit.h"

namespace qb {

namespace {
using namespace ui;

// The unit in which roads are cut and map->sections is filled: 420 levels give 42 sections. If the
// total were not a multiple of this, the last section would just be shorter, because Build clamps
// its end.
constexpr int kLevelsPerSection = 10;

// An outline of 0, as used for the marker's glow, gives a disc without a ring.
Image* Circle(GameObject* g, Color top, Color bottom, float outline, Color outlineColor) {
    Image* img = AddDisc(g, top, bottom);
    img->outlineWidth = outline;
    img->outlineColor = outlineColor;
    return img;
}

// Returns a factory instead of an object, so a part is made only when the factory is called. Land
// and story levels are captured by value because the factory is kept in mapParts after Build has
// returned. Object names count from 1 while land counts from 0.
Prefab PartTemplate(int land, const std::vector<int>& stories) {
    return [land, stories](GameObject* parent) {
        // Without a parent the part is created directly by the engine rather than as someone's
        // child.
        GameObject* part = parent ? parent->CreateChild("Part" + std::to_string(land + 1))
                                  : Engine::Get().CreateObject("Part" + std::to_string(land + 1));
        part->tag = MapSpriteController::kPartTag;
        auto* bg = part->AddComponent<LandBackground>();
        bg->SetEnabled(false);  // drawn by the map's ground (LandTiles)
        bg->land = land;
        // A land ends where the next one begins, so neighbours share the same edge. If a land's
        // story level were 61, that edge would be 520 + 60 * 250 - 125 = 15395, half a step below
        // the level. For the last land, land + 1 is 7 and LandBottom answers with Top().
        bg->minY = MapLayout::LandBottom(land, stories);
        bg->maxY = MapLayout::LandBottom(land + 1, stories);
        // Land 6 is the topmost of the seven; the extra 2000 units carry it well past Top(), where
        // the camera bounds end.
        if (land == 6) bg->maxY += 2000;
        // The colour at the top of the land beneath. Land 0 has nothing beneath it and keeps the
        // default.
        if (land > 0) bg->below = LandArt::Colors(land - 1).top;
        return part;
    };
}

// Builds both looks of a level, open disc and closed disc, on the same spot, and hands the
// changeable pieces to MapLevel. Nothing here decides whether the level is open or how many stars
// it has.
MapLevel* BuildLevel(GameObject* section, int number) {
    Vec2 pos = MapLayout::LevelPosition(number);
    GameObject* obj = section->CreateChild("MapLevel_" + std::to_string(number));
    obj->transform.localPosition = {pos.x, pos.y, 0};
    // Slightly larger than the disc, whose radius is 85, so a touch on the rim still counts.
    obj->AddComponent<CircleCollider2D>()->radius = 88;
    auto* level = obj->AddComponent<MapLevel>();
    level->Number = number;

    GameObject* pivot = obj->CreateChild("PathPivot");
    level->PathPivot = pivot;

    GameObject* disc = MakeRect(obj, "Disc", {170, 170}, {0, 0});
    Image* face = Circle(disc, palette::kOrange, palette::kOrangeDeep, 9, palette::kWhite);
    face->shadowBlur = 16;
    face->shadowOffset = {0, -10};
    face->shadowColor = {30, 20, 50, 80};
    GameObject* shine = MakeRect(disc, "Shine", {110, 50}, {-10, 42});
    auto* sh = shine->AddComponent<Image>();
    sh->shape = Image::Shape::RoundedRect;
    sh->cornerRadius = 25;
    sh->color = {255, 255, 255, 70};
    sh->raycastTarget = false;
    Text* num = AddLabel(MakeRect(disc, "Number", {150, 110}, {0, -2}), std::to_string(number), 74, palette::kWhite);
    num->outlineColor = {140, 60, 10, 110};

    // A closed level keeps its number, with a padlock badge on its shoulder.
    GameObject* lock = MakeRect(obj, "Lock", {170, 170}, {0, 0});
    Circle(lock, {206, 200, 214, 255}, {156, 150, 170, 255}, 9, {245, 242, 250, 255});
    Text* lockedNum =
        AddLabel(MakeRect(lock, "Number", {150, 110}, {0, -2}), std::to_string(number), 74, {74, 66, 92, 255});
    lockedNum->outlineColor = {255, 255, 255, 90};
    GameObject* badge = MakeRect(lock, "LockBadge", {78, 78}, {58, 58});
    Circle(badge, {112, 104, 132, 255}, {84, 76, 104, 255}, 5, palette::kWhite);
    auto* lockIcon = MakeFill(badge, "LockIcon", 14)->AddComponent<Icon>();
    lockIcon->kind = Icon::Kind::Lock;
    lockIcon->color = palette::kWhite;
    level->Lock = lock;

    GameObject* holder = MakeRect(obj, "SolidStarsHoster", {240, 80}, {0, -104});
    // The outer stars sit 14 units higher than the middle one, so the row follows the curve of the
    // disc. At 64 wide and 66 apart they leave a gap of 2.
    const Vec2 spots[3] = {{-66, 8}, {0, -6}, {66, 8}};
    // Pointers to the three handles let one loop fill Star1, Star2 and Star3 in order.
    Handle<GameObject>* gold[3] = {&level->Star1, &level->Star2, &level->Star3};
    for (int i = 0; i < 3; ++i) {
        GameObject* slot = MakeRect(holder, "StarSlot" + std::to_string(i + 1), {64, 64}, spots[i]);
        auto* grey = slot->AddComponent<Icon>();
        grey->kind = Icon::Kind::Star;
        grey->color = {255, 255, 255, 150};
        // Only the gold star is given to MapLevel. The grey one is its parent, so it stays visible
        // when the gold one is switched off.
        GameObject* star = MakeFill(slot, "Star" + std::to_string(i + 1));
        auto* g = star->AddComponent<Icon>();
        g->kind = Icon::Kind::Star;
        g->color = palette::kGold;
        *gold[i] = star;
    }
    level->SolidStarsHoster = holder;
    return level;
}

// Places a story's scroll beside its level. The story argument is the zero-based index in the
// story list; the object's name counts from 1.
void BuildMarker(GameObject* section, int story, int levelNumber) {
    Vec2 pos = MapLayout::LevelPosition(levelNumber);
    // Goes to the side facing the middle of the map. The road swings at most 300 from the centre,
    // so a level at x 300 gets its marker at 50 and one at -300 gets it at -50; markers stay
    // within 250 of the centre, well inside the half width of 540. A level at exactly 0 gets its
    // marker on the right.
    float x = pos.x > 0 ? pos.x - 250 : pos.x + 250;
    GameObject* obj = section->CreateChild("StoryMarker_" + std::to_string(story + 1));
    obj->transform.localPosition = {x, pos.y + 30, 0};
    // The marker is about 252 units from its own level and at least 220 in height from the next,
    // more than the 168 of both radii together, so the touch circles do not overlap.
    obj->AddComponent<CircleCollider2D>()->radius = 80;
    auto* marker = obj->AddComponent<MapStoryController>();
    marker->onlockedStoryLevelNumber = levelNumber;
    // Story scenes have to be numbered consecutively from kFirstStory, in the same order as the
    // story list: index 2 opens kFirstStory + 2.
    marker->storySceneNumber = SceneCatalog::kFirstStory + story;

    GameObject* glow = MakeRect(obj, "Glow", {210, 210}, {0, 0});
    Circle(glow, {255, 250, 220, 150}, {255, 240, 200, 0}, 0, palette::kWhite);
    GameObject* closed = MakeRect(obj, "PaperClosed", {150, 150}, {0, 0});
    closed->AddComponent<ScrollIcon>()->opened = false;
    GameObject* opened = MakeRect(obj, "PaperOpened", {150, 150}, {0, 0});
    opened->AddComponent<ScrollIcon>()->opened = true;
    // The badge is a child of the opened scroll, so the number on it shows only together with that
    // scroll. Its text starts empty.
    GameObject* badge = MakeRect(opened, "Badge", {76, 76}, {52, -52});
    Circle(badge, palette::kRose, palette::kRoseDeep, 5, palette::kWhite);
    marker->levelTxt = AddLabel(MakeFill(badge, "LevelTxt", 6), "", 34, palette::kWhite);
    marker->paperCloesd = closed;
    marker->paperOpened = opened;
}

// Makes the road through levels first to last, both included. Three lines share the path, from
// widest to narrowest: 104 against 86 leaves a border of 9 on each side, and 14 forms the centre
// stripe.
GameObject* BuildRoad(GameObject* section, int first, int last) {
    GameObject* road = section->CreateChild("Road");
    auto* edge = road->AddComponent<LineRenderer>();
    edge->SetWidth(104);
    edge->color = {170, 120, 80, 90};
    auto* body = road->AddComponent<LineRenderer>();
    body->SetWidth(86);
    body->color = {255, 244, 218, 255};
    auto* middle = road->AddComponent<LineRenderer>();
    middle->SetWidth(14);
    middle->color = {238, 214, 170, 255};
    auto* line = road->AddComponent<MapLine>();
    std::vector<Vec3> pts;
    // One point per level centre, so the line passes under each disc.
    for (int n = first; n <= last; ++n) {
        Vec2 p = MapLayout::LevelPosition(n);
        pts.push_back({p.x, p.y, 0});
    }
    line->points = pts;
    return road;
}

}  // namespace

void MapScene::Build(Scene& scene) {
    // No SceneStatus here: the map reads the flags the game screen left.
    SceneCatalog::AddCommon(scene);
    const std::vector<int>& stories = LevelMapDialogController::DefaultStoryLevels();

    // Background parts first (drawn under everything), then the road sections, then the walker.
    GameObject* background = scene.CreateObject("MapBackground");
    auto* ground = background->AddComponent<LandTiles>();

    GameObject* camObj = scene.CreateObject("MapCamera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->backgroundColor = LandArt::Colors(0).bottom;
    // Half the visible height in world units. The pivots further down are computed with the same
    // 960, so a change here has to be made there as well.
    cam->orthographicSize = 960;
    cam->pixelSnap = true;
    auto* mapCam = camObj->AddComponent<MapCamera>();
    // Left, bottom, width and height. With 420 levels Top() is 520 + 419 * 250 + 560 = 105830,
    // which is also the height because the bottom is 0.
    mapCam->Bounds = {-MapLayout::kHalfWidth, MapLayout::kBottom, 2 * MapLayout::kHalfWidth,
                      MapLayout::Top() - MapLayout::kBottom};
    camObj->AddComponent<CameraMapScreenManager>();

    GameObject* ctrl = scene.CreateObject("MapController");
    auto* base = ctrl->AddComponent<BaseController>();
    base->sceneName = "LevelMap";
    base->music = Music::Type::MainBg;
    auto* dialogs = ctrl->AddComponent<LevelMapDialogController>();
    dialogs->levelHasStoryNumber = stories;
    // Back leaves the map for the home screen; the level grid overlay and the reward boxes take the
    // key first.
    auto* back = ctrl->AddComponent<BackKey>();
    back->blocked = [] {
        return static_cast<bool>(LevelGridScreen::instance) || RewardDialogController::TakesBackKey();
    };
    Handle<LevelMapDialogController> backTo(dialogs);
    back->onBack = [backTo] {
        if (auto* d = backTo.get()) d->IntroScene();
    };

    GameObject* mapObj = scene.CreateObject("LevelsMap");
    auto* map = mapObj->AddComponent<LevelsMap>();
    map->mapCamera = mapCam;
    map->translationType = LevelsMap::TranslationType::Teleportation;
    auto* activator = mapObj->AddComponent<LevelsMapActivator>();

    auto* sprites = camObj->AddComponent<MapSpriteController>();
    sprites->camera = camObj;
    sprites->partsParent = background;
    // Eight heights for seven lands: the first is 0 + 960 and the last 105830 - 960 = 104870, the
    // lowest and highest places where the view still fits inside the bounds.
    sprites->mapPivots = MapLayout::Pivots(stories, 960);
    for (int land = 0; land < MapLayout::kLands; ++land) sprites->mapParts.push_back(PartTemplate(land, stories));

    GameObject* sectionsRoot = scene.CreateObject("MapSections");
    auto* mover = mapObj->AddComponent<WaypointsMover>();
    mover->speed = 380;
    for (int first = 1; first <= MapLayout::kLevels; first += kLevelsPerSection) {
        int last = std::min(MapLayout::kLevels, first + kLevelsPerSection - 1);
        GameObject* section = sectionsRoot->CreateChild("Section_" + std::to_string((first - 1) / kLevelsPerSection));
        // The road runs one level further than the section, so section 0 draws 1 to 11 and meets
        // the next road at level 11. The clamp stops the last road at level 420.
        ground->AddRoad(BuildRoad(section, first, std::min(MapLayout::kLevels, last + 1)));
        for (int n = first; n <= last; ++n) {
            MapLevel* level = BuildLevel(section, n);
            // Levels are added in ascending order to all three lists, so level n sits at index n -
            // 1 in the map, the activator and the waypoints. Skipping a level in one list would
            // shift it against the others.
            map->levels.emplace_back(level);
            activator->levels.emplace_back(level);
            Vec2 p = MapLayout::LevelPosition(n);
            mover->waypoints.push_back({p.x, p.y, 0});
        }
        // The index i is passed on because it selects the story scene. A story that belongs to
        // level 1 gets no marker.
        for (size_t i = 0; i < stories.size(); ++i)
            if (stories[i] >= first && stories[i] <= last && stories[i] > 1)
                BuildMarker(section, static_cast<int>(i), stories[i]);
        // The height range includes the discs and markers at both ends. Section 0 runs from 260 to
        // 3220 and section 1 starts at 2760, so neighbours overlap. LevelPosition is plain
        // arithmetic, so last + 1 = 421 works for the final section too.
        float minY = MapLayout::LevelPosition(first).y - 260, maxY = MapLayout::LevelPosition(last + 1).y + 200;
        map->sections.push_back({section, minY, maxY});
    }

    GameObject* hero = scene.CreateObject("Character");
    hero->AddComponent<MapCharacter>();
    // Map, mover and camera must all point to the same walker.
    map->character = hero;
    mover->target = hero;
    mover->lift = {0, LevelsMap::kUnitsPerMetre, 0};
    mapCam->character = hero;

    // Needs the finished map and dialog controller, since its buttons keep handles to both.
    MapHud::Build(map, dialogs);
    dialogs->levelUpPrizePanel = LevelUpPrizePanel::Build();
}

}  // namespace qb
