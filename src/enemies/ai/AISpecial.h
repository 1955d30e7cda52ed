#pragma once
// Base of the enemy specials (data assets): what an enemy does when the player is in
// its special range. One asset serves every enemy that uses it, so a special keeps no
// per-enemy state: each use starts its routine on the enemy's own component, and the
// routine ends when that enemy is deactivated.
#include <string>

#include "engine/core/Math.h"
#include "engine/reflect/Asset.h"

namespace engine {
class Transform;
}

namespace kelvane {

class AIComponent;
class SoundEffectSO;

class AISpecial : public engine::Asset {
public:
    /// Uses the special of ai against target.
    virtual void Use(AIComponent* ai, engine::Transform* target) = 0;

protected:
    /// Sets an animator trigger ("Windup", "Special"); skipped without an animator.
    static void Trigger(AIComponent* ai, const std::string& name);
    /// Plays a sound effect; an unset one is skipped.
    static void Play(SoundEffectSO* sfx);
    /// Where the enemy's shots start: its special point, or the enemy itself without one.
    static engine::Vector3 Muzzle(AIComponent* ai);
};

}  // namespace kelvane
