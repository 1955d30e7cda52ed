#pragma once
// One action inside an actions asset, named in content as
// "input/actions.json#PlayerMap/Fire" (binding displays and menus refer to actions so).
#include "engine/input/InputActionAsset.h"

namespace engine {

class InputActionReference : public Asset {
public:
    InputActionAsset* asset = nullptr;
    InputAction* action = nullptr;
};

}  // namespace engine
