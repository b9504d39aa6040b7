#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace qb {

// Reports the players send about a word (its meaning is wrong, it is no real word, it is
// offensive, or a word is missing from a level). They are kept in the data folder until the
// game's server has them, so a report made offline is sent the next time the server answers.
class WordReports : public Component {
public:
    enum class Kind { WrongMeaning, NotAWord, Offensive, MissingWord };
    struct Report {
        std::string word;
        Kind kind = Kind::WrongMeaning;
        int level = 0;     // 1-based level it was seen in (0: none)
        std::string note;  // free text (at most a few words)
    };
    static constexpr const char* kFileName = "word-reports.json";
    static constexpr std::size_t kMaxPending = 200;  // the oldest go beyond this

    // Keeps a report and tries to send what is waiting.
    static bool Add(const Report& report);
    static std::vector<Report> Pending();
    static std::string KindName(Kind kind);  // the server's name of the kind
    // Sends every waiting report; those the server took (or refused as malformed) leave the file.
    static Routine SendPending();

    static inline Handle<WordReports> instance;
    void Awake() override;
    void OnDestroy() override;
    void Start() override;  // one try per scene

private:
    static std::filesystem::path File();
    static bool Store(const std::vector<Report>& reports);
    static inline bool sending_ = false;
};

}  // namespace qb
