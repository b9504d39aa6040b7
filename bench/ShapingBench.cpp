// Label shaping throughput: the game's ConvertArabicNumerals against FriBidi's
// own fribidi_log2vis over the same corpus of short game labels, UTF-8 in and out.
#include <benchmark/benchmark.h>
#include <fribidi.h>

#include <string>
#include <vector>

#include "BenchRatio.h"
#include "platform/ArabicShaper.h"
#include "ui/PluginExtension.h"

namespace {

// The list is built on the first call and kept for the process, so each benchmark pays for it
// before its timed loop and later calls only return a reference. The 30 labels mix pure Arabic,
// plain digits, Latin and Arabic with numbers or marks.
const std::vector<std::string>& Corpus() {
    static const std::vector<std::string> labels = {
        "مرحلة 12",
        "120",
        "المستوى 7",
        "كلمات إضافية",
        "لا يوجد اتصال بالإنترنت",
        "جائزة يومية",
        "إلعب",
        "المتجر",
        "تلميح",
        "x2",
        "05:42",
        "مبروك!",
        "عملات مجانية",
        "شاهد فيديو واحصل على 25 عملة",
        "الفصل 3",
        "إعدادات",
        "الصوت",
        "الموسيقى",
        "خروج",
        "هل تريد الخروج من اللعبة؟",
        "نعم",
        "لا",
        "1500",
        "المرحلة التالية",
        "أحسنت",
        "كلمة إضافية +1",
        "الترتيب 42",
        "ادعُ أصدقاءك",
        "حسناً",
        "الإصدار 1.0.3",
    };
    return labels;
}

// One iteration shapes one label, so the items per second reported at the end are labels per
// second.
void Shaping_ConvertArabicNumerals(benchmark::State& state) {
    const auto& corpus = Corpus();
    size_t i = 0;
    for (auto _ : state) {
        std::string out = qb::PluginExtension::ConvertArabicNumerals(corpus[i]);
        benchmark::DoNotOptimize(out.data());
        // Wraps by comparison, keeping a division out of the timed loop: after index 29 comes 0.
        if (++i == corpus.size()) i = 0;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

// What a caller of FriBidi's one-call API does with a UTF-8 label: convert in,
// log2vis, convert out.
void Shaping_fribidi_log2vis(benchmark::State& state) {
    const auto& corpus = Corpus();
    // Allocated once, outside the timing. FriBidi is not told how large these buffers are, so they
    // must fit the longest label: 256 code points, and 1024 bytes at up to four UTF-8 bytes each.
    // Raise them together if longer labels are added.
    std::vector<FriBidiChar> logical(256), visual(256);
    std::vector<char> out(1024);
    size_t i = 0;
    for (auto _ : state) {
        const std::string& s = corpus[i];
        const FriBidiStrIndex n = fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, s.data(),
                                                             static_cast<FriBidiStrIndex>(s.size()), logical.data());
        // Set anew each time because fribidi_log2vis writes the direction it resolved back through
        // this pointer.
        FriBidiParType base = FRIBIDI_PAR_RTL;
        benchmark::DoNotOptimize(fribidi_log2vis(logical.data(), n, &base, visual.data(), nullptr, nullptr, nullptr));
        const FriBidiStrIndex bytes = fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_UTF8, visual.data(), n, out.data());
        // The copy makes this path end in an owned std::string, as ConvertArabicNumerals does, so
        // both sides pay for one.
        std::string result(out.data(), static_cast<size_t>(bytes));
        benchmark::DoNotOptimize(result.data());
        if (++i == corpus.size()) i = 0;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

// log2vis alone on text already in UTF-32, for scale.
void Shaping_fribidi_log2vis_utf32_only(benchmark::State& state) {
    const auto& corpus = Corpus();
    std::vector<std::u32string> utf32;
    // Converted ahead of the loop so that decoding UTF-8 stays out of the figure.
    for (const auto& s : corpus) utf32.push_back(qb::ArabicShaper::ToUtf32(s));
    std::vector<FriBidiChar> visual(256);
    size_t i = 0;
    for (auto _ : state) {
        const std::u32string& s = utf32[i];
        FriBidiParType base = FRIBIDI_PAR_RTL;
        // The cast reinterprets without copying, as char32_t and FriBidiChar are both 32-bit
        // units. The null arguments skip the position maps and embedding levels.
        benchmark::DoNotOptimize(fribidi_log2vis(reinterpret_cast<const FriBidiChar*>(s.data()),
                                                 static_cast<FriBidiStrIndex>(s.size()), &base, visual.data(), nullptr,
                                                 nullptr, nullptr));
        if (++i == utf32.size()) i = 0;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

}  // namespace

// Repeated and compared by their medians: the machine is often busy with other work.
BENCHMARK(Shaping_ConvertArabicNumerals)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(Shaping_fribidi_log2vis)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(Shaping_fribidi_log2vis_utf32_only)->Repetitions(7)->ReportAggregatesOnly(true);

// The initializer makes this call run before main. The names are plain strings, so renaming either
// benchmark function must be repeated here by hand.
static const bool kShapingRatio = qb::bench::RegisterRatio("Shaping_ConvertArabicNumerals", "Shaping_fribidi_log2vis");
