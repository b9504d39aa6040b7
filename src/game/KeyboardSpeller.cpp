/*
 * Turns the text and keys of a frame into calls on LineDrawer. Update() splits the text into
 * letters, PickSlot() finds a free wheel tile for each with the help of Candidates(), and the
 * chosen slots go to the drawer, which holds the word being spelled. Nothing is kept here between
 * frames.
 */
#include "game/KeyboardSpeller.h"

#include <algorithm>
#include <map>

#include "game/LineDrawer.h"
#include "game/Pan.h"
#include "game/TextPreview.h"
#include "game/WordText.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "ui/dialogs/DialogController.h"

namespace qb {

namespace {

// Latin keys for players without an Arabic layout. Lower case gives the common letter first and
// the look-alikes after it, so "a" finds an alef with or without hamza; upper case gives the
// emphatic letters.
const std::map<char, std::vector<std::string>>& Latin() {
    // The order inside an entry matters: PickSlot() tries the letters from left to right.
    static const std::map<char, std::vector<std::string>> table = {
        {'a', {"ا", "أ", "إ", "آ", "ى"}},
        {'A', {"أ", "إ", "آ", "ا"}},
        {'b', {"ب"}},
        {'t', {"ت", "ط", "ة"}},
        {'T', {"ط"}},
        {'v', {"ث"}},
        {'j', {"ج"}},
        {'H', {"ح"}},
        {'x', {"خ"}},
        {'d', {"د", "ض", "ذ"}},
        {'D', {"ض"}},
        {'r', {"ر"}},
        {'z', {"ز", "ظ", "ذ"}},
        {'Z', {"ظ"}},
        {'s', {"س", "ص"}},
        {'S', {"ص"}},
        {'c', {"ش"}},
        {'e', {"ع"}},
        {'g', {"غ"}},
        {'f', {"ف"}},
        {'q', {"ق"}},
        {'k', {"ك"}},
        {'l', {"ل"}},
        {'m', {"م"}},
        {'n', {"ن"}},
        {'h', {"ه", "ح", "ة"}},
        {'w', {"و", "ؤ"}},
        {'y', {"ي", "ى", "ئ"}},
        {'Y', {"ى"}},
        {'p', {"ة"}},
        {'\'', {"ء", "أ", "ئ", "ؤ", "إ"}},
    };
    return table;
}

bool IsArabicLetter(std::string_view ch) {
    // U+0621..U+064A: the Arabic letters (two bytes, D8 A1 .. D9 8A).
    if (ch.size() != 2) return false;
    const auto a = static_cast<unsigned char>(ch[0]), b = static_cast<unsigned char>(ch[1]);
    // Joins the payload bits of the two bytes: alef, D8 A7, gives 0x600 + 0x27 = 0x627, inside the
    // range.
    const unsigned cp = ((a & 0x1Fu) << 6) | (b & 0x3Fu);
    return (a & 0xE0u) == 0xC0u && cp >= 0x621 && cp <= 0x64A;
}

}  // namespace

std::vector<std::string> KeyboardSpeller::Candidates(std::string_view typed) {
    // This letter lies outside the range tested below, so without this line the key would find
    // nothing.
    if (typed == "ی") return {"ي"};  // the Persian yeh of some layouts
    if (IsArabicLetter(typed)) return {std::string(typed)};
    if (typed.size() == 1)
        if (auto it = Latin().find(typed[0]); it != Latin().end()) return it->second;
    // Reached only by capitals with no entry of their own: 'B' becomes 'b', while 'T' has already
    // returned its single letter.
    if (typed.size() == 1 && typed[0] >= 'A' && typed[0] <= 'Z')  // caps lock: the lower-case key
        if (auto it = Latin().find(static_cast<char>(typed[0] - 'A' + 'a')); it != Latin().end()) return it->second;
    return {};
}

int KeyboardSpeller::PickSlot(std::string_view typed, const std::vector<std::string>& slotLetters,
                              const std::vector<int>& used) {
    // Candidates are the outer loop, so a better letter beats an earlier slot: for "t" with ط in
    // slot 0 and ت in slot 1, the result is 1. A used slot is passed over, which lets a repeated
    // letter take its second tile.
    for (const std::string& want : Candidates(typed)) {
        for (size_t s = 0; s < slotLetters.size(); ++s) {
            const int slot = static_cast<int>(s);
            if (slotLetters[s] == want && std::find(used.begin(), used.end(), slot) == used.end()) return slot;
        }
    }
    return -1;
}

void KeyboardSpeller::Update() {
    Engine& e = Engine::Get();
    const Input& in = e.input();
    const std::string& typed = in.textThisFrame();
    const bool back = in.GetKeyDown(Key::Backspace), enter = in.GetKeyDown(Key::Enter);
    if (typed.empty() && !back && !enter) return;
    if (DialogController* dc = DialogController::instance.get(); dc && dc->IsDialogShowing()) return;
    LineDrawer* drawer = LineDrawer::instance.get();
    Pan* pan = Pan::instance.get();
    // A drag in progress owns the selection; keys pressed meanwhile are ignored.
    if (!drawer || !pan || drawer->isDragging) return;

    for (const std::string& ch : WordText::Letters(typed)) {
        if (ch == " ") continue;
        // The spelled list is read again for each letter, because AddSpelled() may have changed it
        // earlier in this loop.
        const int slot = PickSlot(ch, pan->slotLetters(), drawer->spelled);
        if (slot < 0) {
            if (TextPreview* tp = TextPreview::instance.get()) tp->Shake();
            // A refused letter does not stop the ones typed after it.
            continue;
        }
        drawer->AddSpelled(slot);
    }
    // Letters go first, then Backspace, then Enter, so a letter typed in the same frame as Enter
    // is part of the checked word.
    if (back) drawer->RemoveLastSpelled();
    if (enter) drawer->CheckSpelled();
}

}  // namespace qb
