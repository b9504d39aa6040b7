#pragma once
// Moved; kept for code written before the move. Include "progress/SceneStatus.h" instead.
#include "progress/SceneStatus.h"
