/*
 * Answers a health report of exactly 1 with a one-time rescue: invincibility, a push on nearby
 * enemies and, in one of the two runes, a pause and healing. Each rune subscribes in Init, runs
 * its rescue as a coroutine and then destroys its own object. A flag records each hold taken on
 * invincibility or the pause, so that it is released once, at the coroutine's end or in OnDestroy
 * if that comes first.
 */
#include "meta/runes/SaveRunes.h"

#include "core/PauseController.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/ParticleSystem.h"
#include "frontend/audio/SoundEffectSO.h"
#include "meta/runes/StatRunes.h"
#include "player/PlayerController.h"
#include "player/PlayerFlasher.h"
#include "player/PlayerHealth.h"

namespace kelvane::RuneSystem {

using engine::FieldRange;

ENGINE_TYPE_NAMED("RuneSystem.LastStandRune", LastStandRune, Rune) {
    t.Field("invulnDurationPerLevel", &LastStandRune::invulnDurationPerLevel, FieldRange::AtLeast(0))
        .Field("knockbackObj", &LastStandRune::knockbackObj)
        .Field("soundFX", &LastStandRune::soundFX);
}
ENGINE_TYPE_NAMED("RuneSystem.SecondWindRune", SecondWindRune, Rune) {
    t.Field("amountHealed", &SecondWindRune::amountHealed, FieldRange::AtLeast(0))
        .Field("knockbackObj", &SecondWindRune::knockbackObj)
        .Field("particleFX", &SecondWindRune::particleFX)
        .Field("soundFX", &SecondWindRune::soundFX);
}

void Knockback(Player::PlayerController* player, engine::GameObject* knockbackObj) {
    // The rune's own object takes precedence; the player's push is only the fallback when none is
    // set.
    if (knockbackObj)
        knockbackObj->SetActive(true);
    else if (player)
        player->KnockbackNearby();
}

// ---- last stand ----

void LastStandRune::Init() {
    active = false;
    if (!playerFlasher && player) playerFlasher = player->GetComponentInChildren<Player::PlayerFlasher>();
    if (Player::PlayerHealth* h = HealthOf(player.get())) _health = h->onHealthChangedTo.Subscribe(this, &LastStandRune::OnHealthChanged);
}

void LastStandRune::OnHealthChanged(int hp) {
    // While a stand is running, further reports of 1 are ignored, so invincibility isn't flipped
    // twice.
    if (hp != 1 || active) return;
    active = true;
    StartCoroutine(Stand());
}

engine::Routine LastStandRune::Stand() {
    if (Player::PlayerHealth* h = HealthOf(player.get())) {
        h->isInvincible.Flip();
        _holding = true;
    }
    if (Player::PlayerFlasher* f = playerFlasher.get()) f->Flash();
    Knockback(player.get(), knockbackObj.get());
    if (soundFX) soundFX->Play();
    // At 1 second per level, level 3 holds for 3 seconds.
    co_await engine::WaitForSeconds(invulnDurationPerLevel * static_cast<float>(level));
    active = false;
    if (Player::PlayerHealth* h = HealthOf(player.get()); h && _holding) h->isInvincible.UnFlip();
    // Cleared before Destroy, so OnDestroy doesn't release the same hold again.
    _holding = false;
    if (Player::PlayerFlasher* f = playerFlasher.get()) f->StopFlash();
    // One use per run.
    _health.Reset();
    engine::Object::Destroy(gameObject());
}

void LastStandRune::OnDestroy() {
    _health.Reset();
    // Destroyed mid-stand (the scene ending): the hold goes with it.
    if (Player::PlayerHealth* h = HealthOf(player.get()); h && _holding) h->isInvincible.UnFlip();
    _holding = false;
}

// ---- second wind ----

void SecondWindRune::Init() {
    if (Player::PlayerHealth* h = HealthOf(player.get())) _health = h->onHealthChangedTo.Subscribe(this, &SecondWindRune::OnHealthChanged);
}

void SecondWindRune::OnHealthChanged(int hp) {
    if (hp != 1) return;
    // Unsubscribing before the coroutine starts keeps a second report of 1, during the pause or
    // the healing, from starting another rescue.
    _health.Reset();
    StartCoroutine(Breathe());
}

engine::Routine SecondWindRune::Breathe() {
    Player::PlayerHealth* health = HealthOf(player.get());
    if (health) {
        health->isInvincible.Flip();
        _holdingInvincible = true;
    }
    if (PauseController* p = PauseController::SharedInstance.get()) {
        p->Pause();
        _holdingPause = true;
    }
    // Real time is used because a scaled wait could stall while the game is paused.
    co_await engine::WaitForSecondsRealtime(0.3f);
    Knockback(player.get(), knockbackObj.get());
    if (soundFX) soundFX->Play();
    if (engine::ParticleSystem* fx = particleFX.get()) {
        fx->Play();
        while (fx->isPlaying()) co_await engine::NextFrame();
    }
    // Looked up again, since the player may have gone during the waits.
    health = HealthOf(player.get());
    if (health) health->Heal(amountHealed);
    if (PauseController* p = PauseController::SharedInstance.get(); p && _holdingPause) p->UnPause();
    _holdingPause = false;
    // Invincibility outlasts the pause by a tenth of a second, so the player isn't hit the moment
    // play resumes.
    co_await engine::WaitForSeconds(0.1f);
    if (health && _holdingInvincible) health->isInvincible.UnFlip();
    _holdingInvincible = false;
    engine::Object::Destroy(gameObject());
}

void SecondWindRune::OnDestroy() {
    // Releases only what is still held: after a finished rescue both flags are false and nothing
    // is undone twice.
    _health.Reset();
    if (PauseController* p = PauseController::SharedInstance.get(); p && _holdingPause) p->UnPause();
    if (Player::PlayerHealth* h = HealthOf(player.get()); h && _holdingInvincible) h->isInvincible.UnFlip();
    _holdingPause = _holdingInvincible = false;
}

}  // namespace kelvane::RuneSystem
