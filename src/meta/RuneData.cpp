#include "meta/RuneData.h"

#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(RuneData, engine::Asset) { t.Field("level", &RuneData::level); }

}  // namespace kelvane
