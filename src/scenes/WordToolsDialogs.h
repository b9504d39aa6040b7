#pragma once
#include "platform/core/Engine.h"
#include "ui/dialogs/DialogType.h"

namespace qb {

// The windows about the words themselves: the words notebook and reporting a word.
class WordToolsDialogs {
public:
    // Registers these templates with the dialog catalogue (once, before any scene is built).
    static void Register();
    static Prefab Template(DialogType type);
};

}  // namespace qb
