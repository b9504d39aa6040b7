#pragma once
#include <string>
#include <string_view>

namespace qb {

class Text;

// Lays out right-to-left paragraphs on a label: breaks each into lines in reading order (so the
// first line holds the start of the sentence), shapes each line and stacks them. A line break in
// the text starts a new paragraph.
class Paragraph {
public:
    // The shaped lines that fit the label's width, joined by line breaks.
    static std::string Lines(const Text& label, std::string_view logicalText);
    // Sets those lines on the label; its own wrapping and best fit stay as they are.
    static void Put(Text* label, std::string_view logicalText);
    // Sets those lines on the label, which then neither wraps nor shrinks them itself.
    static void Set(Text* label, std::string_view logicalText);
};

}  // namespace qb
