#pragma once
// A run-layer file that reaches down only (into its own layer's first folder and into
// the base layer): the include check must accept it.
#include "core/NotificationCenter.h"
#include "core/run/GameController.h"
#include "engine/core/Component.h"
