/*
 * Keeps byte results under a kind and a key from one start of the program to the next, in a file
 * tied to this binary's build id. The constructor maps the file and indexes its entries, and Find
 * hands out views into that mapping. New results come in through Keep or KeepLater while recording
 * lasts. FrameDone, or else the destructor, ends recording through Settle, which collects the
 * bytes and writes a new file if enough has changed. Spans from Find must not outlive the object,
 * since it owns the mapping.
 */
#include "platform/gfx/KeptPictures.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xxhash.h>

#include <cstring>

#include "platform/AtomicFile.h"
#include "platform/Log.h"

namespace qb {

namespace {

// The file: a header, then the entries one after another, every part starting on 8 bytes.
//   header: magic (8), format (u32), build id length (u32), build id (padded), entry count (u32),
//           0 (u32), hash of all that (u64)
//   entry:  hash of the rest of the entry (u64), key length (u32), bytes length (u32), kind (u8),
//           age (u8), 0 (6), key (padded), bytes (padded)
constexpr char kMagic[8] = {'Q', 'B', 'K', 'E', 'P', 'T', '\x1a', '\n'};
// Hash 8, two lengths of 4, kind and age 1 each and six zeros make 24, a multiple of 8, so the key
// starts aligned.
constexpr std::size_t kEntryHead = 24;
constexpr std::size_t kMaxBuildId = 64;

std::size_t Pad8(std::size_t n) { return (n + 7) & ~std::size_t(7); }

uint32_t U32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

uint64_t U64(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void Put(std::vector<uint8_t>& out, const void* p, std::size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    out.insert(out.end(), b, b + n);
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) { Put(out, &v, sizeof v); }

void PadTo8(std::vector<uint8_t>& out) { out.resize(Pad8(out.size()), 0); }

// Leaves the id empty when the program has none. Returning 1 either way ends dl_iterate_phdr
// before it reaches the shared libraries.
int FindBuildId(dl_phdr_info* info, size_t, void* data) {
    // The first object listed is the program itself.
    auto* id = static_cast<std::string*>(data);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_NOTE) continue;
        // The note's address in the loaded program.
        const auto* p =
            reinterpret_cast<const uint8_t*>(info->dlpi_addr + ph.p_vaddr);  // NOLINT(performance-no-int-to-ptr)
        std::size_t left = ph.p_memsz;
        while (left >= sizeof(ElfW(Nhdr))) {
            ElfW(Nhdr) note;
            std::memcpy(&note, p, sizeof note);
            // Name and descriptor are each padded to 4 bytes: a 20-byte id named GNU with its zero
            // takes 12 + 4 + 20 = 36. A size beyond what is left ends the walk through this
            // segment.
            const std::size_t name = (note.n_namesz + 3) & ~3u, desc = (note.n_descsz + 3) & ~3u;
            const std::size_t size = sizeof note + name + desc;
            if (size > left) break;
            if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(p + sizeof note, "GNU", 4) == 0 &&
                note.n_descsz <= kMaxBuildId) {
                id->assign(reinterpret_cast<const char*>(p + sizeof note + name), note.n_descsz);
                return 1;
            }
            p += size;
            left -= size;
        }
    }
    return 1;
}

bool TextKind(KeptPictures::Kind k) {
    return k == KeptPictures::Kind::Line || k == KeptPictures::Kind::Width || k == KeptPictures::Kind::Metrics;
}

}  // namespace

const std::string& KeptPictures::BuildId() {
    static const std::string id = [] {
        std::string s;
        dl_iterate_phdr(FindBuildId, &s);
        return s;
    }();
    return id;
}

KeptPictures::KeptPictures(std::filesystem::path file) : file_(std::move(file)) {
    // Without a build id nothing could tell this binary's file from another's.
    if (file_.empty() || BuildId().empty()) {
        // With no file and no recording the object does nothing: the index stays empty, so Find
        // misses, and Room refuses.
        file_.clear();
        recording_ = false;
        return;
    }
    Load();
}

KeptPictures::~KeptPictures() {
    // Settle may still copy entries out of the mapping, so it comes before Unmap; the writer
    // thread uses file_ and must end before the members go.
    if (recording_) Settle(true);
    if (writer_.joinable()) writer_.join();
    Unmap();
}

void KeptPictures::Unmap() {
    for (auto& index : index_) index.clear();
    if (map_) munmap(const_cast<uint8_t*>(map_), mapSize_);
    map_ = nullptr;
    mapSize_ = 0;
}

// Checks the layout of the whole file but leaves the hash of each entry to its first use, so a
// start need not read all the contents. A bad header or length drops the whole file and empties
// the index.
void KeptPictures::Load() {
    const int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    const bool sized =
        ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 32 && std::size_t(st.st_size) <= kMaxFileBytes;
    void* m = sized ? ::mmap(nullptr, std::size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
    ::close(fd);
    if (m == MAP_FAILED) return;
    map_ = static_cast<const uint8_t*>(m);
    mapSize_ = std::size_t(st.st_size);
    stats_.fileBytes = mapSize_;

    const uint8_t* p = map_;
    const std::size_t size = mapSize_;
    const std::string& id = BuildId();
    // Header: magic, format, build id.
    if (size < Pad8(16 + id.size()) + 16 || std::memcmp(p, kMagic, sizeof kMagic) != 0 || U32(p + 8) != kFormat ||
        U32(p + 12) != id.size() || std::memcmp(p + 16, id.data(), id.size()) != 0) {
        Unmap();
        return;
    }
    // With a 20-byte id this is 40: the count is at 40, a zero at 44, the hash of the first 48
    // bytes at 48 and the first entry at 56.
    std::size_t pos = Pad8(16 + id.size());
    const uint32_t count = U32(p + pos);
    if (U64(p + pos + 8) != XXH3_64bits(p, pos + 8) || count > (size - pos - 16) / kEntryHead) {
        Unmap();
        return;
    }
    pos += 16;
    for (uint32_t i = 0; i < count; ++i) {
        if (size - pos < kEntryHead) {
            Unmap();
            return;
        }
        const uint8_t* e = p + pos;
        const std::size_t keyLen = U32(e + 8), bytesLen = U32(e + 12);
        const uint8_t kind = e[16], age = e[17];
        const std::size_t keyPad = Pad8(keyLen), bytesPad = Pad8(bytesLen);
        // The order keeps the subtractions from wrapping: the key is known to fit before its
        // length is taken off for the bytes.
        if (kind >= kKinds || keyPad > size - pos - kEntryHead || bytesPad > size - pos - kEntryHead - keyPad) {
            Unmap();
            return;
        }
        const std::string_view key(reinterpret_cast<const char*>(e + kEntryHead), keyLen);
        Slot slot;
        slot.entry = e;
        slot.size = kEntryHead + keyPad + bytesPad;
        slot.bytes = {e + kEntryHead + keyPad, bytesLen};
        slot.age = age;
        index_[kind].emplace(key, slot);
        pos += slot.size;
    }
    stats_.fileUsed = true;
}

std::optional<std::span<const uint8_t>> KeptPictures::Find(Kind kind, std::string_view key) {
    auto& index = index_[int(kind)];
    auto it = index.find(key);
    if (it == index.end()) return std::nullopt;
    Slot& s = it->second;
    // State 0 is unchecked, 1 intact and -1 damaged. The hash is computed once; a damaged entry
    // then counts as missing and speaks for a rewrite in Settle.
    if (s.state == 0) {
        s.state = U64(s.entry) == XXH3_64bits(s.entry + 8, s.size - 8) ? 1 : -1;
        damaged_ = damaged_ || s.state < 0;
    }
    if (s.state < 0) return std::nullopt;
    if (recording_ && !s.used) {
        s.used = true;
        recordBytes_ += s.size;
    }
    ++stats_.hits;
    return s.bytes;
}

// Reserves the size a new entry will take in the file: a 5-byte key with 10 bytes needs 24 + 8 +
// 16 = 48. Entries found and entries made share the limit kRecordBytes. A font counts as changed
// even when there is no room for it.
bool KeptPictures::Room(Kind kind, std::string_view key, std::size_t bytes) {
    if (!recording_) return false;
    ++stats_.misses;
    if (kind == Kind::Font) fontChanged_ = true;
    const std::size_t size = kEntryHead + Pad8(key.size()) + Pad8(bytes);
    if (recordBytes_ + size > kRecordBytes) {
        ++stats_.skipped;
        return false;
    }
    recordBytes_ += size;
    madeBytes_ += size;
    return true;
}

void KeptPictures::Keep(Kind kind, std::string_view key, std::string bytes) {
    if (Room(kind, key, bytes.size())) made_[int(kind)].insert_or_assign(std::string(key), std::move(bytes));
}

// Reserves the space but not the bytes, which sources_ supplies in Settle, or in Losing if they
// are about to go.
void KeptPictures::KeepLater(Kind kind, std::string_view key, std::size_t bytes) {
    if (Room(kind, key, bytes)) later_[int(kind)].insert_or_assign(std::string(key), bytes);
}

// Call this while the source can still supply the bytes. They are taken only at the length
// KeepLater reserved, since the size limit rests on it; otherwise the entry is forgotten.
void KeptPictures::Losing(Kind kind, std::string_view key) {
    auto& later = later_[int(kind)];
    if (later.empty()) return;
    auto it = later.find(std::string(key));
    if (it == later.end()) return;
    std::string bytes;
    if (sources_[int(kind)] && sources_[int(kind)](key, bytes) && bytes.size() == it->second)
        made_[int(kind)].insert_or_assign(it->first, std::move(bytes));
    later.erase(it);
}

void KeptPictures::FrameDone(double now) {
    if (!recording_) return;
    if (firstFrame_ < 0)
        firstFrame_ = now;
    else if (now - firstFrame_ >= kSettleSeconds)
        Settle();
}

// Orders the file as entries made now, then file entries used now, both with age 0, then unused
// ones with their age raised by one. The list holds views into made_ and the mapping, so both must
// stay unchanged until the bytes are copied.
std::vector<uint8_t> KeptPictures::Serialize() {
    struct Out {
        int kind;
        std::string_view key;
        std::span<const uint8_t> bytes;
        uint8_t age;
    };
    std::vector<Out> out;
    std::size_t total = 0;
    auto add = [&](int kind, std::string_view key, std::span<const uint8_t> bytes, uint8_t age) {
        out.push_back({kind, key, bytes, age});
        total += kEntryHead + Pad8(key.size()) + Pad8(bytes.size());
    };
    for (int k = 0; k < kKinds; ++k)
        for (auto& [key, bytes] : made_[k])
            add(k, key, {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, 0);
    for (int k = 0; k < kKinds; ++k)
        for (auto& [key, slot] : index_[k])
            if (slot.used && slot.state > 0 && !made_[k].count(std::string(key))) add(k, key, slot.bytes, 0);
    // What earlier starts used and this one did not, while there is room; text of a font that
    // changed is of no use any more.
    for (int k = 0; k < kKinds; ++k) {
        if (fontChanged_ && TextKind(Kind(k))) continue;
        for (auto& [key, slot] : index_[k]) {
            // An entry that stays unused drops out once its age reaches kMaxAge. One too large for
            // the room left is passed over, as a smaller one may still fit.
            if (slot.used || slot.age >= kMaxAge || total + slot.size > kCarryBytes) continue;
            // Without this check damaged bytes would get a fresh hash and pass as intact next
            // time.
            if (slot.state == 0) slot.state = U64(slot.entry) == XXH3_64bits(slot.entry + 8, slot.size - 8) ? 1 : -1;
            if (slot.state > 0 && !made_[k].count(std::string(key))) add(k, key, slot.bytes, uint8_t(slot.age + 1));
        }
    }

    const std::string& id = BuildId();
    std::vector<uint8_t> file;
    file.reserve(Pad8(16 + id.size()) + 16 + total);
    Put(file, kMagic, sizeof kMagic);
    PutU32(file, kFormat);
    PutU32(file, uint32_t(id.size()));
    Put(file, id.data(), id.size());
    PadTo8(file);
    PutU32(file, uint32_t(out.size()));
    PutU32(file, 0);
    const uint64_t headHash = XXH3_64bits(file.data(), file.size());
    Put(file, &headHash, sizeof headHash);
    for (const Out& o : out) {
        const std::size_t start = file.size();
        file.resize(start + 8, 0);  // the hash, once the rest is there
        PutU32(file, uint32_t(o.key.size()));
        PutU32(file, uint32_t(o.bytes.size()));
        const uint8_t kindAge[8] = {uint8_t(o.kind), o.age, 0, 0, 0, 0, 0, 0};
        Put(file, kindAge, sizeof kindAge);
        Put(file, o.key.data(), o.key.size());
        PadTo8(file);
        Put(file, o.bytes.data(), o.bytes.size());
        PadTo8(file);
        // Covers all after the hash field, padding included, just as Find checks it.
        const uint64_t h = XXH3_64bits(file.data() + start + 8, file.size() - start - 8);
        std::memcpy(file.data() + start, &h, sizeof h);
    }
    return file;
}

void KeptPictures::Settle(bool wait) {
    if (!recording_) return;
    // Cleared first so that the rest runs once: assigning to writer_ while it holds a thread would
    // terminate the program.
    recording_ = false;
    // The file held everything (or all that fits), or all but a few pictures of things that move
    // with the clock (a window's bobbing letters land elsewhere at every start): nothing to write.
    const bool worth = !stats_.fileUsed || damaged_ || fontChanged_ || madeBytes_ * kRewriteShare >= recordBytes_;
    // With nothing new there is no write, even if the file was damaged. With an intact file and
    // unchanged fonts, the new bytes must be at least one part in kRewriteShare of the record.
    if (file_.empty() || madeBytes_ == 0 || !worth) return;
    // What is still there of what was kept for later (a cache may have let some of it go).
    for (int k = 0; k < kKinds; ++k) {
        for (auto& [key, size] : later_[k]) {
            std::string bytes;
            if (sources_[k] && sources_[k](key, bytes) && bytes.size() == size) made_[k].emplace(key, std::move(bytes));
        }
        later_[k].clear();
    }
    std::vector<uint8_t> bytes = Serialize();
    for (auto& made : made_) made.clear();
    // Load refuses a file above this size, so writing one would be useless.
    if (bytes.size() > kMaxFileBytes) {
        Log::Warning("The pictures of this start (" + std::to_string(bytes.size() >> 20) +
                     " MB) are too many to keep for the next one");
        return;
    }
    stats_.written = bytes.size();
    if (wait)
        Write(std::move(bytes));
    else
        writer_ = std::thread([this, b = std::move(bytes)]() mutable { Write(std::move(b)); });
}

// May run on writer_, so it uses only its own bytes and file_, which does not change after the
// constructor. If the directory cannot be made, the program goes on without a new file.
void KeptPictures::Write(std::vector<uint8_t> bytes) {
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    if (ec) {
        Log::Warning("Cannot keep this start's pictures in " + file_.parent_path().string() + ": " + ec.message());
        return;
    }
    AtomicFile::Write(file_, bytes);  // says why when it fails
}

}  // namespace qb
