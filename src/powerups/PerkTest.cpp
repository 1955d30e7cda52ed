/*
 * Acts directly on the object held in perk, so the player and effect set that Apply remembers are
 * stored in that object itself; both commands do nothing while perk is null.
 */
#include "powerups/PerkTest.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "player/PlayerController.h"
#include "powerups/Powerup.h"

namespace kelvane::PowerupSystem {

ENGINE_TYPE(PerkTest, engine::Behaviour) {
    t.Field("player", &PerkTest::player)
        .Field("perk", &PerkTest::perk)
        .Method("AddPerk", &PerkTest::AddPerk)
        .Method("SerializePerk", &PerkTest::SerializePerk);
}

void PerkTest::AddPerk() {
    if (perk) perk->Apply(player.get());
}

void PerkTest::SerializePerk() {
    if (!perk) return;
    engine::Json j = engine::WriteFields(engine::TypeRegistry::TypeOf(perk), perk);
    engine::Log::Info("{}", j.dump());
}

}  // namespace kelvane::PowerupSystem
