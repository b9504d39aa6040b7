#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

class FillMask;
class Text;

// The extra-word goal bar: two fills (the bar and the lamp's glow) ease towards current / target.
class ExtraProgress : public Component {
public:
    float target = 0;
    float progress = 0;
    Handle<GameObject> rt;
    float maxWidth = 0;
    Handle<FillMask> bar, genieBar;
    int LevelFindedExtraWordNumber = 0;
    int levelExtraWordNumber = 0;
    Handle<Text> levelExtraWordNumberTxt;
    float fillSpeed = 0.25f;

    float current() const { return _current; }
    void current(float v) {
        _current = v;
        UpdateUI();
    }

    void Awake() override;
    void Start() override;
    void Update() override;
    void UpdateUI();

private:
    float _current = 0;
};

}  // namespace qb
