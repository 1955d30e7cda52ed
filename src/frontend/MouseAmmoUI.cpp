/*
 * Shows the magazine's count and fill while enabled. OnEnable picks the magazine, subscribes to
 * both of its events and refreshes; OnDisable drops the subscriptions, so each enabling starts
 * anew.
 */
#include "frontend/MouseAmmoUI.h"

#include <string>

#include "engine/reflect/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/Ammo.h"
#include "player/PlayerController.h"

namespace kelvane {

ENGINE_TYPE(MouseAmmoUI, engine::Behaviour) {
    t.Field("ammo", &MouseAmmoUI::ammo).Field("ammoTMP", &MouseAmmoUI::ammoTMP).Field("fill", &MouseAmmoUI::fill);
}

void MouseAmmoUI::OnEnable() {
    if (!ammo)
        if (Player::PlayerController* p = Player::PlayerController::Instance.get()) ammo = p->ammo;
    _listened = ammo;
    if (Player::Ammo* a = _listened.get()) {
        _ammoListeners += a->OnAmmoChanged.Subscribe(this, &MouseAmmoUI::OnAmmoChanged);
        _ammoListeners += a->OnMaxAmmoChanged.Subscribe(this, &MouseAmmoUI::OnAmmoChanged);
    }
    // Changes made while this was disabled were not heard, so the display is brought up to date
    // here.
    Refresh();
}

void MouseAmmoUI::OnDisable() {
    _ammoListeners.Clear();
    _listened.Reset();
}

// Serves both events, so the value passed could be either number; Refresh reads both from the
// magazine instead.
void MouseAmmoUI::OnAmmoChanged(int32_t) { Refresh(); }

void MouseAmmoUI::Refresh() {
    const Player::Ammo* a = _listened.get();
    if (!a) return;
    const int32_t max = a->max();
    if (engine::Text* t = ammoTMP.get()) t->text = std::to_string(a->amount);
    // 6 rounds of 8 fill 0.75; a maximum of zero gives an empty image instead of a division by
    // zero.
    if (engine::Image* f = fill.get()) f->fillAmount = max > 0 ? static_cast<float>(a->amount) / static_cast<float>(max) : 0.0f;
}

}  // namespace kelvane
