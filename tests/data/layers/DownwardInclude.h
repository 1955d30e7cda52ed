#pragma once
// A run-layer file that reaches down only: the include check must accept it.
#include "core/NotificationCenter.h"
#include "engine/core/Component.h"
