// A placed screen hands its inner pieces to the run controller by field name.
#include <gtest/gtest.h>

#include "core/run/GameController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "core/run/GameControllerLinks.h"

namespace kelvane::UI {
namespace {

using engine::GameObject;

// Links name a field of the controller and an object to put there. An object field takes the
// object itself, a component field takes the matching component found on it, and a link that fits
// neither is reported while the rest are still filled.
TEST(GameControllerLinks, ObjectAndComponentFieldsAreFilledAndMistakesAreReported) {
    // Starts from an empty scene, so that the controller found on waking is the one made here.
    engine::Runtime::Get().Reset();
    GameObject* run = GameObject::Create("Run");
    run->SetActive(false);
    auto* controller = run->AddComponent<GameController>();  // asleep: no opening starts
    GameObject* panel = GameObject::Create("Panel");
    GameObject* resume = GameObject::Create("Resume");
    auto* button = resume->AddComponent<engine::Button>();

    GameObject* screen = GameObject::Create("Screen");
    screen->SetActive(false);
    auto* links = screen->AddComponent<GameControllerLinks>();
    // Set while the screen sleeps, since waking is when they are applied. The first two links are
    // good; Panel has no Button for the third, and the fourth names no field.
    links->links = {{"pauseMenu", panel}, {"pauseResumeButton", resume}, {"optionsButton", panel},
                    {"noSuchField", panel}};
    // Must exist before the screen wakes, because the errors are logged during that call.
    engine::LogCapture log;
    screen->SetActive(true);  // wakes and finds the scene's controller

    EXPECT_EQ(links->controller.get(), controller);
    EXPECT_EQ(controller->pauseMenu.get(), panel);
    EXPECT_EQ(controller->pauseResumeButton.get(), button);
    // A link that cannot be met leaves its field empty instead of holding something of the wrong
    // kind.
    EXPECT_FALSE(controller->optionsButton);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'optionsButton' cannot take Panel"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no reference 'noSuchField'"));
    engine::Runtime::Get().Reset();
}

}  // namespace
}  // namespace kelvane::UI
