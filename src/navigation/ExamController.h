#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "game/GameLevel.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace qb {

class DailyTableView;
class Pan;
class Text;
class PrizeChanceCircle;

// The daily exam (build index 12): the day's levels, one after the other, on the letter wheel.
// Every answer found scores its letters; after the last level the result goes to the server's
// daily table once, the coins of the exam are paid, and the genie-lamp prize screen opens.
class ExamController : public Component {
public:
    static inline Handle<ExamController> instance;
    // Level records are kept apart from the main game's (wheel order and the like).
    static constexpr int kExamWorld = 9;

    Handle<Pan> pan;
    Handle<Text> levelText;
    Handle<Text> wordsText;
    Handle<Text> messageText;
    Handle<GameObject> examPanel;
    Handle<GameObject> prizePanel;
    Handle<GameObject> loadingPanel;
    Handle<GameObject> backButton;
    Handle<PrizeChanceCircle> prize;
    Handle<DailyTableView> dailyTable;  // the day's table on the prize screen

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // A word drawn on the wheel.
    void OnWord(const std::string& word);
    void BackToMap();

    int score() const { return score_; }
    int levelIndex() const { return current_; }
    const std::vector<std::string>& answers() const { return answers_; }
    // The line of answers as shown: found ones spelled out, the others as one star per letter.
    static std::string AnswersLine(const std::vector<std::string>& answers, const std::set<std::string>& found);

private:
    Routine Begin();
    void NextLevel();
    Routine Finish();
    void Message(const std::string& text);

    std::int64_t exam_ = 0;
    std::vector<int> levels_;
    int current_ = -1;
    int score_ = 0;
    double startTime_ = 0;
    std::vector<std::string> answers_;
    std::set<std::string> found_;
    bool finishing_ = false;
};

}  // namespace qb
