#pragma once
// A base-layer file that reaches up into the run layer: the include check must refuse it.
#include "core/NotificationCenter.h"
#include "core/run/GameController.h"
