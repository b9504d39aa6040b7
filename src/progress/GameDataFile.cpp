/*
 * Turns a progress record into the save file's bytes and back, without touching the disk. Encode
 * builds the payload in one Writer, frames it with a header in a second and appends a digest of
 * everything before it. Decode checks header and digest first, then parses the payload through a
 * Reader whose failure flag is judged once at the end. Both functions spell out the field order by
 * hand, so a change in one needs the same change in the other. New fields go at the end, behind a
 * higher format version, so that older files still parse.
 */
#include "progress/GameDataFile.h"

#include <array>
#include <cstring>

#include <openssl/evp.h>

namespace qb {

namespace {

constexpr std::array<std::uint8_t, 4> kMagic = {'Q', 'B', 'S', 'V'};
// Magic 4, version 2, flags 2 and payload length 4 bytes make 12.
constexpr std::size_t kHeaderSize = 12;
constexpr std::size_t kDigestSize = 32;

class Writer {
public:
    std::vector<std::uint8_t> bytes;
    template <class T>
    void Int(T v) {
        using U = std::make_unsigned_t<T>;
        const U u = static_cast<U>(v);
        // Shifting puts the low byte first whatever the machine's own byte order: a u32 of 300
        // becomes 2C 01 00 00. The unsigned copy keeps the bits of a negative number, so an i32 of
        // -1 becomes FF FF FF FF.
        for (std::size_t i = 0; i < sizeof(T); ++i) bytes.push_back(static_cast<std::uint8_t>((u >> (8 * i)) & 0xFF));
    }
    void Float(float f) {
        std::uint32_t bits;
        // The raw bits are stored, so a score comes back without any rounding.
        std::memcpy(&bits, &f, 4);
        Int(bits);
    }
    void Text(const std::string& s) {
        Int(static_cast<std::uint32_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
};

// Bounds-checked cursor over bytes it does not own; the buffer behind the span must outlive it.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> b) : b_(b) {}
    // Once false it stays false, and later reads return zero or empty without advancing. That lets
    // Decode read a run of fields and test the flag once.
    bool ok = true;
    template <class T>
    T Int() {
        if (!Need(sizeof(T))) return 0;
        using U = std::make_unsigned_t<T>;
        U u = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) u |= static_cast<U>(static_cast<U>(b_[pos_ + i]) << (8 * i));
        pos_ += sizeof(T);
        return static_cast<T>(u);
    }
    float Float() {
        const std::uint32_t bits = Int<std::uint32_t>();
        float f;
        std::memcpy(&f, &bits, 4);
        return f;
    }
    bool Bool() {
        const auto v = Int<std::uint8_t>();
        // A byte other than 0 or 1 fails the whole read instead of counting as true.
        if (v > 1) ok = false;
        return v == 1;
    }
    // A count of `unit`-byte items that must fit in what is left.
    std::size_t Count(std::size_t unit) {
        const auto n = Int<std::uint32_t>();
        // The product is taken in 64 bits so that a huge count cannot wrap. With 19 bytes left, a
        // count of 5 floats needs 20 and fails here, before the caller sizes a vector by it.
        if (!ok || static_cast<std::uint64_t>(n) * unit > b_.size() - pos_) {
            ok = false;
            return 0;
        }
        return n;
    }
    std::string Text() {
        const std::size_t n = Count(1);
        if (!ok) return {};
        std::string s(reinterpret_cast<const char*>(b_.data() + pos_), n);
        pos_ += n;
        return s;
    }
    bool AtEnd() const { return pos_ == b_.size(); }

private:
    bool Need(std::size_t n) {
        // pos_ never passes the end, so the subtraction cannot wrap, whereas pos_ + n could for a
        // large n.
        if (!ok || b_.size() - pos_ < n) {
            ok = false;
            return false;
        }
        return true;
    }
    std::span<const std::uint8_t> b_;
    std::size_t pos_ = 0;
};

std::array<std::uint8_t, kDigestSize> Digest(std::span<const std::uint8_t> bytes) {
    std::array<std::uint8_t, kDigestSize> out{};
    unsigned int len = 0;
    EVP_Digest(bytes.data(), bytes.size(), out.data(), &len, EVP_sha256(), nullptr);
    return out;
}

}  // namespace

std::filesystem::path GameDataFile::PathIn(const std::filesystem::path& dataDir) {
    // The texts are joined because the file name starts with "/": the path operator / would take
    // it as rooted and drop the data folder.
    return std::filesystem::path(dataDir.string() + kFileName);
}

// A record built this way has generation 0, no stars and no rows, yet is written in the current
// format.
std::vector<std::uint8_t> GameDataFile::Encode(const GameData& d, const std::string& coinSeal) {
    Record r;
    r.data = d;
    r.coinSeal = coinSeal;
    return Encode(r);
}

std::vector<std::uint8_t> GameDataFile::Encode(const Record& rec) {
    const GameData& d = rec.data;
    const std::string& coinSeal = rec.coinSeal;
    Writer p;
    p.Int<std::uint8_t>(d.isGameStartedFirstTime() ? 1 : 0);
    p.Int<std::int32_t>(d.levelsNumber());
    p.Int<std::int32_t>(d.coins());
    p.Int<std::int32_t>(d.currentLevel());
    p.Float(d.playerIncurrentLevelScore());
    p.Int(static_cast<std::uint32_t>(d.levelScore().size()));
    for (float f : d.levelScore()) p.Float(f);
    p.Int(static_cast<std::uint32_t>(d.levelLock().size()));
    for (bool b : d.levelLock()) p.Int<std::uint8_t>(b ? 1 : 0);
    p.Int<std::int32_t>(d.allowedVideoRewardNum());
    p.Int<std::int32_t>(d.findedNormalWordsNum());
    p.Int<std::int32_t>(d.findedExtraWordsNum());
    p.Int<std::int32_t>(d.curExtraWordProgress());
    p.Int<std::int32_t>(d.lastLevelCompletedNumber());
    p.Int<std::int64_t>(d.lastClaimDailyRewardServerTime());
    p.Int<std::uint8_t>(d.hasLevelUpReward() ? 1 : 0);
    p.Text(d.curAppVersion());
    p.Text(coinSeal);
    p.Int<std::int64_t>(rec.generation);
    p.Int(static_cast<std::uint32_t>(rec.stars.size()));
    for (std::uint8_t star : rec.stars) p.Int<std::uint8_t>(star);
    p.Text(rec.storedRows);

    Writer f;
    f.bytes.assign(kMagic.begin(), kMagic.end());
    // The current version is written whatever rec.version says, so a record read from an older
    // file is upgraded when encoded again.
    f.Int<std::uint16_t>(kFormatVersion);
    f.Int<std::uint16_t>(0);
    f.Int(static_cast<std::uint32_t>(p.bytes.size()));
    f.bytes.insert(f.bytes.end(), p.bytes.begin(), p.bytes.end());
    // The digest covers header and payload, so a changed version or length is caught as well as
    // changed progress.
    const auto digest = Digest(f.bytes);
    f.bytes.insert(f.bytes.end(), digest.begin(), digest.end());
    // A member of a local is not moved implicitly on return; without std::move the whole buffer
    // would be copied.
    return std::move(f.bytes);
}

std::optional<GameDataFile::Record> GameDataFile::Decode(std::span<const std::uint8_t> bytes) {
    // At least 44 bytes must be present, which keeps the header reads in bounds and the length
    // subtraction below from wrapping.
    if (bytes.size() < kHeaderSize + kDigestSize) return std::nullopt;
    if (!std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) return std::nullopt;
    Reader h(bytes.subspan(4, kHeaderSize - 4));
    const auto version = h.Int<std::uint16_t>();
    const auto flags = h.Int<std::uint16_t>();
    const auto length = h.Int<std::uint32_t>();
    // The stated length must fit exactly: a 144-byte file has to say 100. A version above the
    // current one is refused because its layout is unknown here.
    if (version < 1 || version > kFormatVersion || flags != 0 || length != bytes.size() - kHeaderSize - kDigestSize)
        return std::nullopt;
    const auto digest = Digest(bytes.first(kHeaderSize + length));
    if (!std::equal(digest.begin(), digest.end(), bytes.begin() + static_cast<std::ptrdiff_t>(kHeaderSize + length)))
        return std::nullopt;

    Reader r(bytes.subspan(kHeaderSize, length));
    Record rec;
    rec.version = version;
    GameData& d = rec.data;
    d.isGameStartedFirstTime(r.Bool());
    d.levelsNumber(r.Int<std::int32_t>());
    d.coins(r.Int<std::int32_t>());
    d.currentLevel(r.Int<std::int32_t>());
    d.playerIncurrentLevelScore(r.Float());
    // A failed count gives 0, so the vector stays empty and the loop does nothing.
    std::vector<float> scores(r.Count(4));
    for (auto& s : scores) s = r.Float();
    d.levelScore(std::move(scores));
    std::vector<bool> locks(r.Count(1));
    for (std::size_t i = 0; i < locks.size(); ++i) locks[i] = r.Bool();
    d.levelLock(std::move(locks));
    d.allowedVideoRewardNum(r.Int<std::int32_t>());
    d.findedNormalWordsNum(r.Int<std::int32_t>());
    d.findedExtraWordsNum(r.Int<std::int32_t>());
    d.curExtraWordProgress(r.Int<std::int32_t>());
    d.lastLevelCompletedNumber(r.Int<std::int32_t>());
    d.lastClaimDailyRewardServerTime(r.Int<std::int64_t>());
    d.hasLevelUpReward(r.Bool());
    d.curAppVersion(r.Text());
    rec.coinSeal = r.Text();
    // A version 1 file skips this block and keeps generation 0, so a backup with a higher
    // generation counts as newer.
    if (version >= 2) {
        rec.generation = r.Int<std::int64_t>();
        rec.stars.resize(r.Count(1));
        for (auto& star : rec.stars) {
            star = r.Int<std::uint8_t>();
            if (star > 3) r.ok = false;
        }
    }
    if (version >= 3) rec.storedRows = r.Text();
    // Leftover payload bytes are rejected too, since they mean that the fields and the layout
    // disagree.
    if (!r.ok || !r.AtEnd() || d.levelsNumber() < 0 || d.levelScore().size() > kMaxLevels ||
        d.levelLock().size() > kMaxLevels || rec.stars.size() > kMaxLevels || rec.generation < 0)
        return std::nullopt;
    return rec;
}

}  // namespace qb
