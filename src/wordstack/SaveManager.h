#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb::wordstack {

// A component whose state is one member of the mode's stored record.
class ISaveable {
public:
    virtual ~ISaveable() = default;
    virtual std::string SaveId() const = 0;
    virtual nlohmann::json Save() = 0;
};

// Writes the members of every registered component to "WordStackLevel" in one go: whenever the
// application pauses or resumes, when it quits and when the scene is left.
class SaveManager : public Component {
public:
    static inline Handle<SaveManager> instance;

    void Register(ISaveable* saveable);
    void Unregister(ISaveable* saveable);
    // Writes the record now (keeps members of components that are not registered).
    void Save();
    // That component's member of the stored record, or null when there is none.
    static nlohmann::json LoadSave(const std::string& saveId);
    // The whole stored record (an object; empty when nothing or nothing readable is stored).
    static nlohmann::json Record();

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool) override { Save(); }
    void OnApplicationQuit() override { Save(); }

private:
    std::vector<ISaveable*> saveables_;
};

}  // namespace qb::wordstack
