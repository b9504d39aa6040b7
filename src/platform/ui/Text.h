#pragma once
#include <string>
#include <vector>

#include "platform/render/Graphic.h"

namespace qb {

class TextRenderer;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A text label. It draws its text left to right exactly as given, so right-to-left text must
// arrive shaped and in visual order. With wrapping on, lines break at spaces to fit the rect's
// width; the laid-out lines and where each starts can be read back. Layout is cached until the
// text, size or width change, and line pictures are cached by the text renderer.
class Text : public Graphic {
public:
    std::string font = "NotoNaskhArabic-Regular";
    float fontSize = 48;  // reference units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    // Every label's size is multiplied by this (the player's text size); a label that would then
    // overflow its rect shrinks back towards its own size.
    static inline float textScale = 1.0f;
    bool wrap = false;  // horizontal wrapping inside the rect
    float lineSpacing = 1.0f;
    bool bestFit = false;  // shrink (down to minSize) until it fits the rect
    float minSize = 20;
    Color outlineColor{0, 0, 0, 0};  // drawn as a soft shadow behind the letters when alpha > 0
    Vec2 outlineOffset{0, -3};

    const std::string& text() const { return text_; }
    void SetText(std::string t);

    struct Line {
        int startChar;     // index of the line's first character (code point) in text()
        std::string text;  // the line's characters without the breaking space
        float width;       // reference units
    };
    // Lines as laid out in the current rect (one line when wrapping is off).
    const std::vector<Line>& Lines();
    std::vector<int> LineStarts();
    // Width of the text on one line, at the current font size, in reference units.
    float preferredWidth();
    float preferredHeight();
    // Font size after best fit.
    float EffectiveFontSize();

    void Draw(DrawContext& ctx) override;
    bool StaticContent() const override { return true; }
    void HashState(std::uint64_t& h) const override;

    // How wide a string is at a size (reference units), through the shared text renderer or an
    // estimate when nothing draws.
    static float Measure(const std::string& utf8, const std::string& font, float size);
    static float LineHeightFor(const std::string& font, float size);

private:
    void Relayout();
    std::vector<Line> LayoutAt(float size, float width) const;
    std::string text_;
    std::vector<Line> lines_;
    // What the cached layout was made for.
    std::string laidText_, laidFont_;
    float laidSize_ = -1, laidWidth_ = -1, laidHeight_ = -1, laidLineSpacing_ = -1, laidMinSize_ = -1, laidScale_ = -1,
          effectiveSize_ = 0;
    bool laidWrap_ = false, laidBestFit_ = false;
};

}  // namespace qb
