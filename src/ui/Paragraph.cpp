/*
 * Wraps text while it is still in reading order and shapes each finished line separately. Lines
 * does the work, Put writes the result when it differs from the label's text, and Set first turns
 * off the label's own fitting.
 */
#include "ui/Paragraph.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/PluginExtension.h"

namespace qb {

std::string Paragraph::Lines(const Text& label, std::string_view text) {
    const float width = label.gameObject()->transform.size().x;
    // The shaped form is measured because that is what gets drawn; the line itself stays unshaped
    // until emit.
    auto fits = [&](const std::string& line) {
        return Text::Measure(PluginExtension::ConvertArabicNumerals(line), label.font, label.fontSize) <= width;
    };
    std::string out;
    auto emit = [&](const std::string& line) {
        if (!out.empty()) out += '\n';
        out += PluginExtension::ConvertArabicNumerals(line);
    };
    size_t start = 0;
    // The test includes the end position, so text ending in a line break still yields its last,
    // empty paragraph.
    while (start <= text.size()) {
        const size_t nl = text.find('\n', start);
        const std::string_view paragraph =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        std::string line;
        size_t pos = 0;
        while (pos < paragraph.size()) {
            size_t space = paragraph.find(' ', pos);
            if (space == std::string_view::npos) space = paragraph.size();
            const std::string word(paragraph.substr(pos, space - pos));
            pos = space + 1;
            // Several spaces in a row therefore count as one.
            if (word.empty()) continue;
            const std::string candidate = line.empty() ? word : (line + ' ').append(word);
            // A word too wide for the label is never split but gets a line to itself.
            if (!line.empty() && !fits(candidate)) {
                emit(line);
                line = word;
            } else {
                line = candidate;
            }
        }
        emit(line);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return out;
}

void Paragraph::Put(Text* label, std::string_view text) {
    if (!label) return;
    std::string out = Lines(*label, text);
    if (label->text() != out) label->SetText(out);
}

void Paragraph::Set(Text* label, std::string_view text) {
    if (!label) return;
    // The lines are already in display order, so another wrap by the label would put the wrong end
    // of a sentence first.
    label->wrap = false;
    label->bestFit = false;
    Put(label, text);
}

}  // namespace qb
