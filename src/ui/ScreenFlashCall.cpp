#include "ui/ScreenFlashCall.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"

namespace kelvane::UI {

void FlashScreen(engine::GameObject* go, int n) {
    if (!go) return;
    for (auto& c : go->components()) {
        // The method receives a pointer to the class that registered it.
        for (const engine::TypeInfo* t = engine::TypeRegistry::TypeOf(c.get()); t; t = t->base) {
            for (const engine::MethodInfo& m : t->methods) {
                if (m.name != "Flash" || !m.takesArgument || !t->fromObject) continue;
                if (void* self = t->fromObject(c.get())) m.invoke(self, engine::Json(n));
                return;
            }
        }
    }
}

}  // namespace kelvane::UI
