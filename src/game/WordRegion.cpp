#include "game/WordRegion.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "scenes/UiKit.h"

namespace qb {

namespace {
int CodePoints(const std::string& s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

void WordRegion::Load(const GameLevel& level) {
    for (auto& r : rows)
        if (r) Engine::Get().Destroy(r.get());
    rows.clear();
    auto answers = level.AnswerList();
    Vec2 box = transform().size();
    int n = static_cast<int>(answers.size());
    int maxLen = 1;
    for (auto& a : answers) maxLen = std::max(maxLen, CodePoints(a));
    float rowH = std::min(130.f, box.y / std::max(1, n));
    float cell = std::min(rowH * 0.9f, box.x / (maxLen + 1));
    for (int i = 0; i < n; ++i) {
        int len = CodePoints(answers[i]);
        float y = box.y / 2 - rowH * (i + 0.5f);
        GameObject* row = ui::MakeRect(gameObject(), "LineWord_" + std::to_string(i), {box.x, rowH}, {0, y});
        for (int c = 0; c < len; ++c) {
            // The first letter sits in the rightmost cell.
            float x = (len - 1) * cell / 2 - c * cell;
            GameObject* g = ui::MakeRect(row, "Cell_" + std::to_string(c), {cell * 0.92f, cell * 0.92f}, {x, 0});
            auto* img = g->AddComponent<Image>();
            img->shape = Image::Shape::RoundedRect;
            img->cornerRadius = cell * 0.18f;
            img->color = {255, 255, 255, 150};
            img->outlineWidth = 3;
            img->outlineColor = {255, 255, 255, 220};
            img->raycastTarget = false;
        }
        rows.emplace_back(row);
    }
}

}  // namespace qb
