#pragma once
#include <functional>
#include <string>

#include "platform/Math.h"
#include "platform/ui/Text.h"
#include "ui/kit/Icon.h"

namespace qb {

class GameObject;
class Image;
class Button;
class Scene;

// The game's look in one place: palette, fonts and small builders for cards, labels and buttons,
// so every screen and dialog is made of the same parts. Sizes are reference units (1080x1920).
namespace ui {

namespace palette {
inline constexpr Color kInk{59, 47, 74, 255};  // body text
inline constexpr Color kInkSoft{110, 98, 128, 255};
inline constexpr Color kCard{255, 250, 241, 255};
inline constexpr Color kCardEdge{238, 226, 206, 255};
inline constexpr Color kWhite{255, 255, 255, 255};
// Deep enough that white letters on them, and orange letters on a card, read at 4.5:1 or better
// (small text on a small window included).
inline constexpr Color kOrange{198, 80, 0, 255};
inline constexpr Color kOrangeDeep{172, 62, 0, 255};
inline constexpr Color kTeal{14, 132, 118, 255};
inline constexpr Color kTealDeep{8, 100, 92, 255};
inline constexpr Color kRose{255, 120, 120, 255};
inline constexpr Color kRoseDeep{214, 72, 92, 255};
inline constexpr Color kRed{186, 36, 56, 255};  // badges with white figures
inline constexpr Color kGold{255, 212, 74, 255};
inline constexpr Color kGoldDeep{230, 160, 30, 255};
inline constexpr Color kSkyTop{120, 196, 240, 255};
inline constexpr Color kSkyBottom{178, 232, 214, 255};
inline constexpr Color kDim{20, 16, 34, 150};
}  // namespace palette

inline const std::string kBodyFont = "NotoNaskhArabic-Bold";
inline const std::string kTitleFont = "Amiri-Bold";

enum class ButtonStyle { Primary, Secondary, Danger, Round };

// A screen-space canvas root.
GameObject* MakeCanvas(GameObject* parentOrNull, const std::string& name, int sortingOrder = 0);
// A rect child centred in its parent at `pos` (reference units from the parent's centre).
GameObject* MakeRect(GameObject* parent, const std::string& name, Vec2 size, Vec2 pos = {0, 0});
// A rect stretched over its parent.
GameObject* MakeFill(GameObject* parent, const std::string& name, float inset = 0);
// A rounded card with a soft shadow.
Image* AddCard(GameObject* obj, Color top = palette::kCard, Color bottom = palette::kCard, float radius = 44);
// A round image with a top-to-bottom gradient that lets touches through.
Image* AddDisc(GameObject* obj, Color top, Color bottom);
// A label; Arabic text is shaped for display and its digits made Arabic-Indic.
Text* AddLabel(GameObject* obj, const std::string& text, float fontSize, Color color = palette::kInk,
               TextAnchor align = TextAnchor::MiddleCenter, const std::string& font = kBodyFont);
GameObject* MakeLabel(GameObject* parent, const std::string& name, const std::string& text, Vec2 size, Vec2 pos,
                      float fontSize, Color color = palette::kInk, TextAnchor align = TextAnchor::MiddleCenter);
// Shapes and sets a label's text.
void SetLabel(Text* label, const std::string& text);
// A pill button with a label (empty text: no label).
GameObject* MakeButton(GameObject* parent, const std::string& name, const std::string& text, Vec2 size, Vec2 pos,
                       ButtonStyle style = ButtonStyle::Primary, std::function<void()> onClick = nullptr);
// A round button with a drawn pictogram.
GameObject* MakeIconButton(GameObject* parent, const std::string& name, Icon::Kind icon, float diameter, Vec2 pos,
                           ButtonStyle style = ButtonStyle::Secondary, std::function<void()> onClick = nullptr);
// A vertical sky gradient filling the screen.
GameObject* MakeBackground(GameObject* canvas, Color top = palette::kSkyTop, Color bottom = palette::kSkyBottom);

}  // namespace ui
}  // namespace qb
