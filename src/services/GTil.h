#pragma once
#include <string>

#include "platform/core/Routine.h"

namespace qb {

class Component;

// The remote parameter file: its six string values are copied into the plain preference store.
class GTil {
public:
    static constexpr const char* kKeys[] = {"ba", "ia", "ra", "bi", "ii", "ri"};
    // Fetches the file on `behaviour` (which runs the request's routine).
    static void Init(Component* behaviour);
    static Routine Fetch(std::string url);
    // Stores the members of a parameter file's text; false when it is not a JSON object.
    static bool Apply(const std::string& text);
};

}  // namespace qb
