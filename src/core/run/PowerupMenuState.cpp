/*
 * Pauses the fight, plays an opening, offers up to five cards and resumes once one is confirmed.
 * Enter starts Opening, which draws into powerupChoices and then attaches the listeners; a
 * confirmed pick or an empty draw starts Closing, which unpauses and goes back to the fight. Waits
 * and tweens use real time because the game is paused throughout. Exit therefore has only the
 * low-pass filter to lift.
 */
#include "core/run/PowerupMenuState.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Animator.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "frontend/audio/SoundEffectSO.h"
#include "fx/ScreenFlash.h"
#include "powerups/PowerupGenerator.h"
#include "ui/PanelAccess.h"
#include "ui/PowerupDescription.h"

namespace kelvane {

ENGINE_TYPE(PowerupMenuState, GameState) {}

namespace {
// Number of card slots in the menu, and so the upper limit of a draw.
constexpr int kCards = 5;

UI::PowerupMenu* CardMenu(engine::GameObject* go) { return go ? go->GetComponent<UI::PowerupMenu>() : nullptr; }

void AnimateBanner(engine::Animator* banner, const char* trigger) {
    if (!banner) return;
    // Switched on before the trigger is set, so the animator is active when it receives it.
    banner->gameObject()->SetActive(true);
    banner->SetTrigger(trigger);
}
}  // namespace

void PowerupMenuState::Enter() {
    PauseGame();
    StartCoroutine(Opening());
    SetLowPass(true);
}

void PowerupMenuState::Exit() { SetLowPass(false); }

void PowerupMenuState::OnDestroy() { StopListening(); }

engine::Routine PowerupMenuState::Opening() {
    if (ScreenFlash* flash = screenFlash().get()) flash->Flash(1);
    AnimateBanner(levelupAnimator().get(), "Start");
    if (engine::GameObject* fog = playerFogRevealer().get())
        engine::Tween::scale(fog, {2, 2, 1}, 0.7f).setEase(engine::Ease::OutBack).setIgnoreTimeScale(true);
    // This wait and the next add up to 0.7 seconds, the length of the light's tween, so the cards
    // come up as the swelling ends.
    co_await engine::WaitForSecondsRealtime(0.6f);
    if (ScreenFlash* flash = screenFlash().get()) flash->Flash(1);
    if (SoundEffectSO* sfx = powerupMenuSFX()) sfx->Play();
    co_await engine::WaitForSecondsRealtime(0.1f);

    DrawCards();
    if (powerupChoices.empty()) {
        // An emptied pool leaves no card to confirm: an open menu would hold the run for good.
        engine::Log::Warning("The level-up pool has no powerup left to offer; the fight goes on");
        StartCoroutine(Closing());
        co_return;
    }
    UI::ShowPanel(powerupMenuPanel().get());
    // Drops whatever an earlier opening left attached; otherwise one press could run a handler
    // twice.
    StopListening();
    UI::PowerupMenu* menu = CardMenu(powerupMenu().get());
    _menu = menu;
    if (menu) _listeners += menu->ConfirmEvent.Subscribe(this, &PowerupMenuState::OnConfirm);
    _reroll = powerupRerollButton();
    if (_reroll) _listeners += _reroll->onClick.Subscribe(this, &PowerupMenuState::OnReroll);
    ShowReroll(PowerupSystem::PowerupGenerator::CanReroll);
}

void PowerupMenuState::DrawCards() {
    // Keeps the request within the slots: 0 becomes 1, 3 stays 3 and 7 becomes 5.
    const int n = std::clamp(numPowerupChoices(), 1, kCards);
    PowerupSystem::PowerupGenerator* gen = generator();
    // Filled before the menu is checked, because Opening tests this list to decide whether to
    // close. A missing generator counts as an empty draw.
    powerupChoices = gen ? gen->GetRandom(n) : std::vector<PowerupSystem::Powerup*>{};
    UI::PowerupMenu* menu = CardMenu(powerupMenu().get());
    if (!menu) return;
    // Goes through all the slots, not just the filled ones, so cards from an earlier draw
    // disappear: with 3 choices, slots 0 to 2 get data and 3 and 4 are switched off.
    for (int i = 0; i < kCards; ++i) {
        const bool offered = i < static_cast<int>(powerupChoices.size());
        if (offered) menu->SetData(i, powerupChoices[i]);
        menu->SetActive(i, offered);
    }
}

void PowerupMenuState::OnReroll() {
    DrawCards();
    // Hiding the button limits each opening to one reroll. It may have held the selection, which
    // is then given back to the panel's default.
    ShowReroll(false);
    UI::SelectPanelDefault(powerupMenuPanel().get());
}

void PowerupMenuState::OnConfirm(engine::Object*, PowerupSystem::Powerup* powerup) {
    if (!powerup) return;  // no card chosen: nothing to confirm
    // The closing animation starts first and runs while the pick is equipped.
    StartCoroutine(Closing());
    Equip(powerup);
    // Only the confirmed card is removed here; the others offered with it are left in the pool.
    if (PowerupSystem::PowerupGenerator* gen = generator()) gen->RemoveFromPool(powerup);
}

engine::Routine PowerupMenuState::Closing() {
    AnimateBanner(levelupAnimator().get(), "End");
    if (engine::GameObject* fog = playerFogRevealer().get())
        engine::Tween::scale(fog, {1, 1, 1}, 0.5f).setEase(engine::Ease::OutCubic).setIgnoreTimeScale(true);
    // Done before the wait, so a second confirm during the closing second cannot equip another
    // card.
    StopListening();
    ShowReroll(false);
    UI::HidePanel(powerupMenuPanel().get());
    co_await engine::WaitForSecondsRealtime(1);
    // The game stays paused for the whole closing second and resumes just before the state
    // changes.
    UnPauseGame();
    BackToFight();
}

void PowerupMenuState::StopListening() {
    _listeners.Clear();
    _menu.Reset();
    _reroll.Reset();
}

void PowerupMenuState::ShowReroll(bool shown) {
    // Reads the button's own reference rather than _reroll, which Closing has already reset by the
    // time it hides the button.
    if (engine::Button* b = powerupRerollButton().get()) b->gameObject()->SetActive(shown);
}

}  // namespace kelvane
