/*
 * Runs a chest from closed to emptied. A touch by the player or the map bounds posts the event and
 * starts a coroutine, which swaps the sprite, sends out gems one by one and then switches the
 * chest off. The coroutine id doubles as the busy flag: while it is not 0, further touches are
 * ignored.
 */
#include "upgrades/ChestPickup.h"

#include "combat/pools/ObjectPooler.h"
#include "core/NotificationExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "frontend/audio/SoundEffectSO.h"

namespace kelvane::Pickups {

ENGINE_TYPE(ChestPickup, engine::Behaviour) {
    t.Field("amountOfXP", &ChestPickup::amountOfXP)
        .Field("xpOPTag", &ChestPickup::xpOPTag)
        .Field("spriteRenderer", &ChestPickup::spriteRenderer)
        .Field("chestOpen", &ChestPickup::chestOpen)
        .Field("chestClosed", &ChestPickup::chestClosed)
        .Field("xpSpawnSFX", &ChestPickup::xpSpawnSFX);
}

// Shows the closed lid again when a chest that was opened before is switched back on.
void ChestPickup::OnEnable() {
    if (engine::SpriteRenderer* r = spriteRenderer.get()) r->sprite = chestClosed;
}

void ChestPickup::Start() {
    _xpFountainCoroutine = 0;
    OP = ObjectPooler::SharedInstance;
}

void ChestPickup::OnDisable() {
    // Deactivation ends the fountain; a re-enabled chest can be opened again.
    if (!gameObject()->activeInHierarchy()) _xpFountainCoroutine = 0;
}

void ChestPickup::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || _xpFountainCoroutine != 0) return;
    const engine::GameObject* touched = other->gameObject();
    if (!touched->CompareTag("Player") && !touched->CompareTag("MapBounds")) return;
    PostNotification(this, ChestPickupEvent);
    _xpFountainCoroutine = StartCoroutine(XPFountain());
}

engine::Routine ChestPickup::XPFountain() {
    co_await engine::WaitForSeconds(kGemInterval);
    if (engine::SpriteRenderer* r = spriteRenderer.get()) r->sprite = chestOpen;
    // With amountOfXP at 3, the lid and the first gem come about 0.1 s after the touch, the others
    // at 0.2 s and 0.3 s, and the chest goes at 0.4 s.
    for (int32_t i = 0; i < amountOfXP; ++i) {
        ObjectPooler* pool = OP ? OP.get() : ObjectPooler::SharedInstance.get();
        // When the pool yields no gem, this turn still plays the sound and waits, but nothing is
        // sprayed.
        if (engine::GameObject* gem = pool ? pool->GetPooledObject(xpOPTag) : nullptr) {
            // Placed before it is switched on, so the gem does not show up where it was last used.
            gem->transform()->SetPosition(transform()->position());
            gem->SetActive(true);
            const engine::Vector3 p = gem->transform()->position();
            const float dx = engine::Random::Range(-1.0f, 1.0f);
            const float dy = engine::Random::Range(-1.0f, 1.0f);
            engine::Tween::move(gem, {p.x + dx, p.y + dy, 0}, kGemSlide);
        }
        if (xpSpawnSFX) xpSpawnSFX->Play();
        co_await engine::WaitForSeconds(kGemInterval);
    }
    _xpFountainCoroutine = 0;
    gameObject()->SetActive(false);
}

}  // namespace kelvane::Pickups
