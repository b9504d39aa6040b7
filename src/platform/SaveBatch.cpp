/*
 * Counts nested batches and keeps two queues: work that still belongs to the batch, and flushers
 * that run after it. The outermost destructor drains the first, closes the batch, runs the second
 * and commits what is left. These statics have no lock, so callers must stay on one thread.
 */
#include "platform/SaveBatch.h"

#include <utility>
#include <vector>

#include "platform/PreferenceDatabase.h"

namespace qb {

namespace {

struct Pending {
    const void* key;
    std::function<void()> flush;
};

int& Depth() {
    static int depth = 0;
    return depth;
}

std::vector<Pending>& Queue() {
    static std::vector<Pending> queue;
    return queue;
}

std::vector<std::function<void()>>& EndWork() {
    static std::vector<std::function<void()>> work;
    return work;
}

}  // namespace

SaveBatch::SaveBatch() { ++Depth(); }

SaveBatch::~SaveBatch() {
    if (Depth() == 1) {
        // Work may queue more work, so the queue is swapped out and checked again. The depth is
        // still 1 here, so saves made by the work are deferred to the flushers below.
        while (!EndWork().empty()) {
            auto work = std::exchange(EndWork(), {});
            for (auto& w : work) w();
        }
    }
    if (--Depth() > 0) return;
    // Flushers may save again; they run with the batch closed, so those saves happen at once.
    auto queue = std::exchange(Queue(), {});
    for (auto& p : queue) p.flush();
    PreferenceDatabase& db = PreferenceDatabase::Shared();
    if (db.HasPendingChanges() && unsavedChanges) unsavedChanges();
    if (db.HasPendingChanges()) db.Commit();
}

bool SaveBatch::Open() { return Depth() > 0; }

void SaveBatch::AtEnd(std::function<void()> work) {
    if (!Open()) {
        work();
        return;
    }
    EndWork().push_back(std::move(work));
}

void SaveBatch::Defer(const void* key, std::function<void()> flush) {
    if (!Open()) {
        flush();
        return;
    }
    // The first flusher under a key stays and later ones are dropped, so a flusher should read its
    // data when it runs.
    for (auto& p : Queue())
        if (p.key == key) return;
    Queue().push_back({key, std::move(flush)});
}

}  // namespace qb
