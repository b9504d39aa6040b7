/*
 * Fills one sub-world entry with its name, its progress count and a progress bar, and opens the
 * sub-world on a tap. Start takes both indices from the object's place in the hierarchy, so the
 * order of siblings decides which levels the item stands for; the counts come from the level
 * source and the stored progress. OnClick reuses the indices, so it relies on Start having run.
 */
#include "navigation/WorldItem.h"

#include <algorithm>
#include <stdexcept>

#include "game/LevelSource.h"
#include "platform/Log.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"
#include "progress/GameState.h"
#include "progress/Prefs.h"
#include "ui/CExtension.h"
#include "ui/CUtils.h"
#include "ui/PluginExtension.h"

namespace qb {

int WorldItem::LevelCount(int world, int subWorld) {
    try {
        return Tavimo::Utils::GetNumLevels(world, subWorld);
    } catch (const std::out_of_range&) {
        Log::Error("No sub-world " + std::to_string(subWorld) + " in world " + std::to_string(world));
        return 0;
    }
}

int WorldItem::UnlockedCount(int w, int s) {
    const int total = LevelCount(w, s);
    const int uw = Prefs::unlockedWorld(), us = Prefs::unlockedSubWorld();
    if (w < uw || (w == uw && s < us)) return total;
    // unlockedLevel is 0-based: a value of 4 means 5 levels are unlocked, cut to total if the
    // sub-world has fewer.
    if (w == uw && s == us) return std::clamp(Prefs::unlockedLevel() + 1, 0, total);
    return 0;
}

std::string WorldItem::ProgressText(int unlockedLevels, int totalLevels) {
    // Display order, so that it reads from the right like every other count: unlocked, "/", total.
    return PluginExtension::ConvertArabicNumerals(std::to_string(totalLevels)) + "/" +
           PluginExtension::ConvertArabicNumerals(std::to_string(unlockedLevels));
}

void WorldItem::Start() {
    subWorld = gameObject()->GetSiblingIndex();
    GameObject* page = gameObject()->parent();
    world = page ? page->GetSiblingIndex() : 0;
    total = LevelCount(world, subWorld);
    unlocked = UnlockedCount(world, subWorld);
    if (Text* t = progressText.get()) t->SetText(ProgressText(unlocked, total));
    if (Text* t = nameText.get(); t && !subWorldName.empty()) CExtension::SetText(t, subWorldName);
    if (GameObject* fill = progressFill.get()) {
        float share = total > 0 ? static_cast<float>(unlocked) / static_cast<float>(total) : 0;
        // From the right (the screen reads right to left); never thinner than it is tall, so a
        // little progress still shows as a round pill.
        Transform& t = fill->transform;
        GameObject* track = fill->parent();
        Vec2 room = track ? track->transform.size() : Vec2{0, 0};
        t.isRect = true;
        t.anchorMin = {1 - share, 0};
        t.anchorMax = {1, 1};
        t.pivot = {1, 0.5f};
        t.anchoredPosition = {0, 0};
        // The anchors give the fill share * room.x of width and sizeDelta adds what's missing up
        // to the height: in a 300 by 20 track, a share of 0.02 gives 6 and 14 is added.
        t.sizeDelta = {std::max(0.0f, room.y - share * room.x), 0};
        // Needed because the minimum width would otherwise show a pill at zero.
        fill->SetActive(share > 0);
    }
}

void WorldItem::OnClick() {
    GameState::currentWorld = world;
    GameState::currentSubWorld = subWorld;
    GameState::currentSubWorldName = subWorldName;
    if (onOpen)
        onOpen(world, subWorld);
    else
        CUtils::LoadScene(Engine::Get().scenes().BuildIndexOf("Main"), false);
}

}  // namespace qb
