/*
 * Gathers a container's children and places the active ones one after another, sizing the
 * container to hold them. SetRoot comes before UpdateList, which does nothing without a container.
 * Hiding items runs the layout again, and that closes the gaps.
 */
#include "ui/ListView.h"

#include "platform/core/GameObject.h"
#include "ui/Timer.h"

namespace qb {

ListView& ListView::SetRoot(GameObject* container) {
    root = container;
    if (container)
        for (auto& child : container->children()) items.emplace_back(child.get());
    return *this;
}

std::vector<GameObject*> ListView::GetActiveItems() const {
    std::vector<GameObject*> out;
    for (auto& h : items)
        if (GameObject* g = h.get(); g && g->activeSelf()) out.push_back(g);
    return out;
}

ListView& ListView::UpdateList() {
    GameObject* container = root.get();
    if (!container) return *this;
    std::vector<GameObject*> active = GetActiveItems();
    float n = static_cast<float>(active.size());
    // Snap scrolling adds one itemSize, split between both ends. A horizontal list with itemSize
    // 100 and three active items 80 wide becomes 400 wide, with x at 90, 190 and 290.
    float pad = isSnapScroll ? itemSize : 0;
    Transform& rt = container->transform;
    Vec2 size = rt.size();
    if (listType == Type::Horizontal)
        rt.SetSize({pad + itemSize * n, size.y});
    else
        rt.SetSize({size.x, pad + itemSize * n});
    for (size_t k = 0; k < active.size(); ++k) {
        Transform& t = active[k]->transform;
        Vec2 own = t.size();
        float fk = static_cast<float>(k);
        if (listType == Type::Horizontal)
            t.anchoredPosition.x = pad / 2 + itemSize * fk + own.x / 2;
        else
            t.anchoredPosition.y = -(own.y / 2) - itemSize * fk - pad / 2;
    }
    return *this;
}

// The indexes count through items, hidden ones included, so they don't shift as others disappear;
// those out of range are skipped.
ListView& ListView::DisappearItems(const std::vector<int>& indexes) {
    for (int i : indexes)
        if (i >= 0 && static_cast<size_t>(i) < items.size())
            if (GameObject* g = items[static_cast<size_t>(i)].get()) g->SetActive(false);
    return UpdateList();
}

ListView& ListView::DisappearItemsAfterTime(float delay, std::vector<int> indexes) {
    // Without a component to run the timer, the delay is ignored and the items go at once.
    if (!behaviour) return DisappearItems(indexes);
    // The callback keeps a plain pointer to this list, so the list must outlive the delay.
    Timer::Schedule(behaviour, delay, [this, indexes = std::move(indexes)] { DisappearItems(indexes); });
    return *this;
}

}  // namespace qb
