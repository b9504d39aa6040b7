#include "platform/gfx/TextRuns.h"

#include <fribidi.h>

#include <algorithm>
#include <unordered_map>

#include "platform/ArabicShaper.h"

namespace qb {

namespace {

constexpr char32_t kZwnj = 0x200C;
constexpr char32_t kZwj = 0x200D;
constexpr char32_t kBeh = 0x0628;
constexpr char32_t kLam = 0x0644;

// What a presentation form stands for: one letter (or lam + alef for a ligature) and whether
// the form joins the letter before it and the one after it, in reading order.
struct Form {
    char32_t first = 0;
    char32_t second = 0;
    bool joinsPrev = false;
    bool joinsNext = false;
};

void ShapeRtl(FriBidiChar* s, FriBidiStrIndex n) {
    FriBidiCharType types[3];
    FriBidiLevel levels[3] = {1, 1, 1};
    FriBidiArabicProp props[3];
    fribidi_get_bidi_types(s, n, types);
    fribidi_get_joining_types(s, n, props);
    fribidi_join_arabic(types, n, levels, props);
    fribidi_shape_arabic(FRIBIDI_FLAGS_ARABIC, levels, n, props, s);
}

bool IsPresentationForm(char32_t c) { return (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFC); }

// The forms the shaper writes, found by asking FriBidi for every letter in every position, so
// the way back is exactly the inverse of the way there.
struct FormTable {
    std::unordered_map<char32_t, Form> forms;
    std::unordered_map<char32_t, bool> shapeable;  // base letters the shaper replaces

    void Add(char32_t shaped, Form f) {
        if (!IsPresentationForm(shaped)) return;
        forms.emplace(shaped, f);
        shapeable[f.first] = true;
    }

    FormTable() {
        for (char32_t c = 0x0621; c <= 0x06FF; ++c) {
            const FriBidiJoiningType jt = fribidi_get_joining_type(c);
            FriBidiChar iso[1] = {c};
            ShapeRtl(iso, 1);
            Add(iso[0], {c, 0, false, false});
            if (FRIBIDI_JOINS_RIGHT(jt)) {
                FriBidiChar fin[2] = {kBeh, c};
                ShapeRtl(fin, 2);
                Add(fin[1], {c, 0, true, false});
            }
            if (FRIBIDI_JOINS_LEFT(jt)) {
                FriBidiChar ini[2] = {c, kBeh};
                ShapeRtl(ini, 2);
                Add(ini[0], {c, 0, false, true});
            }
            if (FRIBIDI_JOINS_RIGHT(jt) && FRIBIDI_JOINS_LEFT(jt)) {
                FriBidiChar med[3] = {kBeh, c, kBeh};
                ShapeRtl(med, 3);
                Add(med[1], {c, 0, true, true});
            }
        }
        for (char32_t alef : {0x0622, 0x0623, 0x0625, 0x0627}) {
            FriBidiChar iso[2] = {kLam, alef};
            ShapeRtl(iso, 2);
            Add(iso[1], {kLam, alef, false, false});  // the lam's place holds a filler
            FriBidiChar fin[3] = {kBeh, kLam, alef};
            ShapeRtl(fin, 3);
            Add(fin[2], {kLam, alef, true, false});
        }
    }
};

const FormTable& Table() {
    static const FormTable table;
    return table;
}

enum class Dir { None, Rtl, Ltr };

// A base character with the marks that follow it in the display line.
struct Cluster {
    size_t begin, end;
    Dir dir;
};

Dir StrongDir(char32_t c) {
    const FriBidiCharType t = fribidi_get_bidi_type(c);
    if (t == FRIBIDI_TYPE_RTL || t == FRIBIDI_TYPE_AL) return Dir::Rtl;
    if (t == FRIBIDI_TYPE_LTR) return Dir::Ltr;
    return Dir::None;
}

bool IsNumber(char32_t c) {
    const FriBidiCharType t = fribidi_get_bidi_type(c);
    return t == FRIBIDI_TYPE_EN || t == FRIBIDI_TYPE_AN;
}

bool IsNumberSeparator(char32_t c) {
    const FriBidiCharType t = fribidi_get_bidi_type(c);
    return t == FRIBIDI_TYPE_ES || t == FRIBIDI_TYPE_CS || t == FRIBIDI_TYPE_ET;
}

bool IsMark(char32_t c) { return fribidi_get_bidi_type(c) == FRIBIDI_TYPE_NSM; }

bool IsArabicBlock(char32_t c) {
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
           (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

bool IsLatinLetter(char32_t c) {
    return ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}

// A left-to-right run shapes with the script of its first letter or digit that has one.
std::string LtrScript(std::u32string_view s) {
    for (char32_t c : s) {
        if (IsLatinLetter(c)) return "Latn";
        if (IsArabicBlock(c)) return "Arab";
    }
    return "Zyyy";
}

// One Arabic cluster in reading order, with what its joining should be.
struct Logical {
    std::u32string chars;
    bool free;  // not a presentation form: joins as the font decides
    bool wantPrev, wantNext;
    bool canPrev, canNext;
};

Logical ToLogical(std::u32string_view cluster) {
    Logical out;
    const char32_t base = cluster.empty() ? 0 : cluster[0];
    const auto& forms = Table().forms;
    if (auto it = forms.find(base); it != forms.end()) {
        const Form& f = it->second;
        out.chars.push_back(f.first);
        if (f.second) out.chars.push_back(f.second);
        out.free = false;
        out.wantPrev = f.joinsPrev;
        out.wantNext = f.joinsNext;
        out.canPrev = FRIBIDI_JOINS_RIGHT(fribidi_get_joining_type(f.first));
        out.canNext = FRIBIDI_JOINS_LEFT(fribidi_get_joining_type(f.second ? f.second : f.first));
    } else {
        FriBidiChar mirrored = base;
        // The display line holds brackets already mirrored; the font mirrors them in a
        // right-to-left run, so hand it the original.
        out.chars.push_back(fribidi_get_mirror_char(base, &mirrored) ? mirrored : base);
        out.free = true;
        const FriBidiJoiningType jt = fribidi_get_joining_type(base);
        out.canPrev = FRIBIDI_JOINS_RIGHT(jt);
        out.canNext = FRIBIDI_JOINS_LEFT(jt);
        out.wantPrev = out.canPrev;
        out.wantNext = out.canNext;
    }
    out.chars.append(cluster.substr(std::min<size_t>(1, cluster.size())));
    return out;
}

// The clusters [first, last) of a right-to-left run, display order in, reading order out.
std::u32string RtlText(const std::u32string& u, const std::vector<Cluster>& clusters, size_t first, size_t last) {
    std::vector<Logical> logical;
    for (size_t k = last; k-- > first;)
        logical.push_back(
            ToLogical(std::u32string_view(u).substr(clusters[k].begin, clusters[k].end - clusters[k].begin)));
    std::u32string out;
    for (size_t k = 0; k < logical.size(); ++k) {
        const Logical& a = logical[k];
        if (k == 0 && !a.free && a.wantPrev) out.push_back(kZwj);
        out += a.chars;
        if (k + 1 < logical.size()) {
            const Logical& b = logical[k + 1];
            const bool natural = a.canNext && b.canPrev;
            const bool wantA = a.free ? natural : a.wantNext;
            const bool wantB = b.free ? natural : b.wantPrev;
            if (natural && !(wantA && wantB)) out.push_back(kZwnj);
            if (!natural && (wantA || wantB)) out.push_back(kZwj);
        } else if (!a.free && a.wantNext) {
            out.push_back(kZwj);
        }
    }
    return out;
}

}  // namespace

std::vector<TextRun> TextRuns::Split(std::string_view displayLine) {
    std::vector<TextRun> runs;
    if (displayLine.empty()) return runs;
    std::u32string u = ArabicShaper::ToUtf32(displayLine);
    const auto& shapeable = Table().shapeable;
    if (std::any_of(u.begin(), u.end(), [&](char32_t c) { return shapeable.count(c) != 0; }))
        u = ArabicShaper::ToUtf32(ArabicShaper::Shape(displayLine, true, false));

    std::vector<Cluster> clusters;
    for (size_t i = 0; i < u.size();) {
        size_t j = i + 1;
        while (j < u.size() && IsMark(u[j])) ++j;
        clusters.push_back({i, j, StrongDir(u[i])});
        i = j;
    }
    // Numbers read left to right, with the separators inside them.
    auto number = [&](size_t k) { return k < clusters.size() && IsNumber(u[clusters[k].begin]); };
    for (size_t k = 0; k < clusters.size(); ++k) {
        const char32_t c = u[clusters[k].begin];
        if (IsNumber(c)) {
            clusters[k].dir = Dir::Ltr;
        } else if (IsNumberSeparator(c)) {
            const bool before = k > 0 && number(k - 1), after = number(k + 1);
            const bool terminator = fribidi_get_bidi_type(c) == FRIBIDI_TYPE_ET;
            if ((before && after) || (terminator && (before || after))) clusters[k].dir = Dir::Ltr;
        }
    }
    // Anything else goes left to right only between two left-to-right neighbours.
    for (size_t k = 0; k < clusters.size();) {
        if (clusters[k].dir != Dir::None) {
            ++k;
            continue;
        }
        size_t e = k;
        while (e < clusters.size() && clusters[e].dir == Dir::None) ++e;
        const Dir left = k > 0 ? clusters[k - 1].dir : Dir::None;
        const Dir right = e < clusters.size() ? clusters[e].dir : Dir::None;
        const Dir d = left == Dir::Ltr && right == Dir::Ltr ? Dir::Ltr : Dir::Rtl;
        for (size_t i = k; i < e; ++i) clusters[i].dir = d;
        k = e;
    }

    for (size_t k = 0; k < clusters.size();) {
        size_t e = k;
        while (e < clusters.size() && clusters[e].dir == clusters[k].dir) ++e;
        TextRun run;
        run.rtl = clusters[k].dir == Dir::Rtl;
        if (run.rtl) {
            run.text = ArabicShaper::ToUtf8(RtlText(u, clusters, k, e));
            run.script = "Arab";
        } else {
            const std::u32string_view piece =
                std::u32string_view(u).substr(clusters[k].begin, clusters[e - 1].end - clusters[k].begin);
            run.text = ArabicShaper::ToUtf8(piece);
            run.script = LtrScript(piece);
        }
        runs.push_back(std::move(run));
        k = e;
    }
    return runs;
}

}  // namespace qb
