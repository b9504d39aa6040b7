/*
 * Configures a list layout through chained calls. The simple setters only store a value, so a
 * change to type, size or snapping shows after the next Build, UpdateList or DisappearItems.
 */
#pragma once
#include <vector>

#include "platform/core/Handle.h"

namespace qb {

class Component;
class GameObject;

// Lays out a row or column of items in their container and closes the gaps when items go.
class ListView {
public:
    enum class Type { Verticle = 0, Horizontal = 1 };
    Type listType = Type::Verticle;
    Handle<GameObject> root;
    // Positions in this vector are the indexes that DisappearItems takes.
    std::vector<Handle<GameObject>> items;
    // Distance from one slot to the next along the list; the items themselves are not resized.
    float itemSize = 100;
    // Runs the timer for delayed hiding; may be null.
    Component* behaviour = nullptr;
    bool isSnapScroll = false;

    explicit ListView(Component* runner = nullptr) : behaviour(runner) {}

    ListView& SetType(Type type) {
        listType = type;
        return *this;
    }
    ListView& SetSnapScroll(bool isSnap) {
        isSnapScroll = isSnap;
        return *this;
    }
    ListView& SetRoot(GameObject* container);
    ListView& SetItemSize(float size) {
        itemSize = size;
        return *this;
    }
    ListView& Build() { return UpdateList(); }
    ListView& UpdateList();
    std::vector<GameObject*> GetActiveItems() const;
    int GetActiveItemsCount() const { return static_cast<int>(GetActiveItems().size()); }
    ListView& DisappearItems(const std::vector<int>& indexes);
    ListView& DisappearItemsAfterTime(float delay, std::vector<int> indexes);
};

}  // namespace qb
