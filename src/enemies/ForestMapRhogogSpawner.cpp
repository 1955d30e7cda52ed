/*
 * Drives the finale through events. The first tree death sets treesActivated, which is the
 * condition for the boss when the timer announces its last second. The timer is then stopped while
 * the boss lives. The boss's death either restarts it at once or, on the first unlock, opens a
 * panel and pauses the game until the confirm button resumes both.
 */
#include "enemies/ForestMapRhogogSpawner.h"

#include "combat/Health.h"
#include "core/GameTimer.h"
#include "core/NotificationExtensions.h"
#include "core/PauseController.h"
#include "enemies/MapData.h"
#include "enemies/MapInitializer.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Button.h"
#include "meta/SaveSystem.h"
#include "player/PlayerController.h"

namespace kelvane {

namespace {
// Notifications are matched by name, so this text must stay equal to the one posted for the last
// second.
const std::string kOneSecondLeft = "GameTimer.OneSecondLeftNotification";
}

ENGINE_TYPE(ForestMapRhogogSpawner, engine::Behaviour) {
    t.Field("rhogogPrefab", &ForestMapRhogogSpawner::rhogogPrefab)
        .Field("arenaMonsterPrefab", &ForestMapRhogogSpawner::arenaMonsterPrefab)
        .Field("walkingTreePrefab", &ForestMapRhogogSpawner::walkingTreePrefab)
        .Field("sporeGunUnlockedUI", &ForestMapRhogogSpawner::sporeGunUnlockedUI)
        .Field("sporeGunUIConfirm", &ForestMapRhogogSpawner::sporeGunUIConfirm)
        .Field("treesActivated", &ForestMapRhogogSpawner::treesActivated);
}

void ForestMapRhogogSpawner::Start() {
    timer = GameTimer::SharedInstance;
    _oneSecondLeft = Observe(this, &ForestMapRhogogSpawner::OnOneSecondLeft, kOneSecondLeft);
    treeHealths.clear();
    for (Health* h : gameObject()->GetComponentsInChildren<Health>(true)) {
        treeHealths.emplace_back(h);
        // All trees share one handler without arguments, so it cannot tell which tree died and
        // goes through the whole list instead.
        _deaths += h->onDeath.Subscribe(this, &ForestMapRhogogSpawner::OnTreeDeath);
    }
}

void ForestMapRhogogSpawner::OnDestroy() {
    // Dropping the subscriptions here keeps later events from calling a destroyed object.
    _oneSecondLeft.Reset();
    _deaths.Clear();
    _confirm.Reset();
}

void ForestMapRhogogSpawner::OnTreeDeath() {
    if (treesActivated) return;
    // Set before the swap, so any further tree death, even one raised during the loop, returns at
    // once and no tree is replaced twice.
    treesActivated = true;
    engine::GameObject* walker = walkingTreePrefab.get();
    for (auto& r : treeHealths) {
        Health* h = r.get();
        // A tree that is gone or already switched off gets no walker.
        if (!h || !h->gameObject()->activeSelf()) continue;
        const engine::Vector3 at = h->transform()->position();
        h->gameObject()->SetActive(false);
        if (walker) engine::Instantiate(walker, at, 0.0f);
    }
}

void ForestMapRhogogSpawner::OnOneSecondLeft(engine::Object*, NotificationArg) {
    const MapData* map = MapInitializer::mapInUse;
    // No boss comes if the trees were left alone, or on an endless map.
    if (!treesActivated || (map && map->endless)) return;
    // Holds the run in its last second, so it cannot run out during the fight.
    if (GameTimer* t = timer.get()) t->Stop();
    engine::GameObject* tpl = rhogogPrefab.get();
    if (!tpl) return;
    engine::Vector3 at;
    if (Player::PlayerController* p = Player::PlayerController::Instance.get()) at = p->transform()->position();
    // Placed 20 units along x from the player.
    engine::GameObject* boss = engine::Instantiate(tpl, at + engine::Vector3(20, 0, 0), 0.0f);
    if (!boss) return;
    _boss = boss;
    if (Health* h = boss->GetComponent<Health>()) {
        _bossHealth = h;
        _deaths += h->onDeath.Subscribe(this, &ForestMapRhogogSpawner::OnBossDeath);
    }
}

void ForestMapRhogogSpawner::OnBossDeath() {
    if (!SaveSystem::data) SaveSystem::Load();
    SaveData& save = *SaveSystem::data;
    // On later defeats there is nothing to announce, so the clock simply goes on.
    if (UnlockData::IsUnlocked(save.gunUnlocks, SporeGunUnlockIndex)) {
        if (GameTimer* t = timer.get()) t->Play();
        return;
    }
    if (engine::GameObject* panel = sporeGunUnlockedUI.get()) panel->SetActive(true);
    if (PauseController* pc = PauseController::SharedInstance.get()) pc->Pause();
    // Recorded at the defeat, not at the confirmation. The timer stays stopped here until
    // OnConfirm starts it.
    UnlockData::SetUnlocked(save.gunUnlocks, SporeGunUnlockIndex);
    if (auto* b = sporeGunUIConfirm.get()) _confirm = b->onClick.Subscribe(this, &ForestMapRhogogSpawner::OnConfirm);
}

void ForestMapRhogogSpawner::OnConfirm() {
    // The button is listened to for one press only; a second press cannot unpause or restart the
    // timer again.
    _confirm.Reset();
    if (engine::GameObject* panel = sporeGunUnlockedUI.get()) panel->SetActive(false);
    if (PauseController* pc = PauseController::SharedInstance.get()) pc->UnPause();
    if (GameTimer* t = timer.get()) t->Play();
}

}  // namespace kelvane
