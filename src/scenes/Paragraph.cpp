/*
 * Splits the text at spaces in logical order, fills lines greedily and converts each finished line
 * on its own. The label gets ready lines joined by newlines, so its own wrapping and fitting are
 * switched off.
 */
#include "scenes/Paragraph.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/PluginExtension.h"

namespace qb {

void Paragraph::Set(Text* label, const std::string& logical, float width) {
    if (!label) return;
    if (width <= 0) width = label->gameObject()->transform.size().x;
    std::vector<std::string> words;
    size_t pos = 0;
    while (pos <= logical.size()) {
        size_t sp = logical.find(' ', pos);
        std::string w = logical.substr(pos, sp == std::string::npos ? std::string::npos : sp - pos);
        // Repeated spaces yield empty pieces, which are dropped here.
        if (!w.empty()) words.push_back(w);
        if (sp == std::string::npos) break;
        pos = sp + 1;
    }
    std::string out, line;
    auto flush = [&] {
        if (line.empty()) return;
        if (!out.empty()) out += "\n";
        out += PluginExtension::ConvertArabicNumerals(line);
        line.clear();
    };
    for (const std::string& w : words) {
        std::string candidate = line.empty() ? w : line + " " + w;
        // Measures the converted form, as that is what gets drawn. An empty line takes any word,
        // so a word wider than the label stands alone on its line.
        if (!line.empty() && Text::Measure(PluginExtension::ConvertArabicNumerals(candidate), label->font, label->fontSize) > width)
            flush(), line = w;
        else
            line = candidate;
    }
    flush();
    label->wrap = false;
    label->bestFit = false;
    label->SetText(out);
}

}  // namespace qb
