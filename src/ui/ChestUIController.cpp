/*
 * Runs the chest screen as a timed sequence and passes button clicks on as events. Show resets the
 * chest, starts the Opening coroutine and subscribes to the buttons; Hide stops the coroutine,
 * hides the panels and unsubscribes. A click only raises TakeClickEvent or LeaveClickEvent, so
 * closing the screen is left to whoever calls Hide.
 */
#include "ui/ChestUIController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "frontend/audio/SoundEffectSO.h"
#include "fx/ScreenFlash.h"
#include "ui/Panel.h"
#include "ui/PowerupDescription.h"

namespace kelvane::UI {

ENGINE_TYPE(ChestUIController, engine::Behaviour) {
    t.Field("coinParticles", &ChestUIController::coinParticles)
        .Field("chestRenderer", &ChestUIController::chestRenderer)
        .Field("chestAnimator", &ChestUIController::chestAnimator)
        .Field("chestClosedSprite", &ChestUIController::chestClosedSprite)
        .Field("chestOpenSprite", &ChestUIController::chestOpenSprite)
        .Field("backdropPanel", &ChestUIController::backdropPanel)
        .Field("powerupWidget", &ChestUIController::powerupWidget)
        .Field("powerupIconPanel", &ChestUIController::powerupIconPanel)
        .Field("powerupDescriptionPanel", &ChestUIController::powerupDescriptionPanel)
        .Field("takeButtonPanel", &ChestUIController::takeButtonPanel)
        .Field("takeButton", &ChestUIController::takeButton)
        .Field("leaveButtonPanel", &ChestUIController::leaveButtonPanel)
        .Field("leaveButton", &ChestUIController::leaveButton)
        .Field("screenFlash", &ChestUIController::screenFlash)
        .Field("chestLeadupSFX", &ChestUIController::chestLeadupSFX)
        .Field("chestOpenSFX", &ChestUIController::chestOpenSFX)
        .Field("chestOpenTiming", &ChestUIController::chestOpenTiming);
}

// Show does not call this, so the caller has to set the powerup itself.
void ChestUIController::SetToPowerup(PowerupSystem::Powerup* powerup) {
    if (powerupWidget) powerupWidget->SetProperties(PowerupProperties{powerup});
}

void ChestUIController::Show() {
    if (backdropPanel) backdropPanel->Show();
    if (engine::Image* chest = chestRenderer.get()) {
        chest->SetEnabled(true);
        // An earlier opening may have left the open sprite on the image.
        if (chestClosedSprite) chest->sprite = chestClosedSprite;
    }
    if (chestAnimator) chestAnimator->Play("A_ChestAnimation", 0);
    // A second Show without a Hide would otherwise leave two openings running, each playing the
    // sounds and showing the panels.
    StopCoroutine(_opening);
    _opening = StartCoroutine(Opening());
    // The flag keeps repeated Show calls from subscribing twice, which would raise the event twice
    // for one click.
    if (!_connected) {
        _connected = true;
        if (takeButton) _buttons += takeButton->onClick.Subscribe(this, &ChestUIController::OnTake);
        if (leaveButton) _buttons += leaveButton->onClick.Subscribe(this, &ChestUIController::OnLeave);
    }
}

// With the default chestOpenTiming of 0.8 the icon appears 0.8 seconds after Show, the description
// at 0.9 and the buttons at 1.9.
engine::Routine ChestUIController::Opening() {
    if (chestLeadupSFX) chestLeadupSFX->Play();
    co_await engine::WaitForSecondsRealtime(chestOpenTiming);
    if (chestOpenSFX) chestOpenSFX->Play();
    if (coinParticles) coinParticles->Play();
    if (chestRenderer && chestOpenSprite && !chestAnimator) chestRenderer->sprite = chestOpenSprite;
    if (Panel* icon = powerupIconPanel.get()) {
        // The tween below leaves the icon at 50 on axis 1, so a later opening has to start it from
        // zero again.
        icon->transform()->SetLocalPosition({0, 0, 0});
        icon->Show();
        engine::Tween::moveLocalAxis(icon->gameObject(), 1, 50, 0.5f).setEase(engine::Ease::OutBack).setIgnoreTimeScale(true);
    }
    if (ScreenFlash* flash = screenFlash.get()) flash->Flash(3);
    co_await engine::WaitForSecondsRealtime(0.1f);
    if (powerupDescriptionPanel) powerupDescriptionPanel->Show();
    co_await engine::WaitForSecondsRealtime(1);
    if (takeButtonPanel) takeButtonPanel->Show();
    if (leaveButtonPanel) leaveButtonPanel->Show();
}

void ChestUIController::Hide() {
    // This comes first because a routine still waiting would go on to show panels after they were
    // hidden.
    StopCoroutine(_opening);
    _opening = 0;
    if (chestRenderer) chestRenderer->SetEnabled(false);
    for (Panel* p : {backdropPanel.get(), powerupIconPanel.get(), powerupDescriptionPanel.get(), takeButtonPanel.get(), leaveButtonPanel.get()})
        if (p) p->Hide();
    Disconnect();
}

void ChestUIController::OnDestroy() { Disconnect(); }

void ChestUIController::Disconnect() {
    if (!_connected) return;
    // Clearing the flag lets the next Show subscribe again.
    _connected = false;
    _buttons.Clear();
}

}  // namespace kelvane::UI
