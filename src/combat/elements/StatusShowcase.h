#pragma once
// For the elements showcase scene: keeps one crowd burning and another frozen, and
// every `period` seconds strikes the next of its thunder targets with a bolt and smites
// the next of its smite targets, so each status can be seen (and photographed) at once.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace kelvane {

class SoundEffectSO;

class StatusShowcase : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> burnTargets;
    std::vector<engine::Ref<engine::GameObject>> freezeTargets;
    std::vector<engine::Ref<engine::GameObject>> curseTargets;
    std::vector<engine::Ref<engine::GameObject>> thunderTargets;
    std::vector<engine::Ref<engine::GameObject>> smiteTargets;
    engine::Ref<engine::GameObject> smiteFXPrefab;
    SoundEffectSO* smiteSoundFX = nullptr;
    int32_t burnDamage = 2;
    int32_t strikeDamage = 10;
    float period = 0.5f;

    void Start() override;
    void Update() override;

private:
    void Strike();
    float _timer = 0.0f;
    size_t _nextThunder = 0, _nextSmite = 0;
    std::string _smiteTag;
};

}  // namespace kelvane
