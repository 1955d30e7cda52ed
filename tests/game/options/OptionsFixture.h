/*
 * Starts a test with no stored preferences, walks the menus to a wanted screen, and finds, reads
 * and clicks UI objects by name. The opening helpers send keys or load a scene, then wait for a
 * state or let frames run, so they depend on where the focus starts. Objects are looked up in the
 * open scene, so pointers taken before a restart must be fetched again after it.
 */
#pragma once
// The shipped title and battle with a save folder of the test's own, and the hands a
// player uses on the options: keys, pointer clicks, and the preference file on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/input/InputSystem.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/bindings/RebindSaveLoad.h"
#include "frontend/title/TitleScreenStates.h"
#include "game/title/BetweenRunsFixture.h"
#include "ui/extensions/Menu.h"

namespace kelvane::testing {

using engine::GameObject;

class OptionsFixture : public BetweenRunsFixture {
protected:
    void SetUp() override {
        BetweenRunsFixture::SetUp();
        engine::Preferences::DeleteAll();
    }
    Title::TitleScreenController* Title() const { return engine::FindObjectOfType<Title::TitleScreenController>(); }
    template <class S>
    bool TitleIn() const {
        // False also when no title is up, so WaitFor can poll this while the scene is still coming
        // in.
        Title::TitleScreenController* t = Title();
        return t && dynamic_cast<S*>(t->CurrentState()) != nullptr;
    }
    /// The title up, then Options chosen from its main menu with the keys.
    void OpenTitleOptions() {
        ASSERT_TRUE(Open("TitleScreen"));
        ASSERT_TRUE(WaitFor([&] { return TitleIn<Title::TitleMainMenuState>(); }, 2));
        Frames(25);
        // The focus starts on Play and Options is two steps down; an entry added between them
        // would send Enter elsewhere and fail the wait below.
        Tap("<Keyboard>/downArrow");
        Tap("<Keyboard>/downArrow");
        Tap("<Keyboard>/enter");
        ASSERT_TRUE(WaitFor([&] { return TitleIn<Title::OptionsMenuState>(); }, 1));
        Frames(15);
    }
    /// From the options, the controls screen with the keys: up from Back, Enter.
    void OpenControls() {
        // Counts on the focus being on Back, where the options open, so call this before any other
        // key moves it.
        Tap("<Keyboard>/upArrow");
        ASSERT_EQ(Focused(), Under(Screen(), "Controls"));
        Tap("<Keyboard>/enter");
        Frames(15);
    }
    GameObject* Controls() const {
        auto* menu = engine::FindObjectOfType<ControlsScreen>();
        return menu && menu->controlsMenu ? menu->controlsMenu->gameObject() : nullptr;
    }
    /// The battle straight away, up to the fight.
    GameController* OpenFight() {
        if (!Open("Battle")) return nullptr;
        auto* run = engine::FindObjectOfType<GameController>();
        if (run) WaitFor([&] { return dynamic_cast<CombatState*>(run->CurrentState()) != nullptr; }, 10);
        return run;
    }
    GameObject* Screen() const { return Title() ? Title()->optionsMenu->gameObject() : nullptr; }
    // Depth first, the root itself included, and the first match wins when names repeat. A null
    // root gives null, so look-ups can be chained.
    static GameObject* Under(GameObject* root, const std::string& name) {
        if (!root) return nullptr;
        if (root->name == name) return root;
        for (engine::Transform* child : root->transform()->children())
            if (GameObject* found = Under(child->gameObject(), name)) return found;
        return nullptr;
    }
    static std::string Label(GameObject* entry) {
        GameObject* label = Under(entry, "Label");
        engine::Text* t = label ? label->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<no label>";
    }
    void Click(GameObject* target) {
        ASSERT_NE(target, nullptr);
        auto& script = engine::InputSystem::Get().script();
        // The click goes by position, not by object: whatever lies topmost at the centre of the
        // rectangle receives it.
        script.MovePointer(target->GetComponent<engine::RectTransform>()->worldRect().center());
        Frames(2);
        script.Press("<Mouse>/leftButton");
        Frames(1);
        script.Release("<Mouse>/leftButton");
        Frames(2);
    }
    GameObject* Focused() const {
        auto* es = engine::EventSystem::current();
        return es ? es->currentSelectedGameObject() : nullptr;
    }
    void WritePreferences(const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(engine::Preferences::filePath()).parent_path());
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // Reload reads it.
        std::ofstream(engine::Preferences::filePath()) << text;
        engine::Preferences::Reload();
    }
};

}  // namespace kelvane::testing
