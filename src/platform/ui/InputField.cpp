/*
 * Holds the raw text and pushes it to the label and placeholder through Refresh. Append and
 * Backspace go through SetText, which skips equal values and updates the labels before it notifies
 * listeners.
 */
#include "platform/ui/InputField.h"

#include "platform/Utf8.h"
#include "platform/ui/Text.h"

namespace qb {

void InputField::SetTextWithoutNotify(std::string value) {
    text_ = std::move(value);
    Refresh();
}

void InputField::SetText(std::string value) {
    if (value == text_) return;
    SetTextWithoutNotify(std::move(value));
    onValueChanged.Emit(text_);
}

void InputField::Append(const std::string& utf8) {
    // An addition that would pass the limit is refused whole: with limit 5 and 4 present, adding 2
    // changes nothing.
    if (characterLimit > 0 && Utf8Length(text_) + Utf8Length(utf8) > characterLimit) return;
    SetText(text_ + utf8);
}

void InputField::Backspace() {
    if (text_.empty()) return;
    std::string t = text_;
    // Steps back over UTF-8 continuation bytes (10xxxxxx), so a two-byte letter such as é goes in
    // one piece.
    size_t i = t.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) --i;
    t.erase(i);
    SetText(std::move(t));
}

void InputField::Refresh() {
    if (Text* label = textComponent.get()) label->SetText(displayText ? displayText(text_) : text_);
    if (Text* hint = placeholder.get()) hint->SetEnabled(text_.empty());
}

}  // namespace qb
