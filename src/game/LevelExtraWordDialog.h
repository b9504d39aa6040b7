#pragma once
#include <string>
#include <unordered_map>

#include "platform/core/Handle.h"
#include "ui/dialogs/Dialog.h"

namespace qb {

class Text;

// Lists the extra words found in the current level: a scrollable list of rows, each with the
// word and, where the game knows it, its meaning. `extraWords` tells when none is found yet.
class LevelExtraWordDialog : public Dialog {
public:
    Handle<Text> extraWords;
    Handle<GameObject> listContent;  // the scrolled rect the rows go in
    int world = 0, subWorld = 0, level = 0;
    std::string extraWordsList;
    const std::string y = "ی";
    const std::string y_temp = "ي";
    static constexpr float kRowHeight = 116;
    static constexpr const char* kNoneYet = "لم تجد كلمات إضافية في هذه المرحلة بعد.";

    void Start() override;
    void CloseClick();

    // The meanings the levels give their answers, by word (read once).
    static const std::unordered_map<std::string, std::string>& KnownMeanings();

private:
    void BuildRows(const std::vector<std::string>& words);
};

}  // namespace qb
