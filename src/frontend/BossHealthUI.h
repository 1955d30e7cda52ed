#pragma once
// The boss on the HUD: when one arrives, a banner says so with a sound, and a bar
// along the bottom of the screen follows its health until it falls.
#include <cstdint>

#include "core/NotificationArg.h"
#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

namespace engine {
class Slider;
}

namespace kelvane {
class Health;
class SoundEffectSO;

class BossHealthUI : public engine::Behaviour {
public:
    /// Shown for bannerDuration seconds when a boss arrives.
    engine::Ref<engine::GameObject> bannerPanel;
    float bannerDuration = 3.0f;
    /// Shown while the boss lives; its slider runs from 0 to the boss's maximum HP.
    engine::Ref<engine::GameObject> barPanel;
    engine::Ref<engine::Slider> bar;
    SoundEffectSO* announceSFX = nullptr;

    void Start() override;
    void Update() override;

    void OnBossArrived(engine::Object* sender, NotificationArg arg);
    /// The boss followed now, or null.
    Health* boss() const { return _boss.get(); }

private:
    engine::Ref<Health> _boss;
    float _bannerLeft = 0;
    engine::Subscription _arrivals;
};

}  // namespace kelvane
