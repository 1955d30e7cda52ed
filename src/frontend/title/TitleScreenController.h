#pragma once
// The title scene's state machine: it loads the save, shows the main menu and walks the
// player through the character, gun, mode and map screens into the battle. It holds
// every widget a state needs; the states reach them through their owner.
#include "core/StateMachine.h"
#include "engine/core/GameObject.h"

namespace engine {
class Animator;
class AudioClip;
class Button;
class Image;
class InputActionAsset;
}  // namespace engine

namespace kelvane {
class TieredUnlockManager;
class UnlockablesManager;
class VictoryAchievedUI;
namespace UIExtensions {
class Menu;
}
}  // namespace kelvane

namespace kelvane::Title {

template <class T>
class NamedSlotUI;
class DifficultyController;
class UnlockAtDarkness;
class RuneTreeUI;

#define KELVANE_TITLE_FIELDS(X)                                         \
    X(engine::InputActionAsset*, input)                                 \
    X(engine::Ref<engine::GameObject>, leavesPanel)                     \
    X(engine::Ref<engine::GameObject>, logoPanel)                       \
    X(engine::Ref<engine::GameObject>, vidovudavPanel)                  \
    X(engine::Ref<engine::GameObject>, selectPanel)                     \
    X(engine::Ref<engine::GameObject>, runeMenuPanel)                   \
    X(engine::Ref<engine::GameObject>, modeSelectPanel)                 \
    X(engine::Ref<engine::GameObject>, mapSelectPanel)                  \
    X(engine::Ref<UIExtensions::Menu>, mainMenu)                        \
    X(engine::Ref<UIExtensions::Menu>, languageMenu)                    \
    X(engine::Ref<UIExtensions::Menu>, optionsMenu)                     \
    X(engine::Ref<UIExtensions::Menu>, characterMenu)                   \
    X(engine::Ref<UIExtensions::Menu>, gunMenu)                         \
    X(engine::Ref<engine::Button>, runesButton)                         \
    X(engine::Ref<engine::Button>, runeConfirmButton)                   \
    X(engine::Ref<engine::Animator>, eyes)                              \
    X(engine::Ref<engine::Image>, screenCover)                          \
    X(engine::Ref<engine::Image>, checkRunesPromptArrow)                \
    X(engine::Ref<UIExtensions::Menu>, modeSelectMenu)                  \
    X(engine::Ref<UIExtensions::Menu>, mapSelectMenu)                   \
    X(engine::AudioClip*, titleScreenMusic)                             \
    X(engine::Ref<UnlockablesManager>, characterUnlocker)               \
    X(engine::Ref<UnlockablesManager>, gunUnlocker)                     \
    X(engine::Ref<TieredUnlockManager>, runeUnlocker)                   \
    X(engine::Ref<RuneTreeUI>, swordRuneTree)                           \
    X(engine::Ref<RuneTreeUI>, shieldRuneTree)                          \
    X(engine::Ref<VictoryAchievedUI>, characterVictories)               \
    X(engine::Ref<VictoryAchievedUI>, gunVictories)                     \
    X(engine::Ref<engine::Button>, loadoutBackButton)                   \
    X(engine::Ref<engine::Button>, modeSelectStartButton)               \
    X(engine::Ref<engine::Button>, modeSelectBackButton)                \
    X(engine::Ref<engine::Button>, mapSelectStartButton)                \
    X(engine::Ref<engine::Button>, mapSelectBackButton)                 \
    X(engine::Ref<DifficultyController>, difficultyController)          \
    X(engine::Ref<UnlockAtDarkness>, templeUnlocker)                    \
    X(engine::Ref<UnlockAtDarkness>, pumpkinPatchUnlocker)

class TitleScreenController : public StateMachine {
public:
#define KELVANE_TITLE_DECLARE(Type, name) Type name{};
    KELVANE_TITLE_FIELDS(KELVANE_TITLE_DECLARE)
#undef KELVANE_TITLE_DECLARE

    /// The save capture of the title states, for a control to call.
    void Save();
    /// The capture itself: the screens' balance, unlocks and badges into the record, then written.
    static void Capture(TitleScreenController& c);

    void Start() override;
};

}  // namespace kelvane::Title
