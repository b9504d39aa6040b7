#pragma once
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

// The scene's worker: runs work off the main thread and hands its result back on the main thread.
// It also carries hooks an integration may fill in (store links, banners, gifts).
class JobWorker : public Component {
public:
    static inline Handle<JobWorker> instance;

    // Work that returns what the main thread does with its result.
    using Work = std::function<std::function<void()>()>;

    std::function<void(const std::string&)> onEnterScene;
    std::function<void()> onLink2Store;
    std::function<void()> onDailyGiftReceived;
    std::function<void()> onShowBanner;
    std::function<void()> onCloseBanner;
    std::function<void()> onShowFixedBanner;
    std::function<void()> onShowInterstitial;

    // Starts `work` on a thread of its own; the function it returns runs on the main thread in
    // the first update of a JobWorker after the work has ended. Without a worker in the scene the
    // work runs at once on the calling thread.
    static void Run(Work work);
    // Runs the results of the work that has ended (the worker's update); returns how many.
    static int DeliverFinished();
    // Work started and not yet delivered.
    static int Pending();
    // Waits for all running work and drops its results (the scene that asked for them is gone).
    static void Abandon();

    void Awake() override { instance = this; }
    void Update() override { DeliverFinished(); }
    void OnDestroy() override;
};

}  // namespace qb
