#pragma once
// Scene tests on the battle as shipped: the real scene on a window of the size asked
// for, its opening played, with the input devices a player's keys, pad and pointer
// come through.
#include <gtest/gtest.h>

#include "core/run/GameController.h"
#include "engine/render/Camera.h"
#include "game/MenuHands.h"
#include "testkit/game/BattleTest.h"

namespace kelvane::testing {

class BattleSceneTest : public testkit::BattleTest, public MenuHands {
protected:
    /// Loads the battle on a w × h window and plays its opening.
    void OpenBattle(int w = 1280, int h = 720) {
        engine::Camera::SetScreenSize(w, h);
        LoadScene("scenes/Battle.json");
        testkit::ReachTheFight(kDt);
        controller = engine::FindObjectOfType<GameController>();
        ASSERT_NE(controller, nullptr);
    }
};

}  // namespace kelvane::testing
