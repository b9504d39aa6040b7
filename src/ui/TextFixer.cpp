/*
 * Rebuilds a text so that each paragraph's wrapped lines appear in reverse order while the
 * paragraphs keep theirs. OnEnable picks the text, Run lends the label to Assemble as a measuring
 * tool, and Assemble cuts each paragraph at the line starts it gets back. The result gathers in
 * TextHolder, which Run then shows.
 */
#include "ui/TextFixer.h"

#include <algorithm>
#include <string_view>

#include "platform/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"
#include "ui/CExtension.h"
#include "ui/PluginExtension.h"

namespace qb {

namespace {

// Splitting a,,b at commas gives a, an empty piece and b; an empty string gives one empty piece.
std::vector<std::string> SplitKeepEmpty(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t pos = 0;
    while (true) {
        const size_t next = s.find(sep, pos);
        if (next == std::string::npos) {
            out.push_back(s.substr(pos));
            return out;
        }
        out.push_back(s.substr(pos, next - pos));
        pos = next + 1;
    }
}

std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
    if (from.empty()) return s;
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // is not replaced again.
    for (size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
        s.replace(p, from.size(), to);
    return s;
}

// Byte offset of each code point in a UTF-8 string, plus the end.
std::vector<size_t> CodePointOffsets(const std::string& s) {
    std::vector<size_t> offsets;
    // Bytes of the form 10xxxxxx continue a character and are skipped: a two-byte letter followed
    // by a space gives 0, 2 and 3.
    for (size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) offsets.push_back(i);
    offsets.push_back(s.size());
    return offsets;
}

}  // namespace

void TextFixer::OnEnable() {
    const bool wordStack = Engine::Exists() && Engine::Get().scenes().activeScene() &&
                           Engine::Get().scenes().activeScene()->name() == kWordStackScene;
    // In the word-stack scene EnterText is left as the caller set it.
    if (!wordStack) EnterText = selectedWordMeaning ? selectedWordMeaning() : std::string();
    StartFix();
}

void TextFixer::StartFix() { StartRoutine(Run()); }

std::string TextFixer::Assemble(const std::function<std::vector<int>(const std::string&)>& lineStarts) {
    TextHolder.clear();
    Holder = SplitKeepEmpty(EnterText, '\n');
    for (const std::string& paragraph : Holder) {
        const std::string shaped = PluginExtension::ConvertArabicNumerals(ReplaceAll(paragraph, y, y_temp));
        const std::vector<int> starts = lineStarts(shaped);
        const std::vector<size_t> offsets = CodePointOffsets(shaped);
        // The closing offset is not a character, hence the minus one.
        length = static_cast<int>(offsets.size()) - 1;
        FixedText.fill(std::string());
        // Meanings are short; a paragraph the label breaks into more lines than the
        // slots hold keeps its extra lines rather than losing them.
        std::vector<std::string> extra;
        if (starts.size() > FixedText.size())
            Log::Warning("TextFixer: a paragraph takes " + std::to_string(starts.size()) + " lines");
        for (size_t k = 0; k < starts.size(); ++k) {
            startIndex = std::clamp(starts[k], 0, length);
            // Clamping to startIndex keeps the length from going negative if the starts are out of
            // order. Starts 0, 4 and 9 in 12 code points cut 0-4, 4-9 and 9-12.
            endIndex = k + 1 < starts.size() ? std::clamp(starts[k + 1], startIndex, length) : length;
            std::string line =
                shaped.substr(offsets[static_cast<size_t>(startIndex)],
                              offsets[static_cast<size_t>(endIndex)] - offsets[static_cast<size_t>(startIndex)]);
            if (k < FixedText.size())
                FixedText[k] = std::move(line);
            else
                extra.push_back(std::move(line));
        }
        // Last laid-out line first: it holds the start of the sentence.
        for (auto it = extra.rbegin(); it != extra.rend(); ++it)
            if (!it->empty() && *it != "\n") TextHolder += *it + "\n";
        // Unused slots are empty and skipped; a blank paragraph leaves no line either.
        for (j = kMaxLines - 1; j >= 0; --j) {
            const std::string& line = FixedText[static_cast<size_t>(j)];
            if (!line.empty() && line != "\n") TextHolder += line + "\n";
        }
    }
    return TextHolder;
}

Routine TextFixer::Run() {
    Text* label = myText ? myText.get() : gameObject()->GetComponent<Text>();
    myText = label;
    if (!label) co_return;
    Assemble([label](const std::string& shaped) {
        // The label does the wrapping at its own width, and the starts must be read before its
        // text is cleared.
        label->SetText(shaped);
        std::vector<int> starts = label->LineStarts();
        label->SetText("");
        return starts;
    });
    CExtension::SetText(label, TextHolder);
    co_await EndOfFrame();
}

}  // namespace qb
