#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "ui/dialogs/DialogType.h"

namespace qb {

class Button;
class DailyTableView;
class Text;

// The daily-mission lobby: checks the connection (again every 10 s while offline), fetches the
// server time and the day's exam, and enters the exam scene.
class DailyMissionSceneController : public Component {
public:
    static inline Handle<DailyMissionSceneController> instance;
    static constexpr int kExamScene = 12;
    static constexpr float kRetrySeconds = 10;

    Handle<GameObject> loadingPanel;
    DialogType noInternet = DialogType::NoInternet;
    DialogShow dialogShow = DialogShow::REPLACE_CURRENT;
    int examNumber = 0;
    std::string examUrl;
    Handle<Text> infoText;
    Handle<Text> timeText;
    Handle<Button> enterButton;
    Handle<DailyTableView> dailyTable;  // today's table, or why it cannot be shown

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void TryAgain();
    void EnterExam();
    void GoToIntroScene();
    int probes() const { return probes_; }

private:
    Routine StartTask();
    Routine Probe(std::shared_ptr<bool> ok);
    Routine ProbeStep();
    Routine LoadExam();
    Routine Enter();
    int probes_ = 0;
};

}  // namespace qb
