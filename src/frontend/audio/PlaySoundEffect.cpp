/*
 * Forwards the reflected Play call to the chosen sound effect asset and ignores the source it
 * returns.
 */
#include "frontend/audio/PlaySoundEffect.h"

#include "engine/reflect/Reflect.h"
#include "frontend/audio/SoundEffectSO.h"

namespace kelvane {

ENGINE_TYPE(PlaySoundEffect, engine::Behaviour) {
    t.Field("soundFX", &PlaySoundEffect::soundFX).Method("Play", &PlaySoundEffect::Play);
}

void PlaySoundEffect::Play() {
    if (soundFX) soundFX->Play();
}

}  // namespace kelvane
