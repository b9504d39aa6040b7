/*
 * Links the stored accessibility preferences to the global switches that drawing, text and motion
 * read. Apply copies all the stored choices into those switches, and each setter then updates both
 * the preference and its switch, so a change needs no further Apply.
 */
#include "ui/AccessibilityOptions.h"

#include <algorithm>

#include "platform/Motion.h"
#include "platform/render/Graphic.h"
#include "platform/ui/Text.h"
#include "progress/CPlayerPrefs.h"

namespace qb {

void AccessibilityOptions::Apply() {
    Graphic::highContrast = HighContrast();
    Text::textScale = TextScaleFor(TextSize());
    Motion::reduced = ReducedMotion();
}

bool AccessibilityOptions::HighContrast() { return CPlayerPrefs::GetBool(kHighContrastKey, false); }

void AccessibilityOptions::SetHighContrast(bool on) {
    CPlayerPrefs::SetBool(kHighContrastKey, on);
    Graphic::highContrast = on;
}

// A stored number outside the known sizes is pulled to the nearest one, so 7 reads as 2; a missing
// one reads as 0.
int AccessibilityOptions::TextSize() { return std::clamp(CPlayerPrefs::GetInt(kTextSizeKey, 0), 0, kTextSizes - 1); }

void AccessibilityOptions::SetTextSize(int size) {
    size = std::clamp(size, 0, kTextSizes - 1);
    CPlayerPrefs::SetInt(kTextSizeKey, size);
    Text::textScale = TextScaleFor(size);
}

float AccessibilityOptions::TextScaleFor(int size) {
    static constexpr float kScales[kTextSizes] = {1.0f, 1.25f, 1.5f};
    // Clamped here as well, since callers may pass any number and it indexes the table.
    return kScales[std::clamp(size, 0, kTextSizes - 1)];
}

std::string AccessibilityOptions::TextSizeName(int size) {
    static const char* kNames[kTextSizes] = {"حجم الخط: عادي", "حجم الخط: كبير", "حجم الخط: أكبر"};
    return kNames[std::clamp(size, 0, kTextSizes - 1)];
}

bool AccessibilityOptions::ReducedMotion() { return CPlayerPrefs::GetBool(kReducedMotionKey, false); }

void AccessibilityOptions::SetReducedMotion(bool on) {
    CPlayerPrefs::SetBool(kReducedMotionKey, on);
    Motion::reduced = on;
}

}  // namespace qb
