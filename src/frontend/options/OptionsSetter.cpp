#include "frontend/options/OptionsSetter.h"

#include "engine/core/ResetRegistry.h"

namespace kelvane {

ENGINE_RESET(OptionsSetter, AutoReloadEnabled);

}  // namespace kelvane
