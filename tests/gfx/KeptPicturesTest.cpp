// Pictures kept from one start to the next: the screens drawn from them are the very pixels drawn
// without them; a damaged, foreign or stale file is ignored and written anew; the file is written
// a second after the first frame and only when the start made something it did not hold.
#include "platform/gfx/KeptPictures.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <xxhash.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../GameFixture.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/gfx/PainterSprite.h"
#include "platform/gfx/TextRenderer.h"

namespace qb {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty vector, not an error.
std::vector<uint8_t> Bytes(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces the whole content. The folder must already exist, since a stream does not create it.
void SetBytes(const fs::path& f, const std::vector<uint8_t>& b) {
    std::ofstream(f, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(b.data()), b.size());
}

// The game's fixture for its reset of shared state; each start makes its own engine.
// Changes the bytes of every entry of `kind` in a kept file, its hash made to match again.
void RewriteEntries(const fs::path& f, KeptPictures::Kind kind, const std::function<void(std::string&)>& change) {
    std::vector<uint8_t> in = Bytes(f), out;
    auto u32 = [&](size_t at) {
        uint32_t v;
        std::memcpy(&v, in.data() + at, 4);
        return v;
    };
    // Rounds up to a multiple of 8, the alignment of the file's parts: 13 becomes 16, and 16 stays
    // 16.
    auto pad = [](size_t n) { return (n + 7) & ~size_t(7); };
    // The header is 16 bytes and then a text whose length stands at offset 12. After its padding
    // comes a block of 16 bytes that begins with the number of entries.
    size_t pos = pad(16 + u32(12));
    const uint32_t count = u32(pos);
    pos += 16;
    // The header is copied as it is, which holds because entries are changed but none are added or
    // removed.
    out.assign(in.begin(), in.begin() + long(pos));
    for (uint32_t i = 0; i < count; ++i) {
        // An entry has 24 bytes of head: the hash at 0, the key length at 8, the byte length at 12
        // and the kind at 16. The padded key follows, then the padded bytes.
        const size_t keyLen = u32(pos + 8), len = u32(pos + 12);
        std::string bytes(reinterpret_cast<const char*>(in.data() + pos + 24 + pad(keyLen)), len);
        if (in[pos + 16] == uint8_t(kind)) change(bytes);
        const size_t start = out.size();
        out.insert(out.end(), in.begin() + long(pos), in.begin() + long(pos + 24 + pad(keyLen)));
        // The change may have altered the size, so the length in the copied head has to be set
        // again.
        const uint32_t newLen = uint32_t(bytes.size());
        std::memcpy(out.data() + start + 12, &newLen, 4);
        out.insert(out.end(), bytes.begin(), bytes.end());
        out.resize(pad(out.size()), 0);
        // The hash covers everything in the entry after its own 8 bytes, padding included, so it
        // can only be computed once the length is patched and the padding added.
        const uint64_t h = XXH3_64bits(out.data() + start + 8, out.size() - start - 8);
        std::memcpy(out.data() + start, &h, 8);
        // Steps by the old length, because pos walks the input and not the rewritten output.
        pos += 24 + pad(keyLen) + pad(len);
    }
    SetBytes(f, out);
}

// Works in a folder named after the process and the test, so tests running side by side do not
// meet. The "cache" folder is deliberately not created here: writing the kept file has to make it.
class KeptPicturesTest : public test::GameTest {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("qb-kept-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
        file = root / "cache" / "pictures.bin";
    }
    void TearDown() override { fs::remove_all(root); }

    struct Shot {
        std::vector<uint32_t> first, settled;  // the first frame, and one after the recording
        KeptPictures::Stats atFirst, stats;    // after the first frame, and at the end
    };
    // A start of the real game on a fresh player in `scene`, drawn headless, keeping its pictures
    // in `kept` (empty: none).
    Shot Start(int scene, const fs::path& kept, int frames = 70) {
        // The player's data is wiped for each start, while the kept file lies outside this folder
        // and survives. With the same seed too, two starts differ only in where their pictures
        // come from.
        const fs::path data = root / "data";
        fs::remove_all(data);
        fs::create_directories(data);
        PreferenceDatabase::OpenShared(data);
        ResetStatics();
        Random::Seed(20261223);
        Shot shot;
        {
            // The engine lives in its own scope so that it is gone, and has written what it kept,
            // before the shared database is closed and the statics are reset.
            Engine engine(EngineOptions{.assetsDir = QB_SOURCE_ASSETS, .dataDir = data, .keptPictures = kept});
            SceneCatalog::RegisterAll(engine.scenes());
            engine.scenes().LoadScene(scene);
            engine.ApplySceneLoad();
            engine.Frame();
            shot.first = engine.display()->ReadPixels();
            // There is nothing to ask when the start was given no file; the statistics then stay
            // at their defaults.
            if (engine.renderer()->kept()) shot.atFirst = engine.renderer()->kept()->stats();
            // One frame has already run. With frames at 1 nothing more is drawn and settled equals
            // first; at 60 frames a second the default of 70 lasts about 1.17 seconds, past the
            // second of recording.
            engine.RunFrames(frames - 1);
            shot.settled = engine.display()->ReadPixels();
            if (engine.renderer()->kept()) shot.stats = engine.renderer()->kept()->stats();
        }
        PreferenceDatabase::CloseShared();
        ResetStatics();
        return shot;
    }

    fs::path root, file;
};

TEST_F(KeptPicturesTest, HomeAndGameScreensDrawTheSamePixelsFromTheFileAsWithout) {
    for (int scene : {0, 2}) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        // The previous scene's file would otherwise serve the start that is meant to be cold.
        fs::remove(file);
        const Shot plain = Start(scene, {});
        const Shot cold = Start(scene, file);
        ASSERT_TRUE(fs::exists(file));
        const Shot warm = Start(scene, file);
        EXPECT_FALSE(cold.stats.fileUsed);
        // Guards against passing with hardly anything kept, when the comparisons below would prove
        // little.
        EXPECT_GT(cold.stats.misses, 20u);
        EXPECT_TRUE(warm.stats.fileUsed);
        EXPECT_EQ(warm.atFirst.misses, 0u) << "the second start finds everything its first frame draws";
        EXPECT_GT(warm.atFirst.hits, 20u);
        EXPECT_EQ(warm.stats.misses, warm.stats.skipped) << "and all that was kept of its first second";
        // What the cold start missed and did not skip went into the file, so the warm start must
        // find at least that much: 100 misses with 10 skipped would ask for 90 hits.
        EXPECT_GE(warm.stats.hits, cold.stats.misses - cold.stats.skipped);
        EXPECT_EQ(warm.stats.written, 0u) << "nothing new: nothing written";
        ASSERT_EQ(plain.first.size(), warm.first.size());
        EXPECT_TRUE(plain.first == cold.first);
        EXPECT_TRUE(plain.first == warm.first) << "the first frame from the file";
        EXPECT_TRUE(plain.settled == warm.settled);
        EXPECT_LT(cold.stats.written, KeptPictures::kMaxFileBytes);
    }
}

TEST_F(KeptPicturesTest, ADamagedForeignOrStaleFileIsIgnoredAndWrittenAnew) {
    const Shot plain = Start(0, {}, 1);
    // A single frame ends well within the second of recording, so the file is written when the
    // engine closes.
    Start(0, file, 1);
    const std::vector<uint8_t> good = Bytes(file);
    // Makes sure the file is big enough for the cuts and offsets below to fall where their names
    // say.
    ASSERT_GT(good.size(), 4096u);
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
    } cases[] = {
        {"empty", [](auto& b) { b.clear(); }},
        {"cut short in the header", [](auto& b) { b.resize(40); }},
        {"cut short in an entry", [](auto& b) { b.resize(b.size() / 2 + 3); }},
        {"a changed pixel", [](auto& b) { b[b.size() / 2] ^= 0x40; }},
        {"a changed byte further on", [](auto& b) { b[b.size() / 3] ^= 0x7f; }},
        {"another build", [](auto& b) { b[16] ^= 1; }},
        {"another format", [](auto& b) { b[8] += 1; }},
        {"not this game's", [](auto& b) { std::fill(b.begin(), b.end(), uint8_t(0xA5)); }},
        {"larger than kept", [](auto& b) { b.resize(KeptPictures::kMaxFileBytes + 1, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Damage is done to a copy, so the cases do not add up.
        std::vector<uint8_t> bad = good;
        c.damage(bad);
        SetBytes(file, bad);
        const Shot shot = Start(0, file, 1);
        EXPECT_TRUE(shot.first == plain.first) << "never a wrong pixel";
        // Something must have been made again, which shows that the damage was noticed and not
        // merely harmless.
        EXPECT_GT(shot.stats.misses, 0u);
        // No misses at all this time: the rewritten file holds the pictures of the whole frame,
        // not only those the damage had cost.
        const Shot again = Start(0, file, 1);
        EXPECT_EQ(again.stats.misses, 0u) << "written anew whole";
        EXPECT_TRUE(again.first == plain.first);
    }
}

TEST(KeptPictures, SpriteBytesThatDoNotDescribeASpriteAreRefused) {
    std::vector<uint32_t> px(6 * 3, 0u);
    // Indices 7 and 8 are columns 1 and 2 of the middle row, one opaque and one translucent; the
    // other rows stay clear.
    px[7] = 0xff112233u;
    px[8] = 0x80112233u;
    const PainterSprite sprite = PainterSprite::FromPixels(6, 3, px);
    std::string good;
    sprite.AppendTo(good);
    // width, height, mask, 18 pixels, 4 row starts, then the runs (x, length, kind)
    const size_t runs = 12 + 18 * 4 + 4 * 4;
    // Overwrites one 32-bit field. The first run starts at 12 + 72 + 16 = 100, with its length at
    // 104 and its kind at 108. That run begins at column 1, so a length of 6 would end at 7 in a
    // row of 6. Two drawn pixels make at most two runs, so a row start of 3 is already greater
    // than the next one.
    auto u32 = [](std::string& b, size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); };
    struct Case {
        const char* name;
        std::function<void(std::string&)> damage;
    } cases[] = {
        {"cut short", [](std::string& b) { b.resize(b.size() - 4); }},
        {"no pixels", [&](std::string& b) { u32(b, 0, 0); }},
        {"too large", [&](std::string& b) { u32(b, 0, 1u << 20); }},
        {"a run past its row", [&](std::string& b) { u32(b, runs + 4, 6); }},
        {"a run starting past its row", [&](std::string& b) { u32(b, runs, 6); }},
        {"a clear run", [&](std::string& b) { u32(b, runs + 8, 0); }},
        {"rows out of order", [&](std::string& b) { u32(b, 12 + 18 * 4 + 4, 3); }},
        {"a row start past the runs", [&](std::string& b) { u32(b, 12 + 18 * 4 + 12, 9); }},
    };
    // Entries in the kept file start at multiples of 8, and the test hands over bytes aligned the
    // same way.
    alignas(8) uint8_t buf[512];
    PainterSprite out;
    ASSERT_LE(good.size(), sizeof buf);
    std::memcpy(buf, good.data(), good.size());
    // The undamaged bytes must be accepted first; otherwise the refusals below could have some
    // other cause.
    ASSERT_TRUE(PainterSprite::Read({buf, good.size()}, 1000, out));
    EXPECT_EQ(out.Width(), 6);
    EXPECT_EQ(out.Pixels()[8], 0x80112233u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bad = good;
        c.damage(bad);
        std::memcpy(buf, bad.data(), bad.size());
        EXPECT_FALSE(PainterSprite::Read({buf, bad.size()}, 1000, out));
    }
}

TEST_F(KeptPicturesTest, TheFileIsWrittenASecondAfterTheFirstFrameAndOnlyWhenSomethingWasMissing) {
    {
        KeptPictures kept(file);
        EXPECT_FALSE(kept.Find(KeptPictures::Kind::Width, "a"));
        kept.Keep(KeptPictures::Kind::Width, "a", "1234");
        // Times are in seconds, and the first call sets the start of the recording: 10.5 is still
        // inside it, and 11.0, exactly one second on, ends it and writes.
        kept.FrameDone(10.0);  // the first frame
        kept.FrameDone(10.5);
        EXPECT_TRUE(kept.Recording());
        EXPECT_EQ(kept.stats().written, 0u);
        kept.FrameDone(11.0);
        EXPECT_FALSE(kept.Recording());
        EXPECT_GT(kept.stats().written, 0u);
        kept.Keep(KeptPictures::Kind::Width, "b", "5678");  // too late to be kept
    }
    ASSERT_TRUE(fs::exists(file));
    const auto written = fs::last_write_time(file);
    {
        KeptPictures kept(file);
        const auto a = kept.Find(KeptPictures::Kind::Width, "a");
        ASSERT_TRUE(a);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(a->data()), a->size()), "1234");
        // Kept after the recording had ended, so it never reached the file.
        EXPECT_FALSE(kept.Find(KeptPictures::Kind::Width, "b"));
        EXPECT_FALSE(kept.Find(KeptPictures::Kind::Line, "a")) << "kinds apart";
        // The second call is two seconds after the first, so the recording ends here, with no miss
        // to write.
        kept.FrameDone(0);
        kept.FrameDone(2);
        EXPECT_EQ(kept.stats().written, 0u);
    }
    EXPECT_EQ(fs::last_write_time(file), written) << "the same start keeps nothing new";
    {
        // A start quitting within the second still keeps what it made, with what it used.
        KeptPictures kept(file);
        // This find matters although its result is dropped: it marks "a" as used, so the rewrite
        // carries it along with "c". The next block looks for both.
        kept.Find(KeptPictures::Kind::Width, "a");
        // No frame is ever reported here; the write happens as the object is destroyed. These
        // 10000 bytes are enough to be worth it, unlike the 100 of "d" below.
        kept.Keep(KeptPictures::Kind::Sprite, "c", std::string(10000, 'x'));
    }
    {
        KeptPictures kept(file);
        EXPECT_TRUE(kept.Find(KeptPictures::Kind::Width, "a"));
        EXPECT_TRUE(kept.Find(KeptPictures::Kind::Sprite, "c"));
        // A few small pictures new among many found (a letter bobbing elsewhere): not worth a write.
        kept.Keep(KeptPictures::Kind::Sprite, "d", std::string(100, 'x'));
        // Ends the recording at once, so the decision not to write can be checked without
        // reporting frames.
        kept.Settle();
        EXPECT_EQ(kept.stats().written, 0u);
    }
    // Opens the file once more to show that the earlier content is intact and "d" was really left
    // out.
    KeptPictures kept(file);
    EXPECT_TRUE(kept.Find(KeptPictures::Kind::Sprite, "c"));
    EXPECT_FALSE(kept.Find(KeptPictures::Kind::Sprite, "d"));
}

TEST_F(KeptPicturesTest, AFolderThatCannotTakeTheFileCostsOneLogLine) {
    // A plain file takes the folder's name, so the folder for the kept pictures cannot be created.
    std::ofstream(root / "cache") << "a file where the folder would be";
    std::vector<std::string> lines;
    // Collects the lines of both starts below, so the single line expected also means that the
    // start without a file logs nothing.
    Log::Sink old = Log::SetSink([&](Log::Level, std::string_view m) { lines.emplace_back(m); });
    const Shot plain = Start(0, {}, 1);
    const Shot shot = Start(0, file, 1);
    // Put back before the checks, so that a failing assertion cannot leave a sink that refers to
    // this test's locals.
    Log::SetSink(old);
    EXPECT_TRUE(shot.first == plain.first);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Cannot keep"), std::string::npos) << lines[0];
}

TEST_F(KeptPicturesTest, TextOfAFontFileThatChangedIsMadeAgain) {
    // Works on a copy of the font, because the test changes the file's time.
    const fs::path fonts = root / "fonts";
    fs::create_directories(fonts);
    fs::copy_file(fs::path(QB_SOURCE_ASSETS) / "fonts" / "NotoNaskhArabic-Regular.ttf",
                  fonts / "NotoNaskhArabic-Regular.ttf");
    std::unique_ptr<Display> display = Display::CreateHeadless(400, 100);
    ASSERT_TRUE(display);
    const std::string line = "كلمة 12";
    struct Drawn {
        float width = 0, height = 0;
        std::vector<uint32_t> pixels;
        KeptPictures::Stats stats;
    };
    // Each call stands for a new start: it opens the file afresh and, as no frame is reported,
    // writes it when kept goes out of scope. The text renderer holds a pointer to kept and is
    // declared after it, so it goes first.
    auto draw = [&] {
        Drawn d;
        KeptPictures kept(file);
        TextRenderer text(display->Renderer(), fonts.string());
        text.SetKept(&kept);
        d.width = text.MeasureWidth(line, "NotoNaskhArabic-Regular", 40);
        d.height = text.LineHeight("NotoNaskhArabic-Regular", 40);
        int w = 0, h = 0;
        SDL_Texture* tex = text.LineTexture(line, "NotoNaskhArabic-Regular", 40, &w, &h);
        EXPECT_TRUE(tex);
        // The display is shared by all rounds; clearing it to opaque black removes what the round
        // before had drawn.
        SDL_SetRenderDrawColor(display->Renderer(), 0, 0, 0, 255);
        SDL_RenderClear(display->Renderer());
        const SDL_Rect dst{0, 0, w, h};
        SDL_RenderCopy(display->Renderer(), tex, nullptr, &dst);
        d.pixels = display->ReadPixels();
        d.stats = kept.stats();
        return d;
    };
    const Drawn cold = draw();
    const Drawn warm = draw();
    EXPECT_EQ(warm.stats.misses, 0u);
    EXPECT_GE(warm.stats.hits, 4u) << "font, width, metrics, line";
    // Only the modification time moves, by five seconds. The glyphs are the same, so the new
    // pictures must equal the old.
    fs::last_write_time(fonts / "NotoNaskhArabic-Regular.ttf",
                        fs::last_write_time(fonts / "NotoNaskhArabic-Regular.ttf") + std::chrono::seconds(5));
    const Drawn changed = draw();
    // The stamp is still found under its key but no longer matches the font, so it may count as a
    // hit while everything made with it is missed.
    EXPECT_LE(changed.stats.hits, 1u) << "nothing of the old font but its stamp";
    EXPECT_EQ(changed.stats.misses, 4u);
    const Drawn after = draw();
    EXPECT_EQ(after.stats.misses, 0u);
    // As if FreeType had been updated since: its file is not the one the stamp names.
    RewriteEntries(file, KeptPictures::Kind::Font, [](std::string& stamp) {
        // The library's name in the stamp ends with a NUL, and the character after that is the one
        // changed. Swapping '1' for '2', and anything else for '1', makes sure it really differs.
        // RewriteEntries fixes the hash, so the entry is turned down for what it says and not as
        // damaged.
        const size_t at = stamp.find("libfreetype");
        ASSERT_NE(at, std::string::npos) << "the stamp names the libraries that drew the text";
        const size_t size = stamp.find('\0', at) + 1;
        stamp[size] = stamp[size] == '1' ? '2' : '1';
    });
    const Drawn updated = draw();
    EXPECT_EQ(updated.stats.misses, 4u) << "text of another FreeType is made again";
    // No round changed the font's outlines or the text, so kept or made again, the results must be
    // equal.
    for (const Drawn* d : {&warm, &changed, &after, &updated}) {
        EXPECT_EQ(d->width, cold.width);
        EXPECT_EQ(d->height, cold.height);
        EXPECT_TRUE(d->pixels == cold.pixels);
    }
    // Rounds that all measured nothing would agree with each other as well; this rules that out.
    EXPECT_GT(cold.width, 40.0f);
}

}  // namespace
}  // namespace qb
