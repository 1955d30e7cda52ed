#pragma once
// The fight: level-ups, death, pickups that open menus, the time limit and the pause
// action each lead to their state.
#include "core/run/GameState.h"
#include "core/NotificationArg.h"
#include "engine/core/Subscription.h"
#include "engine/input/InputAction.h"

namespace kelvane {

class CombatState : public GameState {
public:
    void Enter() override;
    void Exit() override;
    /// A fight torn down with its scene still removes its listeners.
    void OnDestroy() override;

    // Handlers, public so the events and tests can reach them.
    void OnLevelUP(int level);
    void OnDeath();
    void OnChestPickup(engine::Object* sender, NotificationArg arg);
    void OnDevilDealPickup(engine::Object* sender, NotificationArg arg);
    void OnHaloPickup(engine::Object* sender, NotificationArg arg);
    void OnTimeLimit(engine::Object* sender, NotificationArg arg);
    void OnPauseStarted(engine::InputAction::CallbackContext& context);

private:
    engine::InputAction* FindPauseAction() const;
    void RemoveListeners();
    engine::Subscriptions _listeners;
};

}  // namespace kelvane
