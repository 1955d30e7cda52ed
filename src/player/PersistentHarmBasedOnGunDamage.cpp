/*
 * Supplies PersistentHarm with a tick damage computed from the live player's gun.
 */
#include "player/PersistentHarmBasedOnGunDamage.h"

#include <cmath>

#include "engine/reflect/Reflect.h"
#include "player/Gun.h"
#include "player/PlayerController.h"

namespace kelvane {

ENGINE_TYPE(PersistentHarmBasedOnGunDamage, PersistentHarm) {
    t.Field("multiplier", &PersistentHarmBasedOnGunDamage::multiplier);
}

void PersistentHarmBasedOnGunDamage::Start() {
    PersistentHarm::Start();
    if (Player::PlayerController* pc = Player::PlayerController::Instance.get()) playerGun = pc->gun;
}

int32_t PersistentHarmBasedOnGunDamage::TickDamage() const {
    // Read at each tick, so gun upgrades show at once.
    const Player::Gun* gun = playerGun.get();
    // Rounds down: multiplier 0.25 with gun damage 10 gives 2.5, so the tick deals 2. Without a
    // gun it deals 0.
    return gun ? static_cast<int32_t>(std::floor(multiplier * gun->damage())) : 0;
}

}  // namespace kelvane
