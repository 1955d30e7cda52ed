/*
 * Copies a list of name-and-object pairs into the run controller's reference fields. Awake makes
 * the first attempt and Start tries again if no controller was found by then. Apply expands the
 * controller's own field list into one name comparison per field, and Assign decides at compile
 * time whether that field stores the object itself, stores a component of it, or refuses. A bad
 * link is logged and the remaining ones are still applied.
 */
#include "core/run/GameControllerLinks.h"

#include <type_traits>

#include "core/run/GameController.h"
#include "core/PauseController.h"
#include "core/run/CameraRig.h"
#include "core/run/HitlessDetector.h"
#include "core/run/ShootDetector.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/PlayerInput.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "frontend/EndScreenUIC.h"
#include "fx/ScreenFlash.h"
#include "player/PlayerHealth.h"
#include "player/PlayerXP.h"
#include "player/ShootingCursor.h"

namespace kelvane::UI {

ENGINE_TYPE(ControllerLink, void) { t.Field("field", &ControllerLink::field).Field("target", &ControllerLink::target); }
ENGINE_TYPE(GameControllerLinks, engine::Behaviour) {
    t.Field("controller", &GameControllerLinks::controller).Field("links", &GameControllerLinks::links);
}

namespace {

template <class>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<engine::Ref<T>> : std::true_type {
    using Target = T;
};

// Object fields take the object; component fields its component of that type.
template <class Field>
bool Assign(Field& field, engine::GameObject* target) {
    if constexpr (!IsRef<Field>::value) {
        return false;  // asset fields are set in the scene
    } else {
        using T = typename IsRef<Field>::Target;
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            // An empty target is accepted here and clears the field, whereas a component field
            // given an empty target keeps its old value and reports failure.
            field = target;
            return true;
        } else {
            T* c = target ? target->GetComponent<T>() : nullptr;
            if (!c) return false;
            field = c;
            return true;
        }
    }
}

GameController* FindController() {
    for (engine::GameObject* go : engine::Runtime::Get().activeScene()->rootObjects())
        if (auto* c = go->GetComponentInChildren<GameController>(true)) return c;
    return nullptr;
}

}  // namespace

void GameControllerLinks::Awake() { Apply(); }

void GameControllerLinks::Start() {
    if (!_applied) Apply();
}

bool GameControllerLinks::Apply() {
    if (!controller) controller = FindController();
    GameController* gc = controller.get();
    if (!gc) return false;
    // Set before the loop, so Start retries only after a missing controller, not after a link that
    // failed.
    _applied = true;
    for (const ControllerLink& link : links) {
        bool known = false, assigned = false;
// The field's name serves as both text and member: a link whose field is "hud" matches #name and
// assigns gc->hud.
#define KELVANE_LINK_FIELD(Type, name)                  \
    if (link.field == #name) {                          \
        known = true;                                   \
        assigned = Assign(gc->name, link.target.get()); \
    }
        KELVANE_GAME_CONTROLLER_REFS(KELVANE_LINK_FIELD)
#undef KELVANE_LINK_FIELD
        if (!known)
            engine::Log::Error("{}: the run controller has no reference '{}'", gameObject()->name, link.field);
        else if (!assigned)
            engine::Log::Error("{}: '{}' cannot take {}", gameObject()->name, link.field,
                               link.target ? link.target->name : std::string("nothing"));
    }
    return true;
}

}  // namespace kelvane::UI
