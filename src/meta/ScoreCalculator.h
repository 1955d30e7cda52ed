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

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnDeath(engine::Object* sender, NotificationArg arg);

private:
    engine::Subscription _deaths;
};

}  // namespace kelvane
