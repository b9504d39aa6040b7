#pragma once
#include <string>

#include "platform/core/Handle.h"
#include "ui/dialogs/Dialog.h"

namespace qb {

class Text;

// Lists the extra words found in the current level.
class LevelExtraWordDialog : public Dialog {
public:
    Handle<Text> extraWords;
    int world = 0, subWorld = 0, level = 0;
    std::string extraWordsList;
    const std::string y = "ی";
    const std::string y_temp = "ي";

    void Start() override;
    void CloseClick();
};

}  // namespace qb
