/*
 * Imitates an advertisement network by deriving readiness and outcomes from the chosen mode.
 * SetMode and Load set the ready flag of a format, Show uses it up and queues the result, and Tick
 * counts the queue down and calls back. Show itself never calls back, so callers get their answer
 * only while Tick is being run.
 */
#include "services/TestAdNetwork.h"

#include <utility>

namespace qb {

TestAdNetwork::TestAdNetwork(Mode mode, std::string name) : name_(std::move(name)), mode_(mode) { SetMode(mode); }

std::optional<TestAdNetwork::Mode> TestAdNetwork::ParseMode(std::string_view text) {
    if (text == "fill") return Mode::Fill;
    if (text == "nofill") return Mode::NoFill;
    if (text == "error") return Mode::Error;
    if (text == "skip") return Mode::Skip;
    return std::nullopt;
}

const char* TestAdNetwork::ModeName(Mode mode) {
    switch (mode) {
        case Mode::Fill:
            return "fill";
        case Mode::NoFill:
            return "nofill";
        case Mode::Error:
            return "error";
        case Mode::Skip:
            return "skip";
    }
    return "fill";
}

void TestAdNetwork::SetMode(Mode mode) {
    mode_ = mode;
    rewardedReady_ = interstitialReady_ = mode != Mode::NoFill;
}

bool TestAdNetwork::IsReady(AdFormat format) const {
    return format == AdFormat::Rewarded ? rewardedReady_ : interstitialReady_;
}

void TestAdNetwork::Load(AdFormat format) {
    ++loads;
    ReadyFlag(format) = mode_ != Mode::NoFill;
}

void TestAdNetwork::Show(AdFormat format, Done done) {
    ++shows;
    if (!ReadyFlag(format)) {
        // Nothing loaded: it fails like a real network would.
        playing_.push_back({0, AdOutcome::Failed, std::move(done)});
        return;
    }
    // One load serves one showing; the format needs another Load, or SetMode, before it is ready
    // again.
    ReadyFlag(format) = false;
    const AdOutcome outcome = mode_ == Mode::Fill   ? AdOutcome::Completed
                              : mode_ == Mode::Skip ? AdOutcome::Skipped
                                                    : AdOutcome::Failed;
    // With zero seconds left, an error is reported at the next Tick instead of after the playing
    // time.
    playing_.push_back({mode_ == Mode::Error ? 0 : playSeconds, outcome, std::move(done)});
}

void TestAdNetwork::Tick(float dt) {
    // Finished entries are moved out before any callback runs, because a callback may call Show,
    // which adds to playing_ and would upset the loop over it. With 0.5 s to play and ticks of 0.2
    // s, the third tick reports.
    std::vector<Playing> due;
    for (auto it = playing_.begin(); it != playing_.end();) {
        it->left -= dt;
        if (it->left <= 0) {
            due.push_back(std::move(*it));
            it = playing_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& p : due)
        if (p.done) p.done(p.outcome);
}

}  // namespace qb
