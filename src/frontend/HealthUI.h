#pragma once
// The heart row: full hearts, then empty containers, then soul hearts, rebuilt from
// scratch whenever one of the three counts changes.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

namespace kelvane {
namespace Player {
class PlayerHealth;
}

class HealthUI : public engine::Behaviour {
public:
    /// The player's hearts; found on the live player on the first frame when not set.
    engine::Ref<Player::PlayerHealth> playerHealth;
    engine::Ref<engine::GameObject> heartPrefab;
    engine::Ref<engine::GameObject> emptyHeartPrefab;
    engine::Ref<engine::GameObject> soulHeartPrefab;
    std::vector<engine::Ref<engine::GameObject>> hearts;
    int32_t hp = 0;
    int32_t mhp = 0;
    int32_t shp = 0;

    void Start() override;
    void OnDestroy() override;

    void OnHealthChangedTo(int value);
    void OnMaxHPChangedTo(int value);
    void OnSoulHPChangedTo(int value);
    /// Destroys every heart and creates the row again from hp, mhp and shp.
    void Rebuild();

private:
    void Add(engine::GameObject* prefab);
    engine::Ref<Player::PlayerHealth> _listened;
    engine::Subscriptions _healthListeners;
};

}  // namespace kelvane
