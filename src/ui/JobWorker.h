#pragma once
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

// Hooks an integration may fill in (store links, banners, gifts). Nothing in the game sets them.
class JobWorker : public Component {
public:
    static inline Handle<JobWorker> instance;

    std::function<void(const std::string&)> onEnterScene;
    std::function<void()> onLink2Store;
    std::function<void()> onDailyGiftReceived;
    std::function<void()> onShowBanner;
    std::function<void()> onCloseBanner;
    std::function<void()> onShowFixedBanner;
    std::function<void()> onShowInterstitial;

    void Awake() override { instance = this; }
};

}  // namespace qb
