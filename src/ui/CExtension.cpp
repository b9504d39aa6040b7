/*
 * Writes converted text into labels and skips the write when the label already shows it.
 * Conversions are kept in one static memo shared by the callers, so a value repeated every frame
 * costs a lookup.
 */
#include "ui/CExtension.h"

#include <cstdio>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/PluginExtension.h"

namespace qb {

namespace {

constexpr size_t kMemoLimit = 512;

std::unordered_map<std::string, std::string>& Memo() {
    static std::unordered_map<std::string, std::string> memo;
    return memo;
}

}  // namespace

// The returned reference points into the memo. Use or copy it before the next call, which may
// clear the memo.
const std::string& CExtension::Converted(std::string_view value) {
    auto& memo = Memo();
    std::string key(value);
    if (auto it = memo.find(key); it != memo.end()) return it->second;
    // A full memo is emptied as a whole, so the 513th distinct value starts it again with one
    // entry.
    if (memo.size() >= kMemoLimit) memo.clear();
    return memo.emplace(std::move(key), PluginExtension::ConvertArabicNumerals(value)).first->second;
}

void CExtension::SetText(GameObject* obj, std::string_view value) {
    if (!obj) return;
    if (Text* label = obj->GetComponent<Text>()) SetText(label, value);
}

void CExtension::SetText(Text* objText, std::string_view value) {
    if (!objText) return;
    const std::string& shaped = Converted(value);
    if (objText->text() != shaped) objText->SetText(shaped);
}

std::string CExtension::FormatTime(int time) {
    if (time < 0) time = 0;
    // 3725 seconds is 62 minutes and 5 seconds, shown as "02:05".
    const int minutes = (time / 60) % 60;
    const int seconds = time % 60;
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, seconds);
    return buf;
}

void CExtension::SetTimeText(Text* text, std::string_view preFix, int time) {
    if (!text) return;
    std::string value(preFix);
    // Only the time is converted here; the prefix is shown as given.
    value += Converted(FormatTime(time));
    if (text->text() != value) text->SetText(std::move(value));
}

}  // namespace qb
