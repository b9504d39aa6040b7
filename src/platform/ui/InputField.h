#pragma once
#include <functional>
#include <string>

#include "platform/Signal.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

class Text;

// A one-line text entry: holds the typed text, shows it in `textComponent` (through
// `displayText`, e.g. to shape it; the placeholder while empty) and raises `onValueChanged`
// whenever the text changes. Typing arrives through Append/Backspace.
class InputField : public Component {
public:
    Handle<Text> textComponent;
    Handle<Text> placeholder;
    int characterLimit = 0;  // code points; 0 = no limit
    std::function<std::string(const std::string&)> displayText;
    Signal<const std::string&> onValueChanged;

    const std::string& text() const { return text_; }
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    void Append(const std::string& utf8);
    void Backspace();

    void Awake() override { Refresh(); }

private:
    void Refresh();
    std::string text_;
};

}  // namespace qb
