#pragma once
// A chest: touching it announces the chest menu, then it opens and sprays a fountain of
// experience gems from the shared pool before it vanishes.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace kelvane {
class ObjectPooler;
class SoundEffectSO;
}  // namespace kelvane

namespace kelvane::Pickups {

class ChestPickup : public engine::Behaviour {
public:
    static inline const std::string ChestPickupEvent = "ChestPickup.ChestPickupEvent";
    /// Seconds between the touch and the lid opening, and between two gems.
    static constexpr float kGemInterval = 0.1f;
    /// Seconds a sprayed gem slides to its spot.
    static constexpr float kGemSlide = 0.5f;

    /// Number of gems sprayed.
    int32_t amountOfXP = 0;
    /// Pool tag of the gem sprayed.
    std::string xpOPTag;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Sprite* chestOpen = nullptr;
    engine::Sprite* chestClosed = nullptr;
    /// Played for each gem; may be unset.
    SoundEffectSO* xpSpawnSFX = nullptr;
    /// Id of the running fountain, 0 when none.
    uint64_t _xpFountainCoroutine = 0;
    engine::Ref<ObjectPooler> OP;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    engine::Routine XPFountain();
};

}  // namespace kelvane::Pickups
