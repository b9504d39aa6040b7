#include "navigation/SelectLevelController.h"
