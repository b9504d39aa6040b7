#pragma once
#include <string>

namespace qb {

class Text;

// Lays out a right-to-left paragraph on a label: breaks it into lines in reading order (so the
// first line holds the start of the sentence), shapes each line and stacks them.
class Paragraph {
public:
    // `width` in reference units; 0 takes the label's own width.
    static void Set(Text* label, const std::string& logicalText, float width = 0);
};

}  // namespace qb
