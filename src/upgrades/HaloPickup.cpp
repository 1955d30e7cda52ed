/*
 * Posts the halo event on the first touch by an object tagged Player, plays the sound if one is
 * set and destroys its own object, with _used turning away further touches until then.
 */
#include "upgrades/HaloPickup.h"

#include "core/NotificationExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/Reflect.h"
#include "frontend/audio/SoundEffectSO.h"

namespace kelvane::Pickups {

ENGINE_TYPE(HaloPickup, engine::Behaviour) { t.Field("soundFX", &HaloPickup::soundFX); }

void HaloPickup::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || _used || !other->gameObject()->CompareTag("Player")) return;
    _used = true;
    PostNotification(this, HaloPickupEvent);
    if (soundFX) soundFX->Play();
    engine::Object::Destroy(gameObject());
}

}  // namespace kelvane::Pickups
