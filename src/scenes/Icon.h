#pragma once
// Moved; kept for code written before the move. Include "ui/kit/Icon.h" instead.
#include "ui/kit/Icon.h"
