#include "LevelPlanner.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace qb {

namespace {

constexpr int kMaxUses = 8;             // a word is an answer in at most this many levels
constexpr double kReusePenalty = 0.45;  // per earlier use, keeps levels varied
constexpr double kReviewedBonus = 3.0;  // propose mode: prefer words with a meaning
constexpr int kViableSlack = 1;         // a wheel may fall one answer short of its band
// The hand-set everyday words lead the small wheels, where a new player starts, and stay
// welcome later on.
constexpr double kEverydaySmallWheel = 5.0;  // wheels of up to kSmallWheel letters
constexpr double kEverydayLater = 1.0;
constexpr int kSmallWheel = 4;
// Nouns and adjectives first: the other kinds lose this much score.
constexpr double kVerbPenalty = 1.6;
constexpr double kInflectedPenalty = 1.2;
constexpr double kParticlePenalty = 0.8;

double kindPenalty(WordKind kind) {
    switch (kind) {
        case WordKind::Verb:
            return kVerbPenalty;
        case WordKind::Inflected:
            return kInflectedPenalty;
        case WordKind::Particle:
            return kParticlePenalty;
        case WordKind::Noun:
            break;
    }
    return 0.0;
}

std::uint64_t maskOf(const ArabicText::LetterCounts& counts) {
    std::uint64_t m = 0;
    for (std::size_t i = 0; i < counts.size(); ++i)
        if (counts[i]) m |= std::uint64_t{1} << i;
    return m;
}

// splitmix64: tiny, portable and fully specified, so shuffles are the same everywhere.
std::uint64_t nextRandom(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

const std::vector<LevelBand>& LevelPlanner::bands() {
    static const std::vector<LevelBand> b = {
        {0, 29, 3, 2, 3}, {30, 129, 4, 3, 5}, {130, 249, 5, 4, 7}, {250, 349, 6, 6, 9}, {350, 419, 7, 9, 12},
    };
    return b;
}

int LevelPlanner::targetAnswers(const LevelBand& band, int level) {
    const double t = band.last == band.first ? 0.0 : double(level - band.first) / double(band.last - band.first);
    return band.minAnswers + int(std::floor(t * (band.maxAnswers - band.minAnswers) + 0.5));
}

LevelPlanner::LevelPlanner(const std::vector<AnswerWord>& pool, const std::vector<std::u32string>& validWords)
    : pool_(pool), valid_(validWords), uses_(pool.size(), 0) {
    for (const auto& w : pool_) poolMasks_.push_back(maskOf(w.counts));
    for (const auto& w : valid_) {
        validCounts_.push_back(ArabicText::countLetters(w));
        validMasks_.push_back(maskOf(validCounts_.back()));
    }
}

double LevelPlanner::adjusted(int word, int letters, bool propose) const {
    const auto& w = pool_[std::size_t(word)];
    double s = w.score - kReusePenalty * uses_[std::size_t(word)] - kindPenalty(w.kind);
    if (w.everyday) s += letters <= kSmallWheel ? kEverydaySmallWheel : kEverydayLater;
    if (propose && !w.meaning.empty()) s += kReviewedBonus;
    return s;
}

bool LevelPlanner::evaluate(const Candidate& c, int letters, int target, bool propose, double& value,
                            std::vector<int>& chosen) const {
    chosen.clear();
    int full = -1;
    double fullScore = 0;
    std::vector<std::pair<double, int>> rest;
    for (int w : c.formable) {
        if (uses_[w] >= kMaxUses) continue;
        const double s = adjusted(w, letters, propose);
        if (int(pool_[w].text.size()) == letters) {
            if (full < 0 || s > fullScore) {
                if (full >= 0) rest.emplace_back(fullScore, full);
                full = w;
                fullScore = s;
            } else {
                rest.emplace_back(s, w);
            }
        } else {
            rest.emplace_back(s, w);
        }
    }
    if (full < 0) return false;
    std::sort(rest.begin(), rest.end(), [&](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first > b.first;
        return pool_[a.second].text < pool_[b.second].text;
    });
    chosen.push_back(full);
    value = 2.0 * fullScore;
    for (const auto& [s, w] : rest) {
        if (int(chosen.size()) >= target) break;
        chosen.push_back(w);
        value += s;
    }
    value -= 6.0 * double(target - int(chosen.size()));
    return true;
}

std::vector<std::u32string> LevelPlanner::validFor(const Candidate& c, int letters) const {
    std::vector<std::u32string> out;
    const auto minLen = std::size_t(minimumAnswerLength(letters));
    for (std::size_t i = 0; i < valid_.size(); ++i) {
        if (valid_[i].size() < minLen || valid_[i].size() > std::size_t(letters)) continue;
        if ((validMasks_[i] & ~c.mask) != 0) continue;
        if (ArabicText::formable(validCounts_[i], c.counts)) out.push_back(valid_[i]);
    }
    return out;
}

std::u32string LevelPlanner::shuffledWheel(const std::u32string& base, int level,
                                           const std::vector<int>& answers) const {
    std::uint64_t state = 0x51B7C0DEull * std::uint64_t(level + 1);
    std::u32string wheel = base;
    for (int attempt = 0; attempt < 64; ++attempt) {
        for (std::size_t i = wheel.size() - 1; i > 0; --i) {
            const auto j = std::size_t(nextRandom(state) % (i + 1));
            std::swap(wheel[i], wheel[j]);
        }
        bool spellsAnswer = false;
        for (int a : answers)
            if (pool_[a].text == wheel) spellsAnswer = true;
        if (!spellsAnswer) return wheel;
    }
    return wheel;
}

std::vector<LevelBand> LevelPlanner::fitBands(const std::vector<std::size_t>& viable) {
    // Keep the growth of the wheel but give a band no more levels than it has good
    // wheels: what a larger size cannot fill goes to the size below it.
    std::vector<LevelBand> fitted = bands();
    int carry = 0;
    for (std::size_t b = fitted.size(); b-- > 0;) {
        int want = fitted[b].last - fitted[b].first + 1 + carry;
        const int have = int(viable[b]);
        const int take = b == 0 ? want : std::min(want, have);
        carry = want - take;
        fitted[b].last = fitted[b].first + take - 1;  // first fixed below
    }
    int next = 0;
    for (auto& band : fitted) {
        const int count = band.last - band.first + 1;
        band.first = next;
        band.last = next + count - 1;
        next += count;
    }
    return fitted;
}

std::vector<PlannedLevel> LevelPlanner::plan(bool propose) {
    std::vector<PlannedLevel> levels;
    std::fill(uses_.begin(), uses_.end(), 0);
    std::vector<std::vector<Candidate>> perBand;
    std::vector<std::size_t> viable;
    for (const auto& band : bands()) {
        const auto n = std::size_t(band.letters);
        const auto minLen = std::size_t(minimumAnswerLength(band.letters));
        std::map<std::u32string, Candidate> byKey;
        for (std::size_t i = 0; i < pool_.size(); ++i) {
            if (pool_[i].text.size() != n) continue;
            auto key = pool_[i].text;
            std::sort(key.begin(), key.end());
            auto& c = byKey[key];
            if (c.key.empty()) {
                c.key = key;
                c.base = pool_[i].text;
                c.counts = pool_[i].counts;
                c.mask = poolMasks_[i];
            }
        }
        std::vector<Candidate> candidates;
        std::size_t good = 0;
        for (auto& [key, c] : byKey) {
            for (std::size_t i = 0; i < pool_.size(); ++i) {
                const auto len = pool_[i].text.size();
                if (len < minLen || len > n || (poolMasks_[i] & ~c.mask) != 0) continue;
                if (ArabicText::formable(pool_[i].counts, c.counts)) c.formable.push_back(int(i));
            }
            if (int(c.formable.size()) >= band.minAnswers - kViableSlack) ++good;
            candidates.push_back(std::move(c));
        }
        viable.push_back(good);
        perBand.push_back(std::move(candidates));
    }
    bands_ = fitBands(viable);
    for (std::size_t b = 0; b < bands_.size(); ++b) {
        const auto& band = bands_[b];
        auto& candidates = perBand[b];
        // The small wheels are filled from the first level on, so the everyday words open
        // the game. The large ones are filled from the band's last level back: its levels
        // ask for the most answers and need the richest wheels before the easier levels
        // take them.
        const bool backwards = band.letters > kSmallWheel;
        for (int step = 0; step <= band.last - band.first; ++step) {
            const int level = backwards ? band.last - step : band.first + step;
            const int target = targetAnswers(band, level);
            int best = -1;
            double bestValue = 0;
            std::vector<int> bestChosen, chosen;
            for (std::size_t ci = 0; ci < candidates.size(); ++ci) {
                if (candidates[ci].used) continue;
                double value = 0;
                if (!evaluate(candidates[ci], band.letters, target, propose, value, chosen)) continue;
                if (best < 0 || value > bestValue) {
                    best = int(ci);
                    bestValue = value;
                    bestChosen = chosen;
                }
            }
            if (best < 0) throw std::runtime_error("no wheel left for level " + std::to_string(level + 1));
            auto& c = candidates[std::size_t(best)];
            c.used = true;
            for (int w : bestChosen) ++uses_[std::size_t(w)];
            std::sort(bestChosen.begin(), bestChosen.end(), [&](int a, int b2) {
                const auto& x = pool_[std::size_t(a)].text;
                const auto& y = pool_[std::size_t(b2)].text;
                if (x.size() != y.size()) return x.size() < y.size();
                return x < y;
            });
            PlannedLevel pl;
            pl.index = level;
            pl.target = target;
            pl.answers = bestChosen;
            pl.wheel = shuffledWheel(c.base, level, bestChosen);
            pl.valid = validFor(c, band.letters);
            for (int a : pl.answers)
                if (std::find(pl.valid.begin(), pl.valid.end(), pool_[std::size_t(a)].text) == pl.valid.end())
                    pl.valid.push_back(pool_[std::size_t(a)].text);
            std::sort(pl.valid.begin(), pl.valid.end(), [](const auto& x, const auto& y) {
                if (x.size() != y.size()) return x.size() < y.size();
                return x < y;
            });
            levels.push_back(std::move(pl));
        }
    }
    std::sort(levels.begin(), levels.end(), [](const auto& a, const auto& b) { return a.index < b.index; });
    return levels;
}

}  // namespace qb
