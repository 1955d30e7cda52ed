#pragma once
// The player's scene object as the combat code sees it: the sender of on-hit
// announcements and the object that harm and seekers look for. The player controller
// sits above combat, so it announces itself here rather than being looked up.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace kelvane {

/// The live player's object, or null when there is no player.
engine::GameObject* CombatPlayerObject();

/// Called by the scene's player controller when it becomes the player; the reference
/// empties by itself when that controller is destroyed.
void SetCombatPlayer(engine::Component* controller);

}  // namespace kelvane
