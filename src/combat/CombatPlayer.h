#pragma once
// The player's scene object as the combat code sees it: the sender of on-hit
// announcements and the object that harm and seekers look for.
#include "engine/core/GameObject.h"

namespace kelvane {

/// The live player's object, or null when there is no player.
engine::GameObject* CombatPlayerObject();

}  // namespace kelvane
