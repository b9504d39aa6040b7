/*
 * Passes readiness checks, loading and showing on to one of the networks it owns, either the front
 * one or one found by name. Both Show overloads meet in ShowOn, which gives the network a
 * callback; the network's later answer is turned there into one of the four signals. Networks
 * report from their Tick, so this class must be ticked each frame for a show to be answered.
 */
#include "services/AdMediation.h"

namespace qb {

AdNetwork* AdMediation::Add(std::unique_ptr<AdNetwork> network) {
    networks_.push_back(std::move(network));
    // The returned pointer stays valid while more networks are added, because the vector moves
    // only the owning pointers; Clear ends it.
    return networks_.back().get();
}

AdNetwork* AdMediation::Find(const std::string& name) const {
    // The first match wins, so a later network with the same name cannot be reached by name.
    for (auto& n : networks_)
        if (n->Name() == name) return n.get();
    return nullptr;
}

std::string AdMediation::DefaultName() const { return networks_.empty() ? std::string() : networks_.front()->Name(); }

bool AdMediation::IsReady(AdFormat format) const {
    AdNetwork* n = Default();
    return n && n->IsReady(format);
}

bool AdMediation::IsReady(AdFormat format, const std::string& network) const {
    AdNetwork* n = Find(network);
    return n && n->IsReady(format);
}

void AdMediation::Load(AdFormat format) {
    if (AdNetwork* n = Default()) n->Load(format);
}

void AdMediation::Load(AdFormat format, const std::string& network) {
    if (AdNetwork* n = Find(network)) n->Load(format);
}

bool AdMediation::Show(AdFormat format) { return ShowOn(Default(), format); }

bool AdMediation::Show(AdFormat format, const std::string& network) { return ShowOn(Find(network), format); }

bool AdMediation::ShowOn(AdNetwork* n, AdFormat format) {
    if (!n) return false;
    // The callback runs after this function has returned, so it carries its own copy of the name.
    // It also holds this object's plain pointer, which must therefore outlive a running show.
    const std::string name = n->Name();
    n->Show(format, [this, name, format](AdOutcome outcome) {
        const std::string placement = kDefaultPlacement;
        switch (outcome) {
            case AdOutcome::Completed:
                if (format == AdFormat::Rewarded)
                    onRewardedAdCompleted.Emit(name, placement);
                else
                    onInterstitialAdCompleted.Emit(name, placement);
                break;
            case AdOutcome::Skipped:
                // An interstitial has nothing to skip to: closing it early still ends it.
                if (format == AdFormat::Rewarded)
                    onRewardedAdSkipped.Emit(name, placement);
                else
                    onInterstitialAdCompleted.Emit(name, placement);
                break;
            case AdOutcome::Failed:
                onAdFailed.Emit(format, name, placement);
                break;
        }
    });
    // True means that a network was asked; a show that fails is reported later through onAdFailed.
    return true;
}

void AdMediation::Tick(float dt) {
    for (auto& n : networks_) n->Tick(dt);
}

}  // namespace qb
