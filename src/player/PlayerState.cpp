/*
 * Looks up what a player state needs through the owner found in Awake, following the owner's
 * references afresh on each call instead of caching them. A missing owner or part comes back as
 * null, false or 0, so a derived state can ask its questions without checking first. ReloadState,
 * for one, opens its event handlers with IsCurrent, so that events arriving while another state is
 * active change nothing.
 */
#include "player/PlayerState.h"

#include "core/PauseController.h"
#include "engine/core/GameObject.h"
#include "engine/input/PlayerInput.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "stats/StatsHolder.h"
#include "engine/ui/Slider.h"
#include "player/Ammo.h"
#include "player/Gun.h"
#include "player/GunData.h"
#include "player/PlayerController.h"

namespace kelvane::Player {

ENGINE_TYPE(PlayerState, State) {}

void PlayerState::Awake() { owner = GetComponentInParent<PlayerController>(); }

Ammo* PlayerState::ammo() const { return owner.get() ? owner->ammo.get() : nullptr; }
engine::PlayerInput* PlayerState::playerInput() const { return owner.get() ? owner->playerInput.get() : nullptr; }
Gun* PlayerState::gun() const { return owner.get() ? owner->gun.get() : nullptr; }
engine::SpriteRenderer* PlayerState::playerSprite() const { return owner.get() ? owner->playerSprite.get() : nullptr; }
engine::Animator* PlayerState::playerAnimator() const { return owner.get() ? owner->playerAnimator.get() : nullptr; }
StatsHolder* PlayerState::stats() const { return owner.get() ? owner->stats.get() : nullptr; }
engine::Slider* PlayerState::reloadBar() const { return owner.get() ? owner->reloadBar.get() : nullptr; }

// Actions cancel while a player object is switched off; nothing follows from that.
bool PlayerState::IsCurrent() const {
    // The owner is tested first because the next term dereferences it. A handler that has passed
    // this check may therefore use owner directly.
    return owner.get() && owner->CurrentState() == this && gameObject()->activeInHierarchy();
}

bool PlayerState::Paused() { return PauseController::isPaused(); }

// Without a magazine both this and MagazineFull are false, so a false answer here does not prove
// that there are rounds.
bool PlayerState::MagazineEmpty() const {
    Ammo* a = ammo();
    return a && a->outOfAmmo();
}

bool PlayerState::MagazineFull() const {
    Ammo* a = ammo();
    return a && a->fullOnAmmo();
}

bool PlayerState::GunHasData() const {
    Gun* g = gun();
    return g && g->gunData;
}

// A gun without data counts as not reloadable by hand, since the flag that decides it lives in the
// data.
bool PlayerState::ManualReloadAllowed() const {
    Gun* g = gun();
    return g && g->gunData && !g->gunData->disableManualReload;
}

float PlayerState::FireValue() const {
    engine::InputAction* fire = Action("Fire");
    return fire ? fire->ReadValue<float>() : 0.0f;
}

engine::InputAction* PlayerState::Action(const char* name) const {
    return owner.get() ? owner->FindAction(name) : nullptr;
}

void PlayerState::StopShooting() const {
    if (Gun* g = gun()) g->StopShooting();
}

void PlayerState::ShowReloadBar(bool visible) const {
    engine::Slider* bar = reloadBar();
    if (!bar) return;
    // The parent is switched so that whatever surrounds the slider goes with it; a slider at the
    // root is switched itself.
    engine::Transform* parent = bar->transform()->parent();
    (parent ? parent->gameObject() : bar->gameObject())->SetActive(visible);
}

}  // namespace kelvane::Player
