/*
 * Breaks text into measured lines, shrinks the size when they do not fit, and draws each line as a
 * texture. Lines, EffectiveFontSize, preferredHeight and Draw rely on Relayout, which works only
 * when an input differs from its stored `laid` copy; preferredWidth measures for itself. A new
 * property that affects the layout has to join both the comparison and the copies in Relayout, and
 * one that affects the look has to join HashState.
 */
#include "platform/ui/Text.h"

#include <cmath>

#include "platform/Utf8.h"
#include "platform/core/Engine.h"
#include "platform/gfx/Painter.h"
#include "platform/gfx/TextRenderer.h"
#include "platform/render/Renderer2D.h"

namespace qb {

namespace {
// The size text is measured at (pixels = reference units); drawing scales from it.
TextRenderer* SharedText() {
    // Without an engine or renderer the result is null, and the two measuring functions fall back
    // to estimates based on the size alone.
    if (!Engine::Exists()) return nullptr;
    Renderer2D* r = Engine::Get().renderer();
    return r ? &r->text() : nullptr;
}

}  // namespace

float Text::Measure(const std::string& utf8, const std::string& font, float size) {
    if (utf8.empty()) return 0;
    if (TextRenderer* tr = SharedText()) {
        // Measured at a whole pixel size and scaled back: size 20.4 is measured at 20, and a width
        // of 100 becomes 102. The minimum of 1 avoids dividing by zero.
        int px = std::max(1, static_cast<int>(std::lround(size)));
        return tr->MeasureWidth(utf8, font, px) * size / px;
    }
    // Estimates half the size per code point: 10 characters at size 20 give 100.
    return Utf8Length(utf8) * size * 0.5f;
}

float Text::LineHeightFor(const std::string& font, float size) {
    if (TextRenderer* tr = SharedText()) {
        int px = std::max(1, static_cast<int>(std::lround(size)));
        return tr->LineHeight(font, px) * size / px;
    }
    return size * 1.4f;
}

void Text::SetText(std::string t) { text_ = std::move(t); }

// Start positions count code points in the whole text, including the spaces and line breaks
// dropped at line ends. At least one line comes back, even for empty text.
std::vector<Text::Line> Text::LayoutAt(float size, float width) const {
    std::vector<Line> out;
    // Explicit line breaks always split; wrapping then breaks at spaces.
    int charIndex = 0;
    size_t pos = 0;
    while (true) {
        size_t nl = text_.find('\n', pos);
        std::string para = text_.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        if (!wrap || width <= 0) {
            out.push_back({charIndex, para, Measure(para, font, size)});
        } else {
            std::string current;
            // `cursor` is where the next word begins, `currentStart` where the line being filled
            // begins.
            int currentStart = charIndex, cursor = charIndex;
            size_t i = 0;
            bool first = true;
            // The equal case lets an empty paragraph, or one ending in a space, produce a last
            // empty word.
            while (i <= para.size()) {
                size_t sp = para.find(' ', i);
                std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
                std::string candidate = first ? word : (current + ' ').append(word);
                // With room for five characters, "aa bb cc" keeps "aa bb" and starts a line with
                // "cc" at position 6. The first word is not tested, so a word wider than the box
                // gets its own line and is not split.
                if (!first && Measure(candidate, font, size) > width) {
                    out.push_back({currentStart, current, Measure(current, font, size)});
                    current = word;
                    currentStart = cursor;
                } else {
                    current = candidate;
                }
                first = false;
                cursor += Utf8Length(word) + 1;
                if (sp == std::string::npos) break;
                i = sp + 1;
            }
            out.push_back({currentStart, current, Measure(current, font, size)});
        }
        // The extra one stands for the line break: in "ab\ncd" the second paragraph starts at 3.
        charIndex += Utf8Length(para) + 1;
        if (nl == std::string::npos) break;
        pos = nl + 1;
    }
    return out;
}

void Text::Relayout() {
    Vec2 box = gameObject() ? gameObject()->transform.size() : Vec2{0, 0};
    if (laidText_ == text_ && laidFont_ == font && laidSize_ == fontSize && laidWidth_ == box.x &&
        laidHeight_ == box.y && laidWrap_ == wrap && laidBestFit_ == bestFit && laidLineSpacing_ == lineSpacing &&
        laidMinSize_ == minSize && laidScale_ == textScale)
        return;
    laidScale_ = textScale;
    laidText_ = text_;
    laidFont_ = font;
    laidSize_ = fontSize;
    laidWidth_ = box.x;
    laidHeight_ = box.y;
    laidWrap_ = wrap;
    laidBestFit_ = bestFit;
    laidLineSpacing_ = lineSpacing;
    laidMinSize_ = minSize;
    float size = fontSize * textScale;
    lines_ = LayoutAt(size, box.x);
    // A label made larger than its own size never overflows for it: it shrinks back, at most to its
    // own size (and to its smallest size when it fits itself anyway).
    if (bestFit || textScale > 1.0f) {
        // The floor for shrinking: a label of size 20 with textScale 1.5 starts at 30 and may go
        // down to 20, or to minSize with bestFit.
        const float smallest = bestFit ? minSize : std::min(fontSize, fontSize * textScale);
        auto fits = [&](const std::vector<Line>& ls, float s) {
            float h = ls.size() * LineHeightFor(font, s) * lineSpacing;
            float w = 0;
            for (auto& l : ls) w = std::max(w, l.width);
            // A box side of zero or less sets no limit, and half a unit of overflow is tolerated.
            return (box.y <= 0 || h <= box.y + 0.5f) && (box.x <= 0 || w <= box.x + 0.5f);
        };
        // Without wrapping the lines are the same at every size, and their widths and height
        // scale with it (each glyph's advance and the line height round to whole pixels, the ends
        // by a few more): a size that cannot fit even with all that rounding in its favour is
        // passed over without loading the font's glyphs at it, and the size chosen is the one
        // measuring every size would pick.
        auto surelyTooBig = [&](const std::vector<Line>& ref, float refSize, float s) {
            const float refPx = float(std::max(1L, std::lround(refSize))), px = float(std::max(1L, std::lround(s)));
            if (box.y > 0) {
                // Undoes the scaling in LineHeightFor to get the height in whole pixels back. If
                // that is 56 at size 40, the least height assumed at size 20 is 56 * 20 / 40 - 3 =
                // 25 pixels per line.
                const float skip = LineHeightFor(font, refSize) * refPx / refSize;
                const float least = float(ref.size()) * (skip * px / refPx - 3.0f) * s / px * lineSpacing;
                if (least > box.y + 0.5f + 0.01f) return true;
            }
            if (box.x > 0)
                for (const Line& l : ref) {
                    const float slack = 1.5f * float(Utf8Length(l.text)) + 6.0f;
                    const float least = (l.width * refPx / refSize * px / refPx - slack) * s / px;
                    if (least > box.x + 0.5f + 0.01f) return true;
                }
            return false;
        };
        // Shrinks by 8% a step, such as 40, 36.8, 33.9. The smallest size ends the loop whether or
        // not the text fits there.
        while (size > smallest && !fits(lines_, size)) {
            // lines_ still holds widths from this size while the inner loop moves `size` on, so
            // the estimate needs both. With wrapping the breaks may differ at each size, so
            // nothing is passed over.
            const float measured = size;
            size = std::max(smallest, size * 0.92f);
            while (!wrap && size > smallest && surelyTooBig(lines_, measured, size))
                size = std::max(smallest, size * 0.92f);
            lines_ = LayoutAt(size, box.x);
        }
    }
    effectiveSize_ = size;
}

// The reference points at the stored lines, whose contents change with the next layout.
const std::vector<Text::Line>& Text::Lines() {
    Relayout();
    return lines_;
}

std::vector<int> Text::LineStarts() {
    std::vector<int> out;
    for (auto& l : Lines()) out.push_back(l.startChar);
    return out;
}

float Text::EffectiveFontSize() {
    Relayout();
    return effectiveSize_;
}

// Width of the widest paragraph at the full scaled size, ignoring the box, the wrapping and any
// shrinking.
float Text::preferredWidth() {
    float w = 0;
    size_t pos = 0;
    while (true) {
        size_t nl = text_.find('\n', pos);
        w = std::max(w, Measure(text_.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos), font,
                                fontSize * textScale));
        if (nl == std::string::npos) break;
        pos = nl + 1;
    }
    return w;
}

// Uses the laid-out lines and the shrunk size, so unlike preferredWidth it depends on the current
// box.
float Text::preferredHeight() { return Lines().size() * LineHeightFor(font, EffectiveFontSize()) * lineSpacing; }

void Text::Draw(DrawContext& ctx) {
    if (text_.empty() || color.a == 0) return;
    Relayout();
    const Transform& t = gameObject()->transform;
    RectF box = ctx.ScreenRect(t.WorldRect());
    float scale = ctx.pixelsPerUnit * t.lossyScale().y;
    // Text is rendered at its final pixel size instead of being stretched: an effective size of 20
    // at scale 1.5 asks for 30.
    int px = std::max(1, static_cast<int>(std::lround(effectiveSize_ * scale)));
    float lineH = ctx.text.LineHeight(font, px) * lineSpacing;
    float total = lineH * lines_.size();
    // Alignments are numbered row by row in threes: 5 gives column 2 and row 1, the right edge at
    // middle height.
    int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    float y = row == 0 ? box.y : (row == 1 ? box.Center().y - total / 2 : box.Bottom() - total);
    for (const Line& line : lines_) {
        int w = 0, h = 0;
        SDL_Texture* tex = ctx.text.LineTexture(line.text, font, px, &w, &h);
        if (tex) {
            float x = col == 0 ? box.x : (col == 1 ? box.Center().x - w / 2.f : box.Right() - w);
            // Whole-pixel positions and the texture's own size keep the glyphs from being blurred
            // by resampling.
            RectF dst{std::round(x), std::round(y + (lineH - h) / 2), static_cast<float>(w), static_cast<float>(h)};
            const Color ink = ContrastText(color);
            // High contrast: a light label gets a dark edge, so it reads on any background.
            const Color edge =
                highContrast && ink.r > 128 ? Color{0, 0, 0, static_cast<std::uint8_t>(ink.a * 0.85f)} : outlineColor;
            if (edge.a > 0) {
                // The high-contrast edge is offset by a fixed 2 pixels, while the normal outline
                // follows the scale with its y flipped for the screen. It is drawn before the ink,
                // so it lies underneath.
                const Vec2 off = highContrast ? Vec2{2, 2} : Vec2{outlineOffset.x * scale, -outlineOffset.y * scale};
                ctx.painter.DrawTexture(tex, dst.Translated(off), edge);
            }
            ctx.painter.DrawTexture(tex, dst, ink);
        }
        // Advances even when there is no texture, so such a line still takes up its height.
        y += lineH;
    }
}

void Text::HashState(std::uint64_t& h) const {
    // Mixes in the inputs rather than lines_ or effectiveSize_, which may be out of date until the
    // next Relayout.
    Graphic::HashState(h);
    HashString(h, text_);
    HashString(h, font);
    HashValue(h, fontSize);
    HashValue(h, alignment);
    HashValue(h, wrap);
    HashValue(h, lineSpacing);
    HashValue(h, bestFit);
    HashValue(h, minSize);
    HashValue(h, textScale);
    HashValue(h, outlineColor);
    HashValue(h, outlineOffset);
}

}  // namespace qb
