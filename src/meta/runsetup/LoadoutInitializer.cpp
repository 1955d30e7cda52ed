/*
 * Copies the run's choices onto a player that already stands in the scene, in one pass when the
 * component starts. Start settles on a character first, then fills a missing animator or gun
 * reference from the player, since the later steps work through those references. Character data
 * goes in next, then the gun, and the runes come last, so they act on a player whose base hearts
 * and weapon are already set. The choices are read from the shared Loadout and SelectedMap state,
 * so they must be made before Start runs. A missing reference skips its own step and not the rest.
 */
#include "meta/runsetup/LoadoutInitializer.h"

#include "enemies/MapData.h"
#include "engine/core/Log.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "meta/CharacterData.h"
#include "meta/Loadout.h"
#include "meta/RuneData.h"
#include "player/Gun.h"
#include "player/GunData.h"
#include "player/PlayerController.h"
#include "player/PlayerHealth.h"
#include "powerups/PowerupGenerator.h"

namespace kelvane {

ENGINE_TYPE(LoadoutInitializer, engine::Behaviour) {
    t.Field("defaultCharacter", &LoadoutInitializer::defaultCharacter)
        .Field("player", &LoadoutInitializer::player)
        .Field("playerAnimator", &LoadoutInitializer::playerAnimator)
        .Field("playerHealth", &LoadoutInitializer::playerHealth)
        .Field("powerupGenerator", &LoadoutInitializer::powerupGenerator)
        .Field("gun", &LoadoutInitializer::gun)
        .Field("characterIcon", &LoadoutInitializer::characterIcon)
        .Field("gunIcon", &LoadoutInitializer::gunIcon);
}

namespace {
// Icon images wait see-through until they get a picture.
void ShowIcon(engine::Image* image, engine::Sprite* sprite) {
    if (!image) return;
    image->sprite = sprite;
    image->color = engine::Color::white();
}
}  // namespace

void LoadoutInitializer::Start() {
    CharacterData* character = Loadout::CharacterSelection ? Loadout::CharacterSelection : defaultCharacter;
    // Without a character nothing below runs, so the gun and the runes are left out too.
    if (!character) {
        engine::Log::Error("LoadoutInitializer on '{}': no character chosen and no default character.", gameObject()->name);
        return;
    }
    Player::PlayerController* pc = player.get();
    // The player's own pieces stand in for the ones the scene cannot name inside it.
    if (pc && !playerAnimator) playerAnimator = pc->playerAnimator;
    if (pc && !gun) gun = pc->gun;
    // Steps that find the player already as the loadout wants it leave it untouched, so
    // a battle without choices plays exactly as the scene was authored.
    if (engine::Animator* a = playerAnimator.get(); a && a->runtimeAnimatorController != character->animController)
        a->SetController(character->animController);
    // The comparison uses the base maximum, not the current health, because the base is what the
    // setter below replaces.
    if (Player::PlayerHealth* h = playerHealth.get(); h && h->baseMaxHP() != character->startHP)
        h->SetBaseMaxHP(character->startHP);
    if (character->passivePrefab && pc) {
        // The passive hangs under the topmost transform of the player's hierarchy, and the zero
        // local position puts it exactly on that root.
        engine::GameObject* passive = engine::Instantiate(character->passivePrefab.get(), pc->transform()->root());
        passive->transform()->SetLocalPosition({0, 0, 0});
    }
    if (pc) pc->loadedCharacter = character;
    if (PowerupSystem::PowerupGenerator* g = powerupGenerator.get()) g->SetCharacterPowerupPool(character->exclusivePowerups);
    ShowIcon(characterIcon.get(), character->icon);
    if (Player::Gun* g = gun.get()) {
        // With no gun chosen, the default gun is the one to compare against, so a gun already
        // holding its default is not loaded again. A gun without data is loaded in either case.
        Player::GunData* wanted = Loadout::GunSelection ? Loadout::GunSelection : g->defaultGun;
        if (!g->gunData || g->gunData != wanted) g->LoadGun(Loadout::GunSelection);
    }
    // The scene's own gun icon stays as it is when no gun was chosen.
    if (Loadout::GunSelection)
        ShowIcon(gunIcon.get(), Loadout::GunSelection->icon);
    // Runes need a selected map that allows them; with no map at all none is applied. Empty rune
    // slots are skipped.
    const MapData* map = SelectedMap::MapData;
    if (map && !map->runesDisabled && pc)
        for (RuneData* rune : Loadout::RuneSelection)
            if (rune) rune->Apply(pc);
}

}  // namespace kelvane
