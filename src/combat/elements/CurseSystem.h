#pragma once
// Curse: a mark on the target and, after a short wait, one blow worth a multiple of the
// gun's damage at the moment it lands. A cursed target cannot be cursed again until
// the blow.
#include <cstdint>
#include <string>
#include <vector>

#include "combat/pools/ObjectPooler.h"
#include "engine/core/Component.h"

namespace kelvane {

class Health;
class SoundEffectSO;
namespace Player {
class Gun;
}

class CurseSystem : public engine::Behaviour {
public:
    static inline engine::Ref<CurseSystem> Instance;
    static inline const std::string InflictCurseEvent = "CurseSystem.InflictCurseEvent";
    static inline const std::string CurseKillNotification = "CurseSystem.CurseKillNotification";

    /// Seconds between the curse and its blow.
    float duration = 0.7f;
    float curseDamageMultiplier = 2.0f;
    engine::Ref<engine::GameObject> curseFXPrefab;
    /// The flash left where a blow lands; optional.
    engine::Ref<engine::GameObject> curseBlowFXPrefab;
    /// Played when a curse takes hold and when its blow lands; optional.
    SoundEffectSO* soundFX = nullptr;
    SoundEffectSO* blowSoundFX = nullptr;
    engine::Ref<ObjectPooler> OP;
    engine::Ref<Player::Gun> myGun;

    /// floor(gun damage × curseDamageMultiplier), read now.
    int32_t curseDamage() const;

    void Curse(engine::GameObject* target);
    bool IsCursed(const engine::GameObject* target) const;
    /// Healths currently cursed.
    std::vector<Health*> cursedTargets() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Cursed {
        engine::Ref<Health> health;
        const Health* key = nullptr;
        float remaining = 0.0f;
        engine::Ref<engine::GameObject> visual;
    };
    void EnsurePool();
    void Drop(size_t index);
    std::vector<Cursed> _cursedTargets;
    std::string _fxTag, _blowTag;
    bool _poolReady = false;
};

}  // namespace kelvane
