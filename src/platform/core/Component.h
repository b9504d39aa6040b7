#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace qb {

class GameObject;
class Transform;
class Engine;

// Behaviour attached to a game object. Hooks run in the usual order: Awake when created (after the
// scene or template that creates it is fully built), OnEnable, Start before the first Update,
// Update/LateUpdate every frame, FixedUpdate every physics step, OnDisable, OnDestroy.
class Component : public Object {
public:
    // The kinds the renderer and the input look for on every object every frame, told apart by a
    // tag instead of a dynamic_cast. A tagged class names itself `KindOwner`; GetComponent of
    // exactly that class reads the tag (a subclass such as Image still casts).
    enum class Kind : std::uint8_t { Other, Graphic, FadeGroup, Mask, LayerCache, Transition };

    Component() = default;
    ~Component() override;

    Kind kind() const { return kind_; }

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool IsDestroying() const { return destroying_; }

    // Starts a routine owned by this component. It runs at once up to its first wait, and stops
    // when the component is disabled, its object deactivated, or either destroyed.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Scenery that moves or animates its object (and what is under it) by itself all the time,
    // leisurely (swimming fish, drifting clouds): the frames a second that suffice for it while
    // nothing else moves. 0: not scenery; its changes are drawn at the full rate.
    virtual float AmbientRate() const { return 0; }
    // The rate that scenery moves at by default.
    static constexpr float kSceneryRate = 15.0f;

protected:
    explicit Component(Kind kind) : kind_(kind) {}

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    Kind kind_ = Kind::Other;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not yet
    bool destroying_ = false;
};

}  // namespace qb
