/*
 * Clones a template, or an instance of the same powerup found on the target, and parents each
 * clone to the live player.
 */
#include "perks/actions/AttachActions.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Instantiate.h"
#include "player/PlayerController.h"
#include "powerups/PowerupReference.h"

namespace kelvane::PerkSystem::Actions {

ENGINE_TYPE(AttachPrefabToPlayerAction, Action) {
    t.Field("prefab", &AttachPrefabToPlayerAction::prefab)
        .Field("amountToAttach", &AttachPrefabToPlayerAction::amountToAttach)
        .Field("posOffset", &AttachPrefabToPlayerAction::posOffset);
}

void AttachPrefabToPlayerAction::Activate(engine::GameObject* target) {
    Player::PlayerController* p = Player::PlayerController::Instance.get();
    if (!p || !prefab) return;
    // The target only decides where existing instances are looked for; the copies go under the
    // player even when the target is another object.
    if (!target) target = p->gameObject();
    for (int32_t i = 0; i < amountToAttach; ++i) {
        const engine::GameObject* source = prefab.get();
        // The search runs anew for each copy, so a clone from an earlier round can become the
        // source of the next. The template itself is ruled out as a match, and without a match it
        // remains the source.
        if (auto* ref = prefab->GetComponentInChildren<PowerupSystem::PowerupReference>(true); ref && ref->powerup) {
            for (auto* attached : target->GetComponentsInChildren<PowerupSystem::PowerupReference>(true))
                if (attached->powerup == ref->powerup && attached->gameObject() != prefab.get()) {
                    source = attached->gameObject();
                    break;
                }
        }
        engine::GameObject* copy = engine::Instantiate(source, p->transform());
        if (copy) copy->transform()->SetLocalPosition(posOffset);
    }
}

}  // namespace kelvane::PerkSystem::Actions
