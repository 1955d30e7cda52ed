/*
 * Registers the key field; FieldTraits in the header handles reading and writing.
 */
#include "frontend/LocalizedString.h"

#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(LocalizedString, void) { t.Field("key", &LocalizedString::key); }

}  // namespace kelvane
