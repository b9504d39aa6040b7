#pragma once
#include <ostream>

#include "app/CommandLine.h"

namespace qb {

// `--print-progress`: the saved progress as JSON, without opening a window.
int PrintProgress(const CommandLine& cmd, std::ostream& out);

}  // namespace qb
