// Registrations for the core classes that content refers to.
#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"

namespace engine {

ENGINE_TYPE(Component, void) {}
ENGINE_TYPE(Behaviour, Component) {}
ENGINE_TYPE(Transform, Component) {}
ENGINE_TYPE(Asset, void) {}
ENGINE_TYPE(GameObject, void) { t.Method("SetActive", &GameObject::SetActive); }

}  // namespace engine
