#pragma once
// An in-run state of the run controller's diagram; its behaviour comes with the menus
// and the run ending.
#include "core/GameState.h"

namespace kelvane {

class RaduvHaloState : public GameState {};

}  // namespace kelvane
