/*
 * Turns lines of UTF-8 text into textures and measures them, doing the costly font work as seldom
 * as it can. A request looks first in the maps in memory, then, if the font's stamp still matches,
 * among the results kept from an earlier start; only after that is the font opened and the text
 * split into runs and shaped. KeptFontOf decides whether kept results may be used and new ones
 * stored. Line textures sit in a least-recently-used list bounded by count and pixels; they belong
 * to the current renderer, so they are dropped when it changes.
 */
#include "platform/gfx/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <link.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/gfx/KeptPictures.h"
#include "platform/gfx/TextRuns.h"
#include "platform/gfx/TtfLibrary.h"

namespace qb {

namespace {

// Used when the game's own fonts folder does not hold the requested font.
constexpr const char* kSystemFallback = "/usr/share/fonts/opentype/fonts-hosny-amiri/Amiri-Regular.ttf";

bool Readable(const std::string& path) {
    SDL_RWops* f = SDL_RWFromFile(path.c_str(), "rb");
    if (!f) return false;
    SDL_RWclose(f);
    return true;
}

// Each run shapes with its own direction and script.
void Prepare(const TtfLibrary& ttf, TTF_Font* f, const TextRun& run) {
    // Direction and script stay set on the font, which is shared by the runs, so this must come
    // before each measuring or rendering of a run.
    ttf.SetFontDirection(f, run.rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    ttf.SetFontScriptName(f, run.script.c_str());
}

// Width of one run in pixels; 0 when SDL_ttf cannot size it, which RenderRuns takes as nothing to
// draw.
int RunWidth(const TtfLibrary& ttf, TTF_Font* f, const TextRun& run) {
    Prepare(ttf, f, run);
    int w = 0, h = 0;
    if (ttf.SizeUTF8(f, run.text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// One display line as the font draws it: the runs side by side from the left, white on
// transparent. nullptr when nothing is drawn.
SDL_Surface* RenderRuns(const TtfLibrary& ttf, TTF_Font* f, const std::vector<TextRun>& runs) {
    const SDL_Color white{255, 255, 255, 255};
    // A single run needs no joining: the font's own surface is handed to the caller, who frees it.
    if (runs.size() == 1) {
        Prepare(ttf, f, runs[0]);
        return ttf.RenderUTF8_Blended(f, runs[0].text.c_str(), white);
    }
    std::vector<SDL_Surface*> parts;
    // The line is at least the font's height, and higher if a run's surface is.
    int width = 0, height = ttf.FontHeight(f);
    for (const TextRun& run : runs) {
        SDL_Surface* s = nullptr;
        if (RunWidth(ttf, f, run) > 0) {
            Prepare(ttf, f, run);
            s = ttf.RenderUTF8_Blended(f, run.text.c_str(), white);
        }
        if (s) {
            width += s->w;
            height = std::max(height, s->h);
        }
        // A run that gave no surface is stored as nullptr and skipped below, taking no room in the
        // line.
        parts.push_back(s);
    }
    SDL_Surface* out =
        width > 0 ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    int x = 0;
    for (SDL_Surface* s : parts) {
        if (!s) continue;
        if (out) {
            // Without this the blit would blend the glyphs onto the transparent target; now colour
            // and alpha are copied as they are.
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            SDL_Rect dst{x, 0, s->w, s->h};
            SDL_BlitSurface(s, nullptr, out, &dst);
        }
        // Runs of 30 and 12 pixels make a 42 pixel line, the second one starting at x = 30. The
        // parts are freed here even when the joined surface could not be made.
        x += s->w;
        SDL_FreeSurface(s);
    }
    if (out) SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_BLEND);
    return out;
}

// Line pictures kept across starts are at most this big (a line is far smaller).
constexpr std::size_t kMaxKeptLinePixels = 4096u * 1024u;

// "path\0size time inode" of a file, empty when it cannot be read.
std::string FileStamp(const std::string& path) {
    // The time to the nanosecond and the inode tell apart a file replaced by another of the same
    // size.
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return {};
    return path + '\0' + std::to_string(st.st_size) + ' ' + std::to_string(st.st_mtim.tv_sec) + '.' +
           std::to_string(st.st_mtim.tv_nsec) + ' ' + std::to_string(st.st_ino);
}

// The files of the loaded libraries that turn a font into pixels.
std::vector<std::string> FontLibraries() {
    std::vector<std::string> out;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            const std::string name = info->dlpi_name ? info->dlpi_name : "";
            for (const char* lib : {"libSDL2_ttf", "libfreetype", "libharfbuzz"})
                if (name.find(lib) != std::string::npos) static_cast<std::vector<std::string>*>(data)->push_back(name);
            // Returning 0 makes dl_iterate_phdr go on to the next loaded object.
            return 0;
        },
        &out);
    // Sorted, so that the stamp does not depend on the order in which the libraries were loaded.
    std::sort(out.begin(), out.end());
    return out;
}

std::string FloatBytes(std::initializer_list<float> values) {
    std::string out;
    for (float v : values) out.append(reinterpret_cast<const char*>(&v), sizeof v);
    return out;
}

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, std::string fontsDir)
    : renderer_(renderer), fontsDir_(std::move(fontsDir)) {}

const TtfLibrary* TextRenderer::Ttf() {
    // SDL_ttf is started at the first text, so that its library has had the start-up to open.
    if (!ttfTried_) {
        // Set before the attempt, so a failed start is not tried again at each text.
        ttfTried_ = true;
        ttf_ = TtfLibrary::Get();
        if (ttf_ && ttf_->Init() != 0) {
            SDL_Log("TextRenderer: TTF_Init failed: %s", TTF_GetError());
            ttf_ = nullptr;
        }
    }
    return ttf_;
}

// The fonts must be closed before SDL_ttf quits. ttf_ is used directly, not through Ttf(), so that
// destroying a renderer that never drew text does not start the library; an open font implies that
// ttf_ is set.
TextRenderer::~TextRenderer() {
    DropTextures();
    for (auto& [key, open] : fonts_)
        if (open.font) ttf_->CloseFont(open.font);
    fonts_.clear();
    if (ttf_) ttf_->Quit();
}

// An absolute path is taken as it is or not at all. Another name is tried bare and then with each
// ending: "Body" in "fonts" gives fonts/Body, fonts/Body.ttf, fonts/Body.otf, and the first
// readable one wins. An empty result means not found.
std::string TextRenderer::Resolve(const std::string& font) const {
    if (!font.empty() && font[0] == '/') return Readable(font) ? font : std::string();
    const std::string base = fontsDir_.empty() ? std::string() : fontsDir_ + "/";
    for (const char* ext : {"", ".ttf", ".otf"}) {
        std::string p = base + font + ext;
        if (Readable(p)) return p;
    }
    return std::string();
}

// Opens the font, or resizes the open one, to 16 pixels on the way. A name served by the system
// fallback counts as present too.
bool TextRenderer::HasFont(const std::string& font) { return Font(font, 16) != nullptr; }

// Each name has one open font, resized on demand, so the pointer returned is good for this size
// only until the next call with the same name, and may be closed when another name is opened.
TTF_Font* TextRenderer::Font(const std::string& font, int pxSize) {
    const TtfLibrary* ttf = Ttf();
    if (pxSize <= 0 || !ttf) return nullptr;
    if (auto it = fonts_.find(font); it != fonts_.end()) {
        OpenFont& open = it->second;
        if (open.font && open.size != pxSize) {
            if (ttf->SetFontSize(open.font, pxSize) != 0) {
                SDL_Log("TextRenderer: cannot size %s at %d: %s", font.c_str(), pxSize, TTF_GetError());
                // No valid size is 0, so the next call sets the size again instead of trusting the
                // one left by the failure.
                open.size = 0;
                return nullptr;
            }
            open.size = pxSize;
        }
        return open.font;
    }
    if (fonts_.size() >= kMaxOpenFonts) {
        // Many font names in use: start over rather than grow without end.
        for (auto& [k, open] : fonts_)
            if (open.font) ttf->CloseFont(open.font);
        // The file bytes go with the entries, so the fonts reading from them had to be closed
        // first.
        fonts_.clear();
    }
    std::string path = Resolve(font);
    if (path.empty()) {
        if (warned_.insert(font).second)
            SDL_Log("TextRenderer: font '%s' not found in '%s', using %s", font.c_str(), fontsDir_.c_str(),
                    kSystemFallback);
        path = kSystemFallback;
    }
    std::size_t size = 0;
    // SDL_RWFromConstMem does not copy the bytes and the font reads from them while it is open, so
    // they are stored beside it in fonts_.
    std::shared_ptr<void> bytes(SDL_LoadFile(path.c_str(), &size), SDL_free);
    SDL_RWops* rw = bytes ? SDL_RWFromConstMem(bytes.get(), static_cast<int>(size)) : nullptr;
    // The 1 hands the stream to SDL_ttf, which closes it, also when opening fails.
    TTF_Font* f = rw ? ttf->OpenFontRW(rw, 1, pxSize) : nullptr;
    if (!f) {
        SDL_Log("TextRenderer: cannot open %s: %s", path.c_str(), TTF_GetError());
    } else {
        ttf->SetFontHinting(f, TTF_HINTING_LIGHT);
        ttf->SetFontKerning(f, 1);
    }
    fonts_[font] = {f, pxSize, f ? std::move(bytes) : nullptr};  // a failure is remembered too, so it is logged once
    return f;
}

// Tells whether results kept for this font may be used (trust) and whether new ones may be stored
// (keep). Both stay false without a store; trust can therefore be true only while kept_ is set,
// which the callers rely on.
TextRenderer::KeptFont TextRenderer::KeptFontOf(const std::string& font) {
    if (!kept_) return {};
    if (auto it = keptFonts_.find(font); it != keptFonts_.end()) return it->second;
    // Text stands for the font file (its place, size and time) and the libraries that drew it
    // (SDL_ttf, FreeType, HarfBuzz: an update of one of them may draw it otherwise). Their files
    // are named in the stamp, so that a start that finds it matching never loads them.
    std::string path = Resolve(font);
    if (path.empty()) path = kSystemFallback;
    KeptFont k;
    const std::string fontPart = FileStamp(path);
    if (!fontPart.empty()) {
        const auto kept = kept_->Find(KeptPictures::Kind::Font, font);
        if (kept) {
            const std::string stored(reinterpret_cast<const char*>(kept->data()), kept->size());
            std::string now = fontPart;
            size_t libs = 0;
            // The stored stamp is the font file's part, then one part per library, each after a
            // newline. Each library's path is cut out up to its zero byte: with the newline at 40
            // and the zero at 66, it is the 25 characters from 41. Stamping those paths afresh
            // must give the stored text again.
            for (size_t at = stored.find('\n'); at != std::string::npos; at = stored.find('\n', at + 1)) {
                const size_t end = std::min(stored.find('\n', at + 1), stored.size());
                const std::string lib = stored.substr(at + 1, std::min(stored.find('\0', at + 1), end) - at - 1);
                now += '\n' + FileStamp(lib);
                ++libs;
            }
            // A stamp that names no library says nothing about what drew the text, so it is not
            // trusted.
            k.trust = libs > 0 && now == stored;
        }
        // The font file could be stamped, so results drawn from it can be recognised at a later
        // start.
        k.keep = true;
        if (!k.trust) {
            // Text of this font is drawn now: the libraries are loaded anyway.
            std::string stamp = fontPart;
            // Ttf() has to come first: FontLibraries sees only libraries that are already loaded.
            if (Ttf())
                for (const std::string& lib : FontLibraries()) stamp += '\n' + FileStamp(lib);
            kept_->Keep(KeptPictures::Kind::Font, font, stamp);
        }
    }
    // Remembered by name, so later calls do not touch the files. An untrusted font stays untrusted
    // here even though its new stamp was just stored.
    keptFonts_[font] = k;
    return k;
}

// Sums the widths of the text's runs, as RenderRuns lays them side by side. When the font cannot
// be opened the width is 0, remembered in widths_ but not stored for later starts.
float TextRenderer::MeasureWidth(const std::string& utf8, const std::string& font, int pxSize) {
    if (utf8.empty()) return 0.0f;
    std::string key = std::to_string(pxSize) + '\x1f' + font + '\x1f' + utf8;
    if (auto it = widths_.find(key); it != widths_.end()) return it->second;
    const KeptFont kf = KeptFontOf(font);
    float w = 0;
    const auto kept = kf.trust ? kept_->Find(KeptPictures::Kind::Width, key) : std::nullopt;
    // A kept value of another size is ignored and the text measured anew.
    if (kept && kept->size() == sizeof w) {
        std::memcpy(&w, kept->data(), sizeof w);
    } else {
        TTF_Font* f = Font(font, pxSize);
        int px = 0;
        if (f)
            for (const TextRun& run : TextRuns::Split(utf8)) px += RunWidth(*ttf_, f, run);
        w = float(px);
        if (f && kf.keep && kept_->Recording()) kept_->Keep(KeptPictures::Kind::Width, key, FloatBytes({w}));
    }
    if (widths_.size() > 8192) widths_.clear();
    widths_.emplace(std::move(key), w);
    return w;
}

// The reference points into metrics_, which a later call may clear, so callers should read what
// they need at once, as LineHeight and its neighbours do.
const TextRenderer::Metrics& TextRenderer::MetricsOf(const std::string& font, int pxSize) {
    static const Metrics kNone;
    if (pxSize <= 0) return kNone;
    std::string key = std::to_string(pxSize) + '\x1f' + font;
    if (auto it = metrics_.find(key); it != metrics_.end()) return it->second;
    const KeptFont kf = KeptFontOf(font);
    Metrics m;
    const auto kept = kf.trust ? kept_->Find(KeptPictures::Kind::Metrics, key) : std::nullopt;
    if (kept && kept->size() == sizeof(float) * 3) {
        // The three floats are read in the order in which they are stored below: line skip,
        // ascent, height.
        std::memcpy(&m.lineSkip, kept->data(), sizeof(float));
        std::memcpy(&m.ascent, kept->data() + sizeof(float), sizeof(float));
        std::memcpy(&m.height, kept->data() + 2 * sizeof(float), sizeof(float));
    } else {
        TTF_Font* f = Font(font, pxSize);
        if (!f) return kNone;  // asked again next time: the font may come back
        m = {float(ttf_->FontLineSkip(f)), float(ttf_->FontAscent(f)), float(ttf_->FontHeight(f))};
        if (kf.keep && kept_->Recording())
            kept_->Keep(KeptPictures::Kind::Metrics, key, FloatBytes({m.lineSkip, m.ascent, m.height}));
    }
    // Cleared before the insertion, so the entry whose reference is returned survives.
    if (metrics_.size() > 1024) metrics_.clear();
    return metrics_.emplace(std::move(key), m).first->second;
}

float TextRenderer::LineHeight(const std::string& font, int pxSize) { return MetricsOf(font, pxSize).lineSkip; }

float TextRenderer::Ascent(const std::string& font, int pxSize) { return MetricsOf(font, pxSize).ascent; }

float TextRenderer::TextHeight(const std::string& font, int pxSize) { return MetricsOf(font, pxSize).height; }

// Makes a texture from a line picture of an earlier start, or returns nullptr so that the caller
// renders the line. w and h may be set even then; pixels is filled only along with a texture.
SDL_Texture* TextRenderer::KeptLine(const std::string& key, int& w, int& h, std::optional<PainterSprite>& pixels) {
    const auto kept = kept_->Find(KeptPictures::Kind::Line, key);
    PainterSprite sprite;
    if (!kept || !PainterSprite::Read(*kept, kMaxKeptLinePixels, sprite) || sprite.IsMask()) return nullptr;
    w = sprite.Width();
    h = sprite.Height();
    // Made the way a rendered line's texture is: from an ARGB surface of those pixels.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(sprite.Pixels().data()), w, h, 32, w * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, s);
    // The surface only borrowed the sprite's pixels, so freeing it leaves them intact to be moved
    // out.
    SDL_FreeSurface(s);
    if (tex) pixels = std::move(sprite);
    return tex;
}

// The texture stays owned by the cache: callers must not destroy it, and it may go at a later call
// that evicts. Without text, renderer or usable font the result is nullptr, with both sizes 0.
SDL_Texture* TextRenderer::LineTexture(const std::string& utf8, const std::string& font, int pxSize, int* w, int* h) {
    if (w) *w = 0;
    if (h) *h = 0;
    if (utf8.empty() || !renderer_) return nullptr;
    std::string key = std::to_string(pxSize) + '\x1f' + font + '\x1f' + utf8;
    if (auto it = index_.find(key); it != index_.end()) {
        // Moving the node to the front keeps its iterator valid, so index_ needs no update.
        lru_.splice(lru_.begin(), lru_, it->second);
        const Entry& e = *it->second;
        if (w) *w = e.w;
        if (h) *h = e.h;
        return e.tex;
    }
    const KeptFont kf = KeptFontOf(font);
    int tw = 0, th = 0;
    std::optional<PainterSprite> pixels;
    SDL_Texture* tex = kf.trust ? KeptLine(key, tw, th, pixels) : nullptr;
    if (!tex) {
        TTF_Font* f = Font(font, pxSize);
        if (!f) return nullptr;
        // Font returned a font, so ttf_ is set.
        SDL_Surface* s = RenderRuns(*ttf_, f, TextRuns::Split(utf8));
        if (!s) {
            SDL_Log("TextRenderer: rendering failed: %s", TTF_GetError());
            return nullptr;
        }
        tex = SDL_CreateTextureFromSurface(renderer_, s);
        tw = s->w;
        th = s->h;
        const bool keep = kf.keep && kept_->Recording();
        // The pixels are copied only if someone wants them, and only from a surface whose memory
        // can be read directly as 32-bit ARGB.
        if (tex && (keep || pixelsSink_) && s->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(s)) {
            std::vector<uint32_t> px(size_t(tw) * size_t(th));
            // Copied row by row because the pitch may be wider than the pixels: for 5 pixels and a
            // pitch of 32, rows start at bytes 0 and 32 in the surface but at 0 and 20 in the
            // packed copy.
            for (int y = 0; y < th; ++y)
                std::memcpy(px.data() + size_t(y) * size_t(tw), static_cast<const uint8_t*>(s->pixels) + y * s->pitch,
                            size_t(tw) * 4);
            PainterSprite sprite = PainterSprite::FromPixels(tw, th, std::move(px));
            // The same limit KeptLine reads with, so no picture is stored that would be refused
            // later.
            if (keep && size_t(tw) * size_t(th) <= kMaxKeptLinePixels) {
                std::string bytes;
                sprite.AppendTo(bytes);
                kept_->Keep(KeptPictures::Kind::Line, key, std::move(bytes));
            }
            pixels = std::move(sprite);
        }
        SDL_FreeSurface(s);
        if (!tex) {
            SDL_Log("TextRenderer: texture failed: %s", SDL_GetError());
            return nullptr;
        }
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    // The sink gets the pixels of kept and freshly rendered lines alike, moved out as they are not
    // needed here any more.
    if (pixels && pixelsSink_) pixelsSink_(tex, std::move(*pixels));
    // The entry holds its own copy of the key, which Evict needs to find the line in index_; the
    // original is moved there next.
    lru_.push_front(Entry{key, tex, tw, th});
    index_.emplace(std::move(key), lru_.begin());
    cachedPixels_ += size_t(tw) * size_t(th);
    Evict();
    if (w) *w = tw;
    if (h) *h = th;
    return tex;
}

void TextRenderer::Evict() {
    // Never evicts the entry just added (the front).
    while (lru_.size() > 1 && (lru_.size() > maxTextures_ || cachedPixels_ > maxPixels_)) {
        // The oldest line goes first. With a limit of 1000 pixels, a new 200 x 20 line (4000)
        // pushes out the others and stays alone, over the limit.
        Entry& e = lru_.back();
        cachedPixels_ -= size_t(e.w) * size_t(e.h);
        SDL_DestroyTexture(e.tex);
        // Must precede pop_back, which destroys the entry that e and its key live in.
        index_.erase(e.key);
        lru_.pop_back();
    }
}

void TextRenderer::SetCacheLimits(std::size_t maxTextures, std::size_t maxPixels) {
    // At least 1, since the newest line is kept in any case.
    maxTextures_ = std::max<std::size_t>(1, maxTextures);
    maxPixels_ = maxPixels;
    Evict();
}

void TextRenderer::DropTextures() {
    for (Entry& e : lru_) SDL_DestroyTexture(e.tex);
    lru_.clear();
    index_.clear();
    cachedPixels_ = 0;
}

// Call this while the old renderer still exists, because destroying a renderer frees its textures
// as well. Fonts, widths and metrics do not depend on it and stay.
void TextRenderer::SetRenderer(SDL_Renderer* renderer) {
    DropTextures();
    renderer_ = renderer;
}

}  // namespace qb
