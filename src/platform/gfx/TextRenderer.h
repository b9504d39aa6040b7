#pragma once
// Draws display text (Arabic presentation forms, lines in visual order) with SDL_ttf. Each line
// goes to the font as runs (TextRuns): Arabic back in reading order as plain letters, shaped
// right to left with the Arabic script so the font's own joining and ligatures apply; numbers
// and Latin left to right. The runs are placed side by side in the line's visual order.
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/gfx/PainterSprite.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf's own name

namespace qb {

class KeptPictures;
struct TtfLibrary;

class TextRenderer {
public:
    // fontsDir holds the .ttf/.otf files; a font is named by file name with or without extension
    // ("Amiri-Regular"), or by an absolute path.
    explicit TextRenderer(SDL_Renderer* renderer, std::string fontsDir);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Width in pixels of one line at pxSize (cached). 0 for empty text or a missing font.
    float MeasureWidth(const std::string& utf8, const std::string& font, int pxSize);
    // Distance between baselines of consecutive lines.
    float LineHeight(const std::string& font, int pxSize);
    // Ascent above the baseline and height of a line texture (ascent + descent).
    float Ascent(const std::string& font, int pxSize);
    float TextHeight(const std::string& font, int pxSize);
    // White text on transparent, for tinting with SDL_SetTextureColorMod/AlphaMod (or Painter::DrawTexture).
    // Cached by (text, font, size) in a bounded LRU; the pointer stays valid until a later call evicts it,
    // so draw it in the frame it was fetched. nullptr for empty text or a missing font.
    SDL_Texture* LineTexture(const std::string& utf8, const std::string& font, int pxSize, int* w, int* h);
    // After the renderer was recreated: drops every texture (fonts and measures stay).
    void SetRenderer(SDL_Renderer* renderer);
    // Whether a font name resolves to a loadable file.
    bool HasFont(const std::string& font);

    // Line pictures, widths and metrics kept across starts (nullptr: none); it must outlive this
    // renderer's use of it.
    void SetKept(KeptPictures* kept) { kept_ = kept; }
    // Told the pixels of each line texture made (as SDL would read them back), to keep beside it.
    using PixelsSink = std::function<void(SDL_Texture*, PainterSprite)>;
    void SetPixelsSink(PixelsSink sink) { pixelsSink_ = std::move(sink); }

    void SetCacheLimits(std::size_t maxTextures, std::size_t maxPixels);
    std::size_t CachedTextures() const { return lru_.size(); }
    std::size_t CachedPixels() const { return cachedPixels_; }

private:
    struct Entry {
        std::string key;
        SDL_Texture* tex;
        int w, h;
    };
    // SDL_ttf, started on first use; null when it cannot be opened.
    const TtfLibrary* Ttf();
    TTF_Font* Font(const std::string& font, int pxSize);
    // Whether the kept file's text of `font` was made with the font file there now (`trust`), and
    // whether text made now can be kept (`keep`).
    struct KeptFont {
        bool trust = false, keep = false;
    };
    KeptFont KeptFontOf(const std::string& font);
    struct Metrics {
        float lineSkip = 0, ascent = 0, height = 0;
    };
    const Metrics& MetricsOf(const std::string& font, int pxSize);
    SDL_Texture* KeptLine(const std::string& key, int& w, int& h, std::optional<PainterSprite>& pixels);
    std::string Resolve(const std::string& font) const;
    void Evict();
    void DropTextures();

    SDL_Renderer* renderer_;
    std::string fontsDir_;
    bool ttfTried_ = false;
    const TtfLibrary* ttf_ = nullptr;
    static constexpr std::size_t kMaxOpenFonts = 48;
    // One open font per font name, set to the size last asked for: its face, hinting analysis and
    // shaping plans serve every size.
    // The font file is read into memory once and the face reads from there: no file access per glyph.
    struct OpenFont {
        TTF_Font* font = nullptr;
        int size = 0;
        std::shared_ptr<void> bytes;  // the file's bytes, freed after `font` is closed
    };
    std::unordered_map<std::string, OpenFont> fonts_;  // by name
    std::unordered_set<std::string> warned_;           // missing font names already logged
    std::unordered_map<std::string, float> widths_;    // "size\x1fname\x1ftext"
    std::list<Entry> lru_;                             // front = most recent
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
    std::size_t maxTextures_ = 512;
    std::size_t maxPixels_ = 2u * 1024u * 1024u;  // 8 MB of ARGB
    std::size_t cachedPixels_ = 0;
    KeptPictures* kept_ = nullptr;
    PixelsSink pixelsSink_;
    std::unordered_map<std::string, KeptFont> keptFonts_;
    std::unordered_map<std::string, Metrics> metrics_;  // "size\x1fname"
};

}  // namespace qb
