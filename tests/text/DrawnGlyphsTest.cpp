// Every text the game can show, drawn in each of its fonts, must come out as the glyphs
// HarfBuzz gives for the text in reading order, right to left with the Arabic script: the
// font's own joining, ligatures and contextual forms, and nothing reordered or re-joined.
// The game hands the font display lines split into runs (TextRuns); here each run is shaped
// the way SDL_ttf shapes it and compared glyph by glyph with the reference.
#include <SDL.h>
#include <SDL_ttf.h>
#include <fribidi.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "gfx/GfxFixture.h"
#include "platform/ArabicShaper.h"
#include "platform/gfx/TextRenderer.h"
#include "platform/gfx/TextRuns.h"
#include "ui/PluginExtension.h"

namespace qb {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = QB_SOURCE_ASSETS;

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool HasArabic(const std::string& s) {
    for (char32_t c : ArabicShaper::ToUtf32(s))
        if (c >= 0x0600 && c <= 0x06FF) return true;
    return false;
}

void AddLines(std::set<std::string>& out, const std::string& text) {
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) out.insert(line);
    }
}

void AddSplit(std::set<std::string>& out, const std::string& joined) {
    size_t pos = 0;
    while (pos <= joined.size()) {
        size_t bar = joined.find('|', pos);
        if (bar == std::string::npos) bar = joined.size();
        if (bar > pos) out.insert(joined.substr(pos, bar - pos));
        pos = bar + 1;
    }
}

// Arabic string literals of the game's code (labels, dialogs, story lines), unescaped. Display
// text written out as presentation forms is left out: it has no reading order to compare with.
void AddSourceLiterals(std::set<std::string>& out) {
    static const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
    for (const auto& entry : fs::recursive_directory_iterator(kAssets.parent_path() / "src")) {
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string code = ReadFile(entry.path());
        for (auto it = std::sregex_iterator(code.begin(), code.end(), literal); it != std::sregex_iterator(); ++it) {
            const std::string raw = (*it)[1];
            if (!HasArabic(raw) || raw.find("\\u") != std::string::npos || raw.find("\\x") != std::string::npos)
                continue;
            std::string s;
            for (size_t i = 0; i < raw.size(); ++i) {
                if (raw[i] != '\\' || i + 1 == raw.size()) {
                    s += raw[i];
                    continue;
                }
                const char e = raw[++i];
                s += e == 'n' ? '\n' : e == 't' ? ' ' : e;
            }
            AddLines(out, s);
        }
    }
}

// Every line the game can put on screen, each once.
const std::vector<std::string>& Corpus() {
    static const std::vector<std::string> corpus = [] {
        std::set<std::string> lines;
        for (const auto& entry : fs::recursive_directory_iterator(kAssets / "levels")) {
            if (entry.path().extension() == ".txt") AddLines(lines, ReadFile(entry.path()));
            if (entry.path().extension() != ".json") continue;
            const auto level = nlohmann::json::parse(ReadFile(entry.path()));
            AddLines(lines, level.value("word", ""));
            AddSplit(lines, level.value("answers", ""));
            AddSplit(lines, level.value("validWords", ""));
            for (const auto& m : level.value("mean", nlohmann::json::array()))
                if (m.is_string()) AddLines(lines, m.get<std::string>());
        }
        for (const auto& entry : fs::recursive_directory_iterator(kAssets / "wordstack")) {
            if (entry.path().extension() == ".txt") AddLines(lines, ReadFile(entry.path()));
            if (entry.path().extension() == ".json")
                for (const auto& pack : nlohmann::json::parse(ReadFile(entry.path())))
                    AddLines(lines, pack.value("displayName", ""));
        }
        AddSourceLiterals(lines);
        // Texts put together at run time: numbers, fractions, counts and brackets in a line.
        for (const char* s : {"المرحلة 12", "5 / 0", "1/420", "+25 عملة", "(مثال) نص قصير", "كلمة: 3 من 8",
                              "x2 المكافأة", "ادعُ أصدقاءك (3)"})
            lines.insert(s);
        return std::vector<std::string>(lines.begin(), lines.end());
    }();
    return corpus;
}

struct Glyph {
    unsigned id;
    int advance, dx, dy;
    bool operator==(const Glyph&) const = default;
};

// The shaping SDL_ttf does for one run: the given direction and script, default features.
void ShapeInto(hb_font_t* font, const std::u32string& text, hb_direction_t dir, hb_script_t script,
               std::vector<Glyph>& out) {
    hb_buffer_t* buf = hb_buffer_create();
    hb_buffer_add_utf32(buf, reinterpret_cast<const uint32_t*>(text.data()), int(text.size()), 0, -1);
    hb_buffer_set_direction(buf, dir);
    hb_buffer_set_script(buf, script);
    hb_buffer_guess_segment_properties(buf);
    hb_shape(font, buf, nullptr, 0);
    unsigned n = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &n);
    for (unsigned i = 0; i < n; ++i)
        out.push_back({info[i].codepoint, pos[i].x_advance, pos[i].x_offset, pos[i].y_offset});
    hb_buffer_destroy(buf);
}

std::vector<Glyph> GameGlyphs(hb_font_t* font, const std::string& displayLine) {
    std::vector<Glyph> out;
    for (const TextRun& run : TextRuns::Split(displayLine))
        ShapeInto(font, ArabicShaper::ToUtf32(run.text), run.rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR,
                  hb_script_from_string(run.script.c_str(), 4), out);
    return out;
}

// The reference: the line in reading order, its bidi levels from FriBidi (right-to-left
// paragraph), each level run shaped by HarfBuzz (right-to-left runs with the Arabic script),
// runs placed in display order. Digits show as Arabic-Indic digits.
std::vector<Glyph> ReferenceGlyphs(hb_font_t* font, const std::string& logicalLine) {
    std::u32string s = ArabicShaper::ToUtf32(logicalLine);
    const auto n = FriBidiStrIndex(s.size());
    std::vector<FriBidiCharType> types(s.size());
    std::vector<FriBidiBracketType> brackets(s.size());
    std::vector<FriBidiLevel> levels(s.size());
    const auto* str = reinterpret_cast<const FriBidiChar*>(s.data());
    fribidi_get_bidi_types(str, n, types.data());
    fribidi_get_bracket_types(str, n, types.data(), brackets.data());
    FriBidiParType base = FRIBIDI_PAR_RTL;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, levels.data()) == 0) return {};
    for (char32_t& c : s)
        if (c >= '0' && c <= '9') c = 0x0660 + (c - '0');

    struct Run {
        std::u32string text;
        int level;
    };
    std::vector<Run> runs;
    for (size_t i = 0; i < s.size(); ++i) {
        if (runs.empty() || runs.back().level != levels[i]) runs.push_back({{}, levels[i]});
        runs.back().text.push_back(s[i]);
    }
    int top = 0;
    for (const Run& r : runs) top = std::max(top, r.level);
    for (int level = top; level >= 1; --level)
        for (size_t i = 0; i < runs.size();) {
            if (runs[i].level < level) {
                ++i;
                continue;
            }
            size_t e = i;
            while (e < runs.size() && runs[e].level >= level) ++e;
            std::reverse(runs.begin() + std::ptrdiff_t(i), runs.begin() + std::ptrdiff_t(e));
            i = e;
        }
    std::vector<Glyph> out;
    for (const Run& r : runs) {
        const bool rtl = r.level % 2 == 1;
        ShapeInto(font, r.text, rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR, rtl ? HB_SCRIPT_ARABIC : HB_SCRIPT_INVALID,
                  out);
    }
    return out;
}

std::string Describe(const std::vector<Glyph>& g) {
    std::string s;
    for (const Glyph& x : g) s += std::to_string(x.id) + "/" + std::to_string(x.advance) + " ";
    return s;
}

// A font file opened the way SDL_ttf opens it: pixel size, light hinting.
class HbFont {
public:
    HbFont(FT_Library lib, const fs::path& file, int px) {
        if (FT_New_Face(lib, file.c_str(), 0, &face_) != 0) return;
        FT_Set_Char_Size(face_, 0, px * 64, 72, 72);
        font_ = hb_ft_font_create_referenced(face_);
        hb_ft_font_set_load_flags(font_, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT);
    }
    ~HbFont() {
        if (font_) hb_font_destroy(font_);
        if (face_) FT_Done_Face(face_);
    }
    hb_font_t* get() const { return font_; }

private:
    FT_Face face_ = nullptr;
    hb_font_t* font_ = nullptr;
};

struct FontCase {
    const char* file;
    std::vector<int> sizes;  // pixel sizes the game draws this font at
};

void PrintTo(const FontCase& c, std::ostream* os) { *os << c.file; }

class DrawnGlyphsTest : public ::testing::TestWithParam<FontCase> {
protected:
    static void SetUpTestSuite() { FT_Init_FreeType(&lib_); }
    static void TearDownTestSuite() { FT_Done_FreeType(lib_); }
    static inline FT_Library lib_ = nullptr;
};

TEST_P(DrawnGlyphsTest, EveryTextIsDrawnAsTheFontShapesItsReadingOrder) {
    const auto& corpus = Corpus();
    ASSERT_GT(corpus.size(), 5000u) << "the levels, word stack and labels were found";
    for (int px : GetParam().sizes) {
        HbFont font(lib_, kAssets / "fonts" / GetParam().file, px);
        ASSERT_NE(font.get(), nullptr) << GetParam().file;
        int wrong = 0;
        std::string examples;
        for (const std::string& logical : corpus) {
            const std::string display = PluginExtension::ConvertArabicNumerals(logical);
            if (GameGlyphs(font.get(), display) == ReferenceGlyphs(font.get(), logical)) continue;
            if (++wrong <= 8)
                examples += "  «" + logical + "»\n    drawn " + Describe(GameGlyphs(font.get(), display)) +
                            "\n    wanted " + Describe(ReferenceGlyphs(font.get(), logical)) + "\n";
        }
        EXPECT_EQ(wrong, 0) << GetParam().file << " at " << px << " px: " << wrong << " of " << corpus.size()
                            << " lines drawn wrong, e.g.\n"
                            << examples;
    }
}

INSTANTIATE_TEST_SUITE_P(Fonts, DrawnGlyphsTest,
                         ::testing::Values(FontCase{"NotoNaskhArabic-Bold.ttf", {24, 60}},
                                           FontCase{"Amiri-Bold.ttf", {30, 70}},
                                           FontCase{"NotoNaskhArabic-Regular.ttf", {24}}),
                         [](const auto& info) {
                             std::string name = fs::path(info.param.file).stem().string();
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

// Labels are drawn in the body font unless they carry Latin letters (those go to the title font,
// which has them). A sign the body font lacks shows as an empty box, so every other label must
// find a glyph for each of its letters and signs there.
TEST(DrawnGlyphsCheck, EveryArabicLabelHasAllItsSignsInTheBodyFont) {
    std::set<std::string> labels;
    AddSourceLiterals(labels);
    FT_Library lib = nullptr;
    FT_Init_FreeType(&lib);
    auto font = std::make_unique<HbFont>(lib, kAssets / "fonts" / "NotoNaskhArabic-Bold.ttf", 24);
    ASSERT_NE(font->get(), nullptr);
    std::string missing;
    for (const std::string& label : labels) {
        if (std::any_of(label.begin(), label.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }))
            continue;
        const auto glyphs = GameGlyphs(font->get(), PluginExtension::ConvertArabicNumerals(label));
        if (std::any_of(glyphs.begin(), glyphs.end(), [](const Glyph& g) { return g.id == 0; }))
            missing += "  «" + label + "»\n";
    }
    font.reset();
    FT_Done_FreeType(lib);
    EXPECT_TRUE(missing.empty()) << "drawn with empty boxes in the body font:\n" << missing;
}

// The same words through the real drawing path: the line picture the renderer makes from the
// display text has the very pixels SDL_ttf draws for the reading-order text, right to left.
class DrawnPixelsTest : public testing::GfxTest {};

TEST_F(DrawnPixelsTest, DisplayTextDrawsLikeTheReadingOrderText) {
    Reset(1600, 140);
    TextRenderer renderer(display_->Renderer(), testing::GfxFontsDir());
    ASSERT_TRUE(renderer.HasFont("Amiri-Bold"));  // starts SDL_ttf for the direct fonts below too
    auto picture = [&](SDL_Texture* t, int w, int h) {
        P().Clear(Color{0, 0, 0, 255});
        P().DrawTexture(t, {0, 0, float(w), float(h)}, Color{255, 255, 255, 255});
        return display_->ReadPixels();
    };
    for (const char* file : {"NotoNaskhArabic-Bold", "Amiri-Bold"}) {
        TTF_Font* direct = TTF_OpenFont((testing::GfxFontsDir() + "/" + file + ".ttf").c_str(), 48);
        ASSERT_NE(direct, nullptr);
        TTF_SetFontHinting(direct, TTF_HINTING_LIGHT);
        TTF_SetFontDirection(direct, TTF_DIRECTION_RTL);
        TTF_SetFontScriptName(direct, "Arab");
        for (const char* word : {"عالم", "بالكلمات", "رمالها", "بالغناء", "عالية", "عالق؟", "مالح", "طالب", "حالة",
                                 "بحر", "في وادي النخيل عاش كاتبٌ صغير", "لآلئ"}) {
            SDL_Surface* want = TTF_RenderUTF8_Blended(direct, word, SDL_Color{255, 255, 255, 255});
            ASSERT_NE(want, nullptr);
            int w = 0, h = 0;
            SDL_Texture* got = renderer.LineTexture(PluginExtension::ConvertArabicNumerals(word), file, 48, &w, &h);
            ASSERT_NE(got, nullptr);
            EXPECT_EQ(w, want->w) << file << " " << word;
            EXPECT_EQ(h, want->h) << file << " " << word;
            const auto drawn = picture(got, w, h);
            SDL_Texture* ref = SDL_CreateTextureFromSurface(display_->Renderer(), want);
            SDL_SetTextureBlendMode(ref, SDL_BLENDMODE_BLEND);
            EXPECT_TRUE(drawn == picture(ref, want->w, want->h)) << file << " " << word;
            SDL_DestroyTexture(ref);
            SDL_FreeSurface(want);
        }
        TTF_CloseFont(direct);
    }
}

// The check sees the fault it guards against: presentation forms shaped left to right as they
// stand do not give the font's glyphs.
TEST(DrawnGlyphsCheck, ShapingTheDisplayFormsAsTheyStandIsCaught) {
    FT_Library lib = nullptr;
    FT_Init_FreeType(&lib);
    {
        HbFont font(lib, kAssets / "fonts" / "NotoNaskhArabic-Bold.ttf", 48);
        const std::string display = PluginExtension::ConvertArabicNumerals("عالم");
        std::vector<Glyph> asTheyStand;
        ShapeInto(font.get(), ArabicShaper::ToUtf32(display), HB_DIRECTION_LTR, HB_SCRIPT_COMMON, asTheyStand);
        EXPECT_NE(asTheyStand, ReferenceGlyphs(font.get(), "عالم"));
        EXPECT_EQ(GameGlyphs(font.get(), display), ReferenceGlyphs(font.get(), "عالم"));
    }
    FT_Done_FreeType(lib);
}

}  // namespace
}  // namespace qb
