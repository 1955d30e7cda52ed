#pragma once
// Attaching a template to the player: how powerups that are components (reactions,
// passives) join the player.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "perks/Action.h"

namespace kelvane::PerkSystem::Actions {

/// Attaches amountToAttach copies of prefab under the player at posOffset; a prefab that
/// names its powerup copies the instance already attached for it, if any.
class AttachPrefabToPlayerAction : public Action {
public:
    engine::Ref<engine::GameObject> prefab;
    int32_t amountToAttach = 1;
    engine::Vector3 posOffset;
    void Activate(engine::GameObject* target) override;
};

}  // namespace kelvane::PerkSystem::Actions
