#pragma once
// Moved; kept for code written before the move. Include "progress/GameState.h" instead.
#include "progress/GameState.h"
