#pragma once
#include <string>

namespace qb {

// The player's accessibility choices, kept in the preferences and applied at once: high contrast,
// the text size (normal, large, larger) and reduced motion.
class AccessibilityOptions {
public:
    static constexpr const char* kHighContrastKey = "a11y_high_contrast";
    static constexpr const char* kTextSizeKey = "a11y_text_size";
    static constexpr const char* kReducedMotionKey = "a11y_reduced_motion";
    static constexpr int kTextSizes = 3;

    // Reads the stored choices and sets the drawing and motion switches (at start).
    static void Apply();

    static bool HighContrast();
    static void SetHighContrast(bool on);
    static int TextSize();  // 0 normal, 1 large, 2 larger
    static void SetTextSize(int size);
    static float TextScaleFor(int size);  // 1, 1.25, 1.5
    static std::string TextSizeName(int size);
    static bool ReducedMotion();
    static void SetReducedMotion(bool on);
};

}  // namespace qb
