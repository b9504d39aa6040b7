#pragma once
#include <string>

#include "platform/Math.h"
#include "ui/kit/UiKit.h"

namespace qb {

class FillMask;
class GameObject;
class Image;
class Text;

// Widgets shared by the top bars of the game screen and the map: pills, the coin balance, the
// player-level badge and progress tracks.
namespace ui {

// A rounded pill (a card whose radius is half its height).
GameObject* MakePill(GameObject* parent, const std::string& name, Vec2 size, Vec2 pos, Color top = palette::kCard,
                     Color bottom = palette::kCardEdge);

// The coin balance: a pill with a coin and a label that follows the balance.
GameObject* MakeCoinPill(GameObject* parent, Vec2 pos);

// The player level: a round badge with the level number beside a thin bar.
struct PlayerLevelParts {
    GameObject* root = nullptr;
    GameObject* badge = nullptr;
    Text* level = nullptr;
    Image* bar = nullptr;  // filled image, 0..1
};
// `opaque`: a cream pill for busy backgrounds instead of the see-through one over the sky.
PlayerLevelParts MakePlayerLevel(GameObject* parent, Vec2 pos, bool opaque = false);

// A rounded track with a bar that fills from the left (right to left reading keeps bars left-based).
FillMask* MakeProgressTrack(GameObject* parent, const std::string& name, Vec2 size, Vec2 pos);

}  // namespace ui
}  // namespace qb
