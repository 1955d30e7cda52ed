// The toggle-choice menu: previews on hover and selection, chooses on switch, and
// confirms through a confirm button, or with a pad by choosing the chosen toggle again.
#include <gtest/gtest.h>

#include <memory>

#include "MenuTestScene.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/PlayerInput.h"
#include "engine/platform/Preferences.h"
#include "ui/ChoiceToggle.h"
#include "ui/ToggleGroupMenu.h"

using namespace menutest;
using namespace kelvane::UI;

namespace {

// Holds a card's number, and also serves as the description, which shows the number of the card
// being previewed or chosen.
struct NumberBinding : DataUIBinding<int> {
    int refreshes = 0;
    void Refresh() override { ++refreshes; }
};

// Builds three cards in one toggle group and leaves the menu asleep. A test sets any further
// options and then calls Wake.
class ToggleGroupMenuTest : public MenuScene {
protected:
    void SetUp() override {
        MenuScene::SetUp();
        actions = InputActionAsset::LoadFile(std::string(KELVANE_CONTENT_DIR) + "/input/actions.json",
                                             "input/actions.json", nullptr);
        ASSERT_NE(actions, nullptr);
        // All three devices are added before the player's input wakes, so that both the keyboard
        // and mouse scheme and the gamepad scheme have what they need when a test switches to
        // them.
        InputSystem::Get().AddDevice("Keyboard");
        InputSystem::Get().AddDevice("Mouse");
        InputSystem::Get().AddDevice("Gamepad");
        GameObject* inputObject = GameObject::Create("Input");
        inputObject->SetActive(false);
        player = inputObject->AddComponent<PlayerInput>();
        player->actions = actions.get();
        inputObject->SetActive(true);

        RectTransform* root = Element("cards", canvas->transform(), {0, 0}, {600, 200});
        // Stays inactive until Wake, so the group, the cards and a test's own settings are
        // complete when the menu starts.
        root->gameObject()->SetActive(false);
        menu = root->gameObject()->AddComponent<ToggleGroupMenu<int>>();
        menu->toggleGroup = root->gameObject()->AddComponent<ToggleGroup>();
        menu->playerInput = player;
        for (int i = 0; i < 3; ++i) {
            // The cards are 150 wide and centred at x = -200, 0 and 200, so pointing at one of
            // these places meets just that card.
            RectTransform* rt = Element("card" + std::to_string(i), root->transform(), {-200.0f + 200 * i, 0}, {150, 150});
            rt->gameObject()->AddComponent<Image>();
            auto* toggle = rt->gameObject()->AddComponent<ChoiceToggle>();
            toggle->SetGroup(menu->toggleGroup.get());
            rt->gameObject()->AddComponent<PointerDetector>();
            // Card i holds 100 + i. Data and index therefore cannot be mixed up: a confirmed 101
            // is the data of card 1, not an index.
            rt->gameObject()->AddComponent<NumberBinding>()->_data = 100 + i;
            menu->toggles.push_back(toggle);
        }
        GameObject* desc = GameObject::Create("description");
        description = desc->AddComponent<NumberBinding>();
        menu->descriptionObj = desc;
        menu->ConfirmEvent.AddListener({this, [this](Object* sender, int d) {
                                            EXPECT_EQ(sender, menu);
                                            confirmed.push_back(d);
                                        }});
    }
    // Activates the menu and runs one frame, because the starting choice is made on the first
    // frame.
    void Wake() {
        menu->gameObject()->SetActive(true);
        Frame();
    }
    Toggle* toggle(int i) { return menu->toggles[i].get(); }

    // Owns the asset that the player's input refers to through a plain pointer.
    std::unique_ptr<InputActionAsset> actions;
    PlayerInput* player = nullptr;
    ToggleGroupMenu<int>* menu = nullptr;
    NumberBinding* description = nullptr;
    std::vector<int> confirmed;
};

// The start is chosen for the player, not by them, so the toggle, the index and the description
// are set but no confirmation goes out.
TEST_F(ToggleGroupMenuTest, TheFirstFrameChoosesTheStartWithoutRaisingAnything) {
    Wake();
    EXPECT_TRUE(toggle(0)->isOn);
    EXPECT_EQ(menu->currIndex, 0);
    EXPECT_EQ(description->data(), 100);
    EXPECT_EQ(menu->toggledData(), 100);
    EXPECT_TRUE(confirmed.empty());
}

// Pointing at a card changes the description only; the choice stays on card 0, whose data returns
// when the pointer leaves.
TEST_F(ToggleGroupMenuTest, PointingPreviewsAndLeavingShowsTheChoiceAgain) {
    Wake();
    PointAt(Screen({200, 0}));
    EXPECT_EQ(description->data(), 102);
    // The cards reach only 75 above the centre, so y = 250 is off all of them.
    PointAt(Screen({0, 250}));
    EXPECT_EQ(description->data(), 100);
    // New data for the chosen card must show in the description at once, without a new choice.
    menu->SetData(0, 7);
    EXPECT_EQ(description->data(), 7);
}

// The same two clicks are run under both schemes. The first click chooses card 1 in either case;
// the second, on a card already chosen, confirms only under the gamepad scheme.
TEST_F(ToggleGroupMenuTest, WithAPadChoosingTheChosenCardAgainConfirmsWithAMouseItOnlyChooses) {
    struct Case {
        const char* scheme;
        std::vector<int> expectConfirmed;
    };
    for (const Case& c : {Case{"Keyboard&Mouse", {}}, Case{"Gamepad", {101}}}) {
        SCOPED_TRACE(c.scheme);
        confirmed.clear();
        ASSERT_TRUE(player->SwitchCurrentControlScheme(c.scheme));
        Wake();
        // Both passes use the same menu, and the first one ends with card 1 chosen. Going back to
        // card 0 makes the first click below a real change again.
        toggle(0)->SetIsOn(true);
        menu->currIndex = 0;
        Click(Screen({0, 0}));  // chooses card 1
        EXPECT_TRUE(toggle(1)->isOn);
        EXPECT_EQ(menu->currIndex, 1);
        EXPECT_TRUE(confirmed.empty());
        Click(Screen({0, 0}));  // the same card again
        // A second click must not switch the card off: one of the group stays chosen.
        EXPECT_TRUE(toggle(1)->isOn);
        EXPECT_EQ(confirmed, c.expectConfirmed);
        // For the mouse this is the first confirmation, so the list was empty until now; for the
        // pad it follows the one from the second click. Both end with card 1's data.
        menu->OnConfirmClicked();  // the confirm button works with either
        EXPECT_EQ(confirmed.back(), 101);
        // Puts the menu back to sleep, so that the next pass wakes it anew under its own scheme.
        menu->gameObject()->SetActive(false);
    }
}

TEST_F(ToggleGroupMenuTest, TheLastChoiceIsRememberedWhenAsked) {
    // Too large on purpose: with three cards the stored 9 is brought down to the last index, 2.
    Preferences::SetInt("TestLastCard", 9);
    menu->saveLastSelectionToPlayerPrefs = true;
    menu->playerPrefsKey = "TestLastCard";
    Wake();
    EXPECT_EQ(menu->currIndex, 2);
    EXPECT_TRUE(toggle(2)->isOn);
    // Switching a card on stores its index straight away, with no confirmation or frame needed.
    toggle(0)->SetIsOn(true);
    EXPECT_EQ(Preferences::GetInt("TestLastCard"), 0);
}

}  // namespace
