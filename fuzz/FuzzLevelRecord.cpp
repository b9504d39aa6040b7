// libFuzzer target: the level record reader. Whatever it accepts must be a level the game can lay
// out: a wheel of Arabic letters, answers it can spell, one meaning each.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/LevelSource.h"
#include "game/WordText.h"
#include "ui/CUtils.h"

// The reader alone is fuzzed; loading from the assets folder is not reached.
std::optional<std::string> qb::CUtils::ReadFileContent(const std::string&) { return std::nullopt; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string why;
    auto level = qb::Tavimo::Utils::Parse(text, &why);
    if (!level) return 0;
    const auto answers = level->AnswerList();
    if (answers.empty() || answers.size() != level->mean.size() || level->LetterCount() < 2) __builtin_trap();
    for (const auto& a : answers)
        if (qb::WordText::Length(a) < 2 || qb::WordText::Length(a) > level->LetterCount()) __builtin_trap();
    return 0;
}
