#include "upgrades/Pickup.h"

#include "combat/CombatPlayer.h"
#include "combat/pools/ObjectPooler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "frontend/audio/SoundEffectSO.h"

namespace kelvane::Pickups {

ENGINE_TYPE(Pickup, engine::Behaviour) { t.Field("soundFX", &Pickup::soundFX); }


void Pickup::UsePickup(engine::GameObject*) {}

void Pickup::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || pickUpCoroutine != 0 || !gameObject()->activeInHierarchy()) return;
    const engine::GameObject* touched = other->gameObject();
    if (!touched->CompareTag("Pickupper") && !touched->CompareTag("MapBounds")) return;
    // Whichever collider touched it, the gem goes to the player.
    engine::GameObject* player = CombatPlayerObject();
    if (!player) return;
    pickUpCoroutine = StartCoroutine(PickUp(player));
}

engine::Routine Pickup::PickUp(engine::Ref<engine::GameObject> pickupper) {
    // A gem still sliding out of a chest's fountain must not be pulled two ways at once.
    engine::Tween::cancel(gameObject());
    transform()->SetParent(pickupper->transform());
    const int flight = engine::Tween::moveLocal(gameObject(), {0, 0, 0}, kFlightTime).setEase(engine::Ease::InBack).id;
    while (engine::Tween::isTweening(flight)) co_await engine::NextFrame();
    if (engine::GameObject* player = pickupper.get()) UsePickup(player);
    if (soundFX) soundFX->Play();
    pickUpCoroutine = 0;
    ObjectPooler* pool = ObjectPooler::SharedInstance.get();
    transform()->SetParent(pool ? pool->transform() : nullptr);
    transform()->SetLocalPosition({0, 0, 0});
    gameObject()->SetActive(false);
}

void Pickup::OnDisable() {
    // Deactivation stops the flight; a pooled gem must be collectable again on reuse.
    if (!gameObject()->activeInHierarchy()) pickUpCoroutine = 0;
}

}  // namespace kelvane::Pickups
