/*
 * Exposes Harmful's damageAmount to reflection, so content data can set it.
 */
#include "combat/Harmful.h"

#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(Harmful, engine::Behaviour) { t.Field("damageAmount", &Harmful::damageAmount); }

}  // namespace kelvane
