#pragma once
#include "platform/core/Engine.h"
#include "platform/core/Handle.h"

namespace qb {

// Component base with one process-wide instance. With `isDontDestroyOnLoad` the first instance
// survives scene changes and later copies destroy themselves; without it the newest one wins.
template <class T>
class Singleton : public Component {
public:
    static inline Handle<T> instance;
    bool isDontDestroyOnLoad = false;

    void Awake() override {
        Engine& e = Engine::Get();
        if (isDontDestroyOnLoad) {
            if (instance) {
                e.DestroyImmediate(gameObject());
                return;
            }
            instance = static_cast<T*>(this);
            e.scenes().DontDestroyOnLoad(gameObject());
        } else {
            instance = static_cast<T*>(this);
        }
        OnSingletonAwake();
    }

protected:
    virtual void OnSingletonAwake() {}
};

}  // namespace qb
