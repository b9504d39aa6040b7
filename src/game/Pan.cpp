#include "game/Pan.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "scenes/UiKit.h"

namespace qb {

namespace {
std::vector<std::string> Letters(const std::string& utf8) {
    std::vector<std::string> out;
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = utf8[i];
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        out.push_back(utf8.substr(i, n));
        i += n;
    }
    return out;
}
}  // namespace

void Pan::Load(const GameLevel& level) {
    for (auto& l : letters)
        if (l) Engine::Get().Destroy(l.get());
    letters.clear();
    auto chars = Letters(level.TrimmedWord());
    int n = static_cast<int>(chars.size());
    float size = n <= 4 ? tileSize : tileSize * (n <= 5 ? 0.92f : 0.82f);
    for (int i = 0; i < n; ++i) {
        // First letter at the top, then clockwise.
        float a = 3.14159265f / 2 - i * 2 * 3.14159265f / n;
        Vec2 pos{radius * std::cos(a), radius * std::sin(a)};
        GameObject* tile = ui::MakeRect(gameObject(), "Letter_" + std::to_string(i), {size, size}, pos);
        auto* img = tile->AddComponent<Image>();
        img->shape = Image::Shape::Circle;
        img->color = ui::palette::kWhite;
        img->gradientBottom = Color{255, 236, 214, 255};
        img->shadowBlur = 10;
        img->shadowOffset = {0, -6};
        img->shadowColor = {80, 40, 20, 70};
        GameObject* label = ui::MakeFill(tile, "Text");
        Text* t = ui::AddLabel(label, chars[i], size * 0.55f, ui::palette::kInk);
        t->bestFit = false;
        letters.emplace_back(tile);
    }
}

}  // namespace qb
