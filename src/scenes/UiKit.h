#pragma once
// Moved; kept for code written before the move. Include "ui/kit/UiKit.h" instead.
#include "ui/kit/UiKit.h"
