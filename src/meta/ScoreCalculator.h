#pragma once
// Counts the enemies killed in this battle and turns time, kills and levels into a score.
#include <cstdint>

#include "core/NotificationArg.h"
#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "meta/Score.h"

namespace kelvane {
class GameTimer;
namespace Player {
class PlayerXP;
}

class ScoreCalculator : public engine::Behaviour {
public:
    static inline engine::Ref<ScoreCalculator> SharedInstance;

    engine::Ref<GameTimer> gameTimer;
    engine::Ref<Player::PlayerXP> playerXP;
    int32_t _enemiesKilled = 0;

    /// A new score from the timer, the kill count and the player's level.
    Score GetScore() const;
    /// Adds this run's total to the balance and saves it, once per run: whichever way
    /// the run is left first (end screen, closing the game) banks it.
    /// A return to the title also marks the game as played. False when already banked.
    bool AwardRun(bool returnToTitle);
    bool awarded() const { return _awarded; }
    /// Adds total to the balance; with a loaded record also copies it there and saves.
    static void BankPoints(int32_t total, bool returnToTitle);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    /// A quit asked for during the frame (the window closed) banks the run before the
    /// scene is torn down.
    void LateUpdate() override;
    void OnDeath(engine::Object* sender, NotificationArg arg);

private:
    engine::Subscription _deaths;
    bool _awarded = false;
};

}  // namespace kelvane
