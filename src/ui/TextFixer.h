#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace qb {

class Text;

// Shows a multi-line right-to-left text on a wrapping label. The label breaks a
// display-ordered line from its left end, which holds the end of the sentence,
// so the fixer lets the label break each paragraph, then stacks the label's
// lines bottom-up and shows the result.
class TextFixer : public Component {
public:
    static constexpr const char* kWordStackScene = "Tessermark";
    static constexpr int kMaxLines = 30;

    // Where the meaning of the word selected on the game screen comes from (the
    // game screen sets it). Unset reads as no text.
    static inline std::function<std::string()> selectedWordMeaning;

    Handle<Text> myText;
    int startIndex = 0;
    int endIndex = 0;
    int length = 0;
    int j = 0;
    std::string EnterText;
    std::array<std::string, kMaxLines> FixedText;
    std::vector<std::string> Holder = std::vector<std::string>(5);
    std::string TextHolder;
    std::string y = "ی";
    std::string y_temp = "ي";

    // Starts a run with EnterText as the caller set it.
    void StartFix();

    void OnEnable() override;

    // The run without a label: `lineStarts` lays the given shaped paragraph out at the
    // label's width and returns the code-point index where each line starts.
    // Returns the text to show (before its final conversion).
    std::string Assemble(const std::function<std::vector<int>(const std::string&)>& lineStarts);

private:
    Routine Run();
};

}  // namespace qb
