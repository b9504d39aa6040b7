#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb::wordstack {

// The word being selected, shown above the board.
class SelectedWordHandler : public Component {
public:
    Handle<GameObject> pill;
    Handle<GameObject> label;
    void SetSelectedLetters(const std::string& word);
    void FadeOut();
    void StartShake();
};

}  // namespace qb::wordstack
