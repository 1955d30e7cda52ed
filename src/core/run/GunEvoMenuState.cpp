/*
 * Runs the gun evolution menu as two coroutines joined by a click. Enter pauses the run and starts
 * Opening, which plays the gun's animation, draws the evolutions, fills the menu and then listens;
 * the click starts Closing, which hides the panel, equips the pick and returns to combat. Both
 * find the evolution through drawnEvolutions, so that list must stay untouched while the menu is
 * open. Exit gives back the pause and the music filter for every way out.
 */
#include "core/run/GunEvoMenuState.h"

#include <algorithm>

#include "core/run/CombatState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/reflect/Reflect.h"
#include "frontend/audio/SoundEffectSO.h"
#include "fx/ScreenFlash.h"
#include "meta/Loadout.h"
#include "player/Gun.h"
#include "player/GunData.h"
#include "player/PlayerController.h"
#include "powerups/GunEvolution.h"
#include "powerups/PlayerPerks.h"
#include "ui/GunEvoUI.h"
#include "ui/Menu.h"
#include "ui/PanelAccess.h"

namespace kelvane {

ENGINE_TYPE(GunEvoMenuState, GameState) {}

namespace {
constexpr int kEntries = 3;
}

std::vector<int> GunEvoMenuState::DrawDistinct(int available, int n) {
    std::vector<int> chosen;
    if (available < n) {
        // Drawing distinct ones would never end.
        engine::Log::Warning("The gun offers {} evolutions; the evolution menu needs {}", available, n);
        // With 2 available and 3 wanted the result is {0, 1}, in list order and without a random
        // draw.
        for (int i = 0; i < available; ++i) chosen.push_back(i);
        return chosen;
    }
    // Repeats are thrown away and drawn again: with 5 available and 3 wanted, draws of 4, 4, 1, 0
    // give {4, 1, 0}. The check above guarantees enough different values for the loop to finish.
    while (static_cast<int>(chosen.size()) < n) {
        const int pick = engine::Random::Range(0, available);
        if (std::find(chosen.begin(), chosen.end(), pick) == chosen.end()) chosen.push_back(pick);
    }
    return chosen;
}

const Player::GunData* GunEvoMenuState::EvolvingGun() const {
    // The loadout's choice wins even over the gun in the player's hands, so the held gun matters
    // only when nothing was selected.
    if (const Player::GunData* chosen = Loadout::GunSelection) return chosen;
    engine::GameObject* p = player().get();
    const Player::Gun* gun = p ? p->GetComponentInChildren<Player::Gun>() : nullptr;
    return gun ? gun->gunData : nullptr;
}

const PowerupSystem::GunEvolution* GunEvoMenuState::EvolutionAt(int i) const {
    const Player::GunData* data = EvolvingGun();
    if (!data || i < 0 || i >= static_cast<int>(data->gunEvolutions.size())) return nullptr;
    // An element of the list that is not a GunEvolution comes back as null, just like an index out
    // of range.
    return dynamic_cast<const PowerupSystem::GunEvolution*>(data->gunEvolutions[static_cast<size_t>(i)]);
}

int GunEvoMenuState::AvailableEvolutions() const {
    const Player::GunData* data = EvolvingGun();
    return data ? static_cast<int>(data->gunEvolutions.size()) : 0;
}

void GunEvoMenuState::Enter() {
    PauseGame();
    SetLowPass(true);
    StartCoroutine(Opening());
}

void GunEvoMenuState::Exit() {
    StopListening();
    SetLowPass(false);
    UnPauseGame();
}

// Covers destruction while the menu is still open, so the click event keeps no subscription to
// this object.
void GunEvoMenuState::OnDestroy() { StopListening(); }

engine::Routine GunEvoMenuState::Opening() {
    if (ScreenFlash* flash = screenFlash().get()) flash->Flash(1);
    engine::GameObject* p = player().get();
    if (auto* gun = p ? p->GetComponentInChildren<Player::Gun>() : nullptr) gun->PlayGunEvoAnimation();
    if (SoundEffectSO* sfx = gunEvoStartSFX()) sfx->Play();
    // The waits in both coroutines use real time because Enter has already paused the game.
    co_await engine::WaitForSecondsRealtime(0.5f);
    if (ScreenFlash* flash = screenFlash().get()) flash->Flash(1);
    drawnEvolutions = DrawDistinct(AvailableEvolutions(), kEntries);
    engine::GameObject* menuObject = gunEvoMenu().get();
    UI::Menu* menu = menuObject ? menuObject->GetComponent<UI::Menu>() : nullptr;
    if (!menu || menu->entries.empty() || drawnEvolutions.empty()) {
        // Nothing could ever be picked: a menu left open would hold the run paused for good.
        engine::Log::Warning("No gun evolution can be offered; the fight goes on with the gun as it is");
        engine::GameObject* holder = player().get();
        if (auto* gun = holder ? holder->GetComponentInChildren<Player::Gun>() : nullptr) gun->EndGunEvoAnimation();
        // Leaving through a state change lets Exit release the pause; the gun's animation has to
        // be ended here because Closing will not run.
        BackToFight();
        co_return;
    }
    for (int i = 0; i < static_cast<int>(menu->entries.size()); ++i) {
        const bool offered = i < static_cast<int>(drawnEvolutions.size());
        // Entries beyond the draw are switched off: with 2 evolutions drawn and 3 entries, entry 2
        // goes inactive and cannot offer a missing index.
        menu->SetEntryActive(i, offered);
        if (offered) menu->SetProperties(i, UI::GunEvoProperties{EvolutionAt(drawnEvolutions[static_cast<size_t>(i)])});
    }
    UI::ShowPanel(gunEvoPanel().get());
    if (SoundEffectSO* sfx = gunEvoMenuSFX()) sfx->Play();
    co_await engine::WaitForSecondsRealtime(0.2f);
    // Listening begins only after the panel has had 0.2 seconds to appear, so an earlier click is
    // not taken as a pick. The menu is looked up anew instead of carrying the raw pointer across
    // the wait.
    StopListening();
    engine::GameObject* go = gunEvoMenu().get();
    _menu = go ? go->GetComponent<UI::Menu>() : nullptr;
    if (_menu) _listeners += _menu->ClickEvent.Subscribe(this, &GunEvoMenuState::OnEntryClicked);
}

void GunEvoMenuState::OnEntryClicked(engine::Object*, const UI::InfoEventArgs<int>& args) {
    // Dropping the subscription first makes the first click final; another one during Closing's
    // waits would otherwise start a second Closing and equip again.
    StopListening();
    StartCoroutine(Closing(args.info));
}

engine::Routine GunEvoMenuState::Closing(int entry) {
    // The clicked entry is a position in drawnEvolutions, not in the gun's list: with {4, 1, 0}
    // drawn, entry 0 means evolution 4.
    const PowerupSystem::GunEvolution* chosen =
        entry >= 0 && entry < static_cast<int>(drawnEvolutions.size()) ? EvolutionAt(drawnEvolutions[static_cast<size_t>(entry)])
                                                                         : nullptr;
    UI::HidePanel(gunEvoPanel().get());
    co_await engine::WaitForSecondsRealtime(0.2f);
    engine::GameObject* p = player().get();
    if (auto* gun = p ? p->GetComponentInChildren<Player::Gun>() : nullptr) gun->EndGunEvoAnimation();
    if (SoundEffectSO* sfx = gunEvoEndSFX()) sfx->Play();
    co_await engine::NextFrame();
    if (Player::PlayerController* pc = Player::PlayerController::Instance.get())
        if (PowerupSystem::PlayerPerks* perks = pc->playerPerks.get()) perks->Equip(chosen);
    co_await engine::WaitForSecondsRealtime(1);
    ChangeState<CombatState>();
}

void GunEvoMenuState::StopListening() {
    _listeners.Clear();
    _menu.Reset();
}

}  // namespace kelvane
