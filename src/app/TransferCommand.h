#pragma once
#include <ostream>

#include "app/CommandLine.h"

namespace qb {

// `--export-progress FILE`: the whole progress into one file, without opening a window.
int ExportProgress(const CommandLine& cmd, std::ostream& out);
// `--import-progress FILE`: checks the file, keeps the current progress aside in the data folder
// and replaces it with the file's, without opening a window.
int ImportProgress(const CommandLine& cmd, std::ostream& out);

}  // namespace qb
