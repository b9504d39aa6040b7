#pragma once

#include <functional>

namespace qb {

// Groups every save of one player action (and of one frame) into a single durable commit. While a
// batch is open, preference commits and progress saves are only noted; when the outermost batch
// closes, the registered flushers run in order and the preference database is committed once. A
// crash therefore finds all of an action or none of it.
//
//   { SaveBatch batch; pay(); unlock(); d->Save(); }   // one commit when the scope ends
class SaveBatch {
public:
    SaveBatch();
    ~SaveBatch();
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;

    static bool Open();
    // Runs `flush` once when the outermost batch closes (at once when none is open). A flusher
    // registered twice under the same key runs once.
    static void Defer(const void* key, std::function<void()> flush);
    // Runs `work` at the end of the outermost batch while it is still open, before the flushers, so
    // what it saves joins the same commit (at once when no batch is open).
    static void AtEnd(std::function<void()> work);

    // Set by the owner of the progress: runs when the outermost batch closes with preference
    // changes that no save took along, to save them together with the progress (it must commit
    // them; whatever is still pending after it is committed alone).
    static inline std::function<void()> unsavedChanges;
};

}  // namespace qb
