#pragma once
// Pictures the game drew at its last start, kept in one file so that the next start shows its
// first screen without painting shapes or rendering text lines again: shape sprites, text line
// pictures, line widths and font metrics, each under the key of the in-memory cache it belongs to.
//
// The file is mapped once at start and consulted when an in-memory cache misses. It is used only
// when this very binary wrote it (its GNU build id) in this format; each entry carries a hash of
// its bytes, checked when the entry is first used, and every length in it is checked against the
// file. Anything else is ignored and written anew. What the first second after start used (found
// in the file or made) goes into the next file, written on a thread of its own when the start made
// a fair share of what it showed (not a few pictures of things moving with the clock). Losing the
// file only costs time.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace qb {

class KeptPictures {
public:
    enum class Kind : uint8_t { Sprite, Line, Width, Metrics, Font };
    static constexpr int kKinds = 5;
    static constexpr std::size_t kMaxFileBytes = 16u * 1024u * 1024u;  // a larger file is neither read nor written
    // What a start uses first is kept first, up to this much: a screen fading in makes new
    // pictures every frame, of no use to the next start's first frame.
    static constexpr std::size_t kRecordBytes = 14u * 1024u * 1024u;
    // Entries of an earlier start that this one did not use are carried on while the file stays
    // under this size, and dropped after that many writes without being used.
    static constexpr std::size_t kCarryBytes = 4u * 1024u * 1024u;
    static constexpr int kMaxAge = 3;
    // A file that served is written again only when what the start made is at least this share
    // (1/n) of all it kept, or a font changed.
    static constexpr std::size_t kRewriteShare = 8;
    static constexpr double kSettleSeconds = 1.0;  // what is used this long after the first frame is kept
    static constexpr uint32_t kFormat = 1;

    // `file` empty: keeps nothing (every Find misses, nothing is written).
    explicit KeptPictures(std::filesystem::path file);
    // Writes what is still to be written (a start shorter than kSettleSeconds) and waits for it.
    ~KeptPictures();
    KeptPictures(const KeptPictures&) = delete;
    KeptPictures& operator=(const KeptPictures&) = delete;

    // The kept bytes under `key`, nullopt when the file has none (or they are damaged). Valid while
    // this object lives.
    std::optional<std::span<const uint8_t>> Find(Kind kind, std::string_view key);
    // Whether what is made now is noted for the next file (the first second after start).
    bool Recording() const { return recording_ && recordBytes_ < kRecordBytes; }
    // Something made this start that the file did not hold (ignored after the recording, or when
    // the recording is full).
    void Keep(Kind kind, std::string_view key, std::string bytes);

    // Something made this start (`bytes` long) whose bytes are asked of the kind's source only when
    // the file is written, so that keeping it costs the frame that made it nothing.
    void KeepLater(Kind kind, std::string_view key, std::size_t bytes);
    // The source is about to let go of what it holds under `key`: its bytes are taken now if they
    // were kept for later.
    void Losing(Kind kind, std::string_view key);
    // Fills `out` with the bytes of what is kept under `key`; false when it is gone.
    using Source = std::function<bool(std::string_view key, std::string& out)>;
    void SetSource(Kind kind, Source source) { sources_[int(kind)] = std::move(source); }

    // After each frame, with the engine clock: kSettleSeconds after the first one the recording
    // ends and the file is written (on its own thread) if something was missing.
    void FrameDone(double now);
    // Ends the recording now; `wait`: writes on this thread.
    void Settle(bool wait = false);

    struct Stats {
        bool fileUsed = false;  // the file was there, of this build and format
        std::size_t fileBytes = 0;
        std::size_t hits = 0;     // entries taken from the file
        std::size_t misses = 0;   // entries made because the file had none
        std::size_t skipped = 0;  // made, but past kRecordBytes
        std::size_t written = 0;  // bytes of the last file written (0: none)
    };
    const Stats& stats() const { return stats_; }

    // This binary's GNU build id, read from its program headers; empty when it has none.
    static const std::string& BuildId();

private:
    struct Slot {
        const uint8_t* entry = nullptr;  // from the hash on
        std::size_t size = 0;            // of the whole entry
        std::span<const uint8_t> bytes;
        uint8_t age = 0;
        int8_t state = 0;  // 0 unchecked, 1 good, -1 damaged
        bool used = false;
    };
    void Load();
    void Unmap();
    // Notes a miss; whether what was made fits in the recording.
    bool Room(Kind kind, std::string_view key, std::size_t bytes);
    std::vector<uint8_t> Serialize();
    void Write(std::vector<uint8_t> bytes);

    std::filesystem::path file_;
    const uint8_t* map_ = nullptr;
    std::size_t mapSize_ = 0;
    std::unordered_map<std::string_view, Slot> index_[kKinds];
    std::unordered_map<std::string, std::string> made_[kKinds];
    std::unordered_map<std::string, std::size_t> later_[kKinds];  // made, bytes asked of sources_ when written
    Source sources_[kKinds];
    bool recording_ = true;
    std::size_t recordBytes_ = 0;  // of what this start used or made while recording
    std::size_t madeBytes_ = 0;    // of what it made
    bool damaged_ = false;         // an entry failed its hash: the file is written anew
    bool fontChanged_ = false;     // a font stamp was made anew: old text this start did not use is dropped
    double firstFrame_ = -1;
    Stats stats_;
    std::thread writer_;
};

}  // namespace qb
