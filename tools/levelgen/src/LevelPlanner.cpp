#include "LevelPlanner.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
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

LevelPlanner::LevelPlanner(const std::vector<AnswerWord>& pool, const std::vector<std::u32string>& validWords,
                           const std::vector<double>& validScores)
    : pool_(pool),
      valid_(validWords),
      validScores_(validScores),
      validSet_(validWords.begin(), validWords.end()),
      uses_(pool.size(), 0) {
    if (validScores_.size() != valid_.size()) throw std::runtime_error("one score per valid word expected");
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

bool LevelPlanner::goodFullWord(const AnswerWord& w, int letters) const {
    if (letters < 6) return true;
    // The big wheels are made from base words: no dual, sound plural or attached pronoun
    // (مسافرون، مكتبتنا), which would repeat the wheel of their base word's level.
    if (w.kind == WordKind::Inflected || w.kind == WordKind::Particle) return false;
    const auto& t = w.text;
    const auto endsWith = [&](std::u32string_view x) {
        return t.size() > x.size() && t.compare(t.size() - x.size(), x.size(), x) == 0;
    };
    for (std::u32string_view pron : {U"تنا", U"تها", U"تهم", U"تكم", U"ناه", U"هما"})
        if (endsWith(pron)) return false;
    for (std::u32string_view ending : {U"ون", U"ين", U"ان", U"ات"}) {
        if (!endsWith(ending)) continue;
        const auto stem = t.substr(0, t.size() - 2);
        if (validSet_.count(stem) || validSet_.count(stem + U"ة")) return false;
    }
    return true;
}

bool LevelPlanner::evaluate(const Candidate& c, int letters, int target, bool propose, bool everydayOnly, double& value,
                            std::vector<int>& chosen) const {
    chosen.clear();
    int full = -1;
    double fullScore = 0;
    std::vector<std::pair<double, int>> rest;
    for (int w : c.formable) {
        if (uses_[w] >= kMaxUses) continue;
        if (everydayOnly && !pool_[w].everyday) continue;
        const double s = adjusted(w, letters, propose);
        if (int(pool_[w].text.size()) == letters) {
            if (!goodFullWord(pool_[w], letters)) continue;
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

float LevelPlanner::starFill(int star, float reached, float total) {
    if (total <= 0) return reached > 0 ? 1.f : 0.f;
    const float lo = star == 1 ? 0.f : (star == 2 ? 0.33f * total : 0.66f * total);
    const float hi = star == 1 ? 0.33f * total : (star == 2 ? 0.66f * total : total);
    return std::clamp((reached - lo) / (hi - lo), 0.f, 1.f);
}

bool LevelPlanner::starsReachable(int answerLetters, std::vector<int> extraLengths) {
    std::sort(extraLengths.begin(), extraLengths.end());
    int extras = 0, half = 0;
    for (std::size_t i = 0; i < extraLengths.size(); ++i) {
        extras += extraLengths[i];
        if (i < (extraLengths.size() + 1) / 2) half += extraLengths[i];
    }
    const float total = float(answerLetters + extras);
    return starFill(1, float(answerLetters), total) >= 1.f && starFill(2, float(answerLetters + half), total) >= 1.f;
}

bool LevelPlanner::nearWheels(const std::u32string& a, const std::u32string& b) {
    const auto& small = a.size() <= b.size() ? a : b;
    const auto& large = a.size() <= b.size() ? b : a;
    if (large.size() - small.size() > 1) return false;
    // Letters of `large` not matched in `small` (both sorted).
    std::size_t i = 0, j = 0, unmatched = 0;
    while (i < small.size() && j < large.size()) {
        if (small[i] == large[j]) {
            ++i;
            ++j;
        } else if (small[i] < large[j]) {
            ++i;
        } else {
            ++j;
            ++unmatched;
        }
    }
    unmatched += large.size() - j;
    return unmatched == 1;
}

std::vector<std::u32string> LevelPlanner::chooseValid(const Candidate& c, int letters,
                                                      const std::vector<int>& answers) const {
    // Every answer is valid; the other words the wheel forms are offered as extra words, most
    // common first, as long as the stars stay within reach: all answers earn one star, all
    // answers and half the extra words two.
    std::vector<std::u32string> out;
    int answerLetters = 0;
    std::set<std::u32string> answerSet;
    for (int a : answers) {
        out.push_back(pool_[std::size_t(a)].text);
        answerSet.insert(pool_[std::size_t(a)].text);
        answerLetters += int(pool_[std::size_t(a)].text.size());
    }
    std::vector<std::size_t> order;
    const auto minLen = std::size_t(minimumAnswerLength(letters));
    for (std::size_t i = 0; i < valid_.size(); ++i) {
        if (valid_[i].size() < minLen || valid_[i].size() > std::size_t(letters)) continue;
        if ((validMasks_[i] & ~c.mask) != 0 || !ArabicText::formable(validCounts_[i], c.counts)) continue;
        if (answerSet.count(valid_[i])) continue;
        order.push_back(i);
    }
    std::sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
        if (validScores_[x] != validScores_[y]) return validScores_[x] > validScores_[y];
        if (valid_[x].size() != valid_[y].size()) return valid_[x].size() < valid_[y].size();
        return valid_[x] < valid_[y];
    });
    std::vector<int> extraLengths;
    for (std::size_t i : order) {
        extraLengths.push_back(int(valid_[i].size()));
        if (starsReachable(answerLetters, extraLengths)) {
            out.push_back(valid_[i]);
        } else {
            extraLengths.pop_back();
        }
    }
    std::sort(out.begin(), out.end(), [](const auto& x, const auto& y) {
        if (x.size() != y.size()) return x.size() < y.size();
        return x < y;
    });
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

namespace {
// A band ran out of wheels after `filled` levels.
struct BandShort {
    std::size_t band;
    std::size_t filled;
};
}  // namespace

std::vector<PlannedLevel> LevelPlanner::plan(bool propose) {
    // A band that runs out of distinct wheels gives its remaining levels to the smaller wheel
    // size below it, and the plan starts over; each retry shrinks one band, so this ends.
    std::vector<std::size_t> caps(bands().size(), std::size_t(-1));
    for (;;) {
        try {
            return planWith(propose, caps);
        } catch (const BandShort& s) {
            if (s.band == 0 || s.filled >= caps[s.band])
                throw std::runtime_error("no wheel left for a level of " + std::to_string(bands()[s.band].letters) +
                                         " letters");
            caps[s.band] = s.filled;
        }
    }
}

std::vector<PlannedLevel> LevelPlanner::planWith(bool propose, const std::vector<std::size_t>& caps) {
    std::vector<PlannedLevel> levels;
    std::fill(uses_.begin(), uses_.end(), 0);
    std::vector<std::vector<Candidate>> perBand;
    std::vector<std::size_t> viable;
    for (const auto& band : bands()) {
        const auto n = std::size_t(band.letters);
        const auto minLen = std::size_t(minimumAnswerLength(band.letters));
        std::map<std::u32string, Candidate> byKey;
        for (std::size_t i = 0; i < pool_.size(); ++i) {
            if (pool_[i].text.size() != n || !goodFullWord(pool_[i], band.letters)) continue;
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
        viable.push_back(std::min(good, caps[viable.size()]));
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
            // Rank every unused wheel, then take the best one that does not nearly repeat a
            // wheel already placed (one letter apart and a third of the answers shared).
            std::vector<std::pair<double, std::size_t>> ranked;
            std::vector<int> chosen;
            for (bool everydayOnly : {level < kEverydayLevels, false}) {
                for (std::size_t ci = 0; ci < candidates.size(); ++ci) {
                    if (candidates[ci].used) continue;
                    double value = 0;
                    if (!evaluate(candidates[ci], band.letters, target, propose, everydayOnly, value, chosen)) continue;
                    // A wheel that cannot come near the band's smallest answer count is no level.
                    if (int(chosen.size()) < std::max(2, band.minAnswers - kViableSlack)) continue;
                    ranked.emplace_back(value, ci);
                }
                if (!ranked.empty()) {
                    std::stable_sort(ranked.begin(), ranked.end(),
                                     [](const auto& x, const auto& y) { return x.first > y.first; });
                    int best = -1;
                    std::vector<int> bestChosen;
                    for (const auto& [rank, ci] : ranked) {
                        double value = rank;
                        evaluate(candidates[ci], band.letters, target, propose, everydayOnly, value, chosen);
                        bool near = false;
                        if (band.letters >= 5) {
                            for (const auto& placed : levels) {
                                if (placed.wheel.size() < 5) continue;
                                auto key = placed.wheel;
                                std::sort(key.begin(), key.end());
                                if (!nearWheels(key, candidates[ci].key)) continue;
                                std::size_t shared = 0;
                                for (int a : chosen)
                                    if (std::find(placed.answers.begin(), placed.answers.end(), a) !=
                                        placed.answers.end())
                                        ++shared;
                                if (3 * shared > std::min(chosen.size(), placed.answers.size())) {
                                    near = true;
                                    break;
                                }
                            }
                        }
                        if (near) continue;
                        best = int(ci);
                        bestChosen = chosen;
                        break;
                    }
                    if (best >= 0) {
                        chosen = bestChosen;
                        ranked.assign(1, {0.0, std::size_t(best)});
                        break;
                    }
                    ranked.clear();
                }
            }
            if (ranked.empty()) throw BandShort{b, std::size_t(step)};
            auto& c = candidates[ranked.front().second];
            std::vector<int> bestChosen = chosen;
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
            pl.valid = chooseValid(c, band.letters, bestChosen);
            levels.push_back(std::move(pl));
        }
    }
    std::sort(levels.begin(), levels.end(), [](const auto& a, const auto& b) { return a.index < b.index; });
    return levels;
}

}  // namespace qb
