#include "core/run/GunEvoMenuState.h"

#include <algorithm>

#include "core/run/CombatState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/reflect/Reflect.h"
#include "frontend/audio/SoundEffectSO.h"
#include "fx/ScreenFlash.h"
#include "player/Gun.h"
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
        for (int i = 0; i < available; ++i) chosen.push_back(i);
        return chosen;
    }
    while (static_cast<int>(chosen.size()) < n) {
        const int pick = engine::Random::Range(0, available);
        if (std::find(chosen.begin(), chosen.end(), pick) == chosen.end()) chosen.push_back(pick);
    }
    return chosen;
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

void GunEvoMenuState::OnDestroy() { StopListening(); }

engine::Routine GunEvoMenuState::Opening() {
    if (ScreenFlash* flash = screenFlash().get()) flash->Flash(1);
    engine::GameObject* p = player().get();
    if (auto* gun = p ? p->GetComponentInChildren<Player::Gun>() : nullptr) gun->PlayGunEvoAnimation();
    if (SoundEffectSO* sfx = gunEvoStartSFX()) sfx->Play();
    co_await engine::WaitForSecondsRealtime(0.5f);
    if (ScreenFlash* flash = screenFlash().get()) flash->Flash(1);
    drawnEvolutions = DrawDistinct(AvailableEvolutions(), kEntries);
    engine::GameObject* menuObject = gunEvoMenu().get();
    UI::Menu* menu = menuObject ? menuObject->GetComponent<UI::Menu>() : nullptr;
    if (!menu || menu->entries.empty()) {
        // Nothing could ever be picked: a menu left open would hold the run paused for good.
        engine::Log::Warning("No gun evolution can be offered; the fight goes on with the gun as it is");
        engine::GameObject* holder = player().get();
        if (auto* gun = holder ? holder->GetComponentInChildren<Player::Gun>() : nullptr) gun->EndGunEvoAnimation();
        BackToFight();
        co_return;
    }
    UI::ShowPanel(gunEvoPanel().get());
    if (SoundEffectSO* sfx = gunEvoMenuSFX()) sfx->Play();
    co_await engine::WaitForSecondsRealtime(0.2f);
    StopListening();
    engine::GameObject* go = gunEvoMenu().get();
    _menu = go ? go->GetComponent<UI::Menu>() : nullptr;
    if (_menu) _listeners += _menu->ClickEvent.Subscribe(this, &GunEvoMenuState::OnEntryClicked);
}

void GunEvoMenuState::OnEntryClicked(engine::Object*, const UI::InfoEventArgs<int>& args) {
    StopListening();
    StartCoroutine(Closing(args.info));
}

engine::Routine GunEvoMenuState::Closing(int) {
    UI::HidePanel(gunEvoPanel().get());
    co_await engine::WaitForSecondsRealtime(0.2f);
    engine::GameObject* p = player().get();
    if (auto* gun = p ? p->GetComponentInChildren<Player::Gun>() : nullptr) gun->EndGunEvoAnimation();
    if (SoundEffectSO* sfx = gunEvoEndSFX()) sfx->Play();
    co_await engine::NextFrame();
    co_await engine::WaitForSecondsRealtime(1);
    ChangeState<CombatState>();
}

void GunEvoMenuState::StopListening() {
    _listeners.Clear();
    _menu.Reset();
}

}  // namespace kelvane
