#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace qb {

// Spelling on a keyboard: typed letters pick wheel tiles (Arabic letters as they are, Latin
// letters through a transliteration), Backspace takes the last one back and Enter checks the
// word, through the same path as a drag. A letter the wheel has no free tile for is refused with
// a shake.
class KeyboardSpeller : public Component {
public:
    void Update() override;

    // The wheel letters a typed character may stand for, best first: the character itself for an
    // Arabic letter, the transliteration's letters for a Latin one, nothing for anything else.
    static std::vector<std::string> Candidates(std::string_view typed);
    // The first free slot (not in `used`) whose letter is one of the candidates of `typed`, or -1.
    static int PickSlot(std::string_view typed, const std::vector<std::string>& slotLetters,
                        const std::vector<int>& used);
};

}  // namespace qb
