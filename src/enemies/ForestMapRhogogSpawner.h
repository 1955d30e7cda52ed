#pragma once
// The forest map's finale: killing one tree wakes the others as walking trees, and in
// the run's last second the finale boss arrives; its first defeat unlocks the spore gun.
#include <vector>

#include "core/NotificationArg.h"
#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

namespace engine {
class Button;
}

namespace kelvane {

class GameTimer;
class Health;

class ForestMapRhogogSpawner : public engine::Behaviour {
public:
    static constexpr int SporeGunUnlockIndex = 8;

    engine::Ref<engine::GameObject> rhogogPrefab;
    /// Kept for the scenery's authoring; the finale has no arena.
    engine::Ref<engine::GameObject> arenaMonsterPrefab;
    engine::Ref<engine::GameObject> walkingTreePrefab;
    engine::Ref<engine::GameObject> sporeGunUnlockedUI;
    engine::Ref<engine::Button> sporeGunUIConfirm;
    bool treesActivated = false;
    std::vector<engine::Ref<Health>> treeHealths;
    /// The run timer, taken on the first frame.
    engine::Ref<GameTimer> timer;

    /// Set once the finale boss has been created.
    engine::GameObject* finaleBoss() const { return _boss.get(); }

    void Start() override;
    void OnDestroy() override;

    void OnTreeDeath();
    void OnOneSecondLeft(engine::Object* sender, NotificationArg arg);
    void OnBossDeath();
    void OnConfirm();

private:
    engine::Ref<engine::GameObject> _boss;
    engine::Ref<Health> _bossHealth;
    engine::Subscription _oneSecondLeft;
    // Trees' and every spawned boss's deaths.
    engine::Subscriptions _deaths;
    engine::Subscription _confirm;
};

}  // namespace kelvane
