#pragma once
// Flashes a sprite renderer: swaps in the flash material for `duration`, back for
// `duration`, numRepeats times (scaled time).
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class Material;
class SpriteRenderer;
}  // namespace engine

namespace kelvane {

class FlashSprite : public engine::Behaviour {
public:
    /// The renderer to flash; the object's own when not set.
    engine::Ref<engine::SpriteRenderer> sprite;
    /// The flash look; the built-in flash-white material when not set.
    engine::Material* flashMaterial = nullptr;
    /// Seconds of flash and of normal look in each repeat.
    float duration = 0.1f;
    int32_t numRepeats = 1;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Material* originalMaterial = nullptr;
    /// Id of the running flash, 0 when none.
    uint64_t flashRoutine = 0;

    /// Restarts the flash; nothing without a renderer or while the object is inactive.
    void Flash();
    /// Ends a running flash and restores the original material.
    void StopFlash();

    void Start() override;
    void OnDisable() override;

private:
    void Resolve();
    engine::Routine FlashRoutine();
    bool _resolved = false;
};

}  // namespace kelvane
