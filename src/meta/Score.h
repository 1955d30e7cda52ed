#pragma once
// A run's score, built fresh for each query.
#include <cstdint>
#include <string>

namespace kelvane {

struct Score {
    std::string timeSurvivedString;
    int32_t timeSurvivedScore = 0;
    int32_t enemiesKilled = 0;
    int32_t enemiesKilledScore = 0;
    int32_t levelsEarned = 0;
    int32_t levelsEarnedScore = 0;

    int32_t totalScore() const { return timeSurvivedScore + enemiesKilledScore + levelsEarnedScore; }
};

}  // namespace kelvane
