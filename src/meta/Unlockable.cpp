/*
 * Switches a title screen slot between its locked and unlocked looks and sells it for points.
 * Awake captures the picture's colour and writes the cost label; Lock and Unlock then set the
 * picture from that captured colour, so Awake has to run before either. UnlockWithPoints checks
 * the balance, takes the cost and finishes through Unlock.
 */
#include "meta/Unlockable.h"

#include <cmath>

#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/audio/SoundEffectSO.h"
#include "meta/PointsTracker.h"

namespace kelvane {

ENGINE_TYPE(Unlockable, engine::Behaviour) {
    t.Field("unlockCost", &Unlockable::unlockCost)
        .Field("targetSelectable", &Unlockable::targetSelectable)
        .Field("targetSprite", &Unlockable::targetSprite)
        .Field("lockSprite", &Unlockable::lockSprite)
        .Field("lockMaterial", &Unlockable::lockMaterial)
        .Field("unbuyable", &Unlockable::unbuyable)
        .Field("unlockButton", &Unlockable::unlockButton)
        .Field("unlockCostTMP", &Unlockable::unlockCostTMP)
        .Field("unlockSFX", &Unlockable::unlockSFX)
        .Field("Tangchaung", &Unlockable::Tangchaung)
        .Method("UnlockWithPoints", &Unlockable::UnlockWithPoints);
}

// Converts HSV to RGB by hue sector. Here h is about 2.07, so sector is 2 and f about 0.07; that
// picks {p, v, t}, roughly (0.21, 0.37, 0.22), a dark green.
engine::Color Unlockable::CostLabelColor() {
    const float h = 88.0f / 255.0f * 6.0f, s = 112.0f / 255.0f, v = 95.0f / 255.0f;
    const int sector = static_cast<int>(std::floor(h)) % 6;
    const float f = h - std::floor(h);
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
        case 0: return {v, t, p, 1};
        case 1: return {q, v, p, 1};
        case 2: return {p, v, t, 1};
        case 3: return {p, q, v, 1};
        case 4: return {t, p, v, 1};
        default: return {v, p, q, 1};
    }
}

void Unlockable::Awake() {
    if (engine::Image* img = targetSprite.get()) _originalColor = img->color;
    if (unbuyable) return;
    if (engine::Text* label = unlockCostTMP.get()) {
        label->text = "解锁" + std::to_string(unlockCost);
        label->resizeTextForBestFit = false;
        label->fontSize = 10;
        label->color = CostLabelColor();
    }
}

void Unlockable::Lock() {
    if (engine::Selectable* s = targetSelectable.get()) s->interactable = false;
    // The tint starts from the captured colour, not the current one, so locking twice does not
    // tint twice.
    if (engine::Image* img = targetSprite.get()) img->color = lockMaterial ? _originalColor * lockMaterial->color : _originalColor;
    if (engine::Image* lock = lockSprite.get()) lock->gameObject()->SetActive(true);
    _isLocked = true;
}

void Unlockable::Unlock() {
    if (engine::Selectable* s = targetSelectable.get()) s->interactable = true;
    if (engine::Image* img = targetSprite.get()) img->color = _originalColor;
    if (engine::Image* lock = lockSprite.get()) lock->gameObject()->SetActive(false);
    _isLocked = false;
    if (engine::Button* b = unlockButton.get()) b->gameObject()->SetActive(false);
}

void Unlockable::UnlockWithPoints() {
    // A balance equal to the cost is enough: with 500 points a slot costing 500 is bought and 0
    // remain.
    if (PointsTracker::pts() < unlockCost) {
        if (engine::GameObject* popup = Tangchaung.get()) popup->SetActive(true);
        return;
    }
    if (unlockSFX) unlockSFX->Play();
    // Listeners of PointsChangedEvent run inside this call, while IsLocked() still gives its old
    // answer; Unlock comes after.
    PointsTracker::SetPts(PointsTracker::pts() - unlockCost);
    if (engine::Selectable* s = targetSelectable.get()) s->Select();
    Unlock();
}

}  // namespace kelvane
