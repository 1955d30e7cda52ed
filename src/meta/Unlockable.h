#pragma once
// One character or gun slot of the title screen that is locked until bought with
// points or granted by play.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class Image;
class Material;
class Selectable;
class Text;
}  // namespace engine

namespace kelvane {
class SoundEffectSO;

class Unlockable : public engine::Behaviour {
public:
    int32_t unlockCost = 0;
    engine::Ref<engine::Selectable> targetSelectable;
    engine::Ref<engine::Image> targetSprite;
    engine::Ref<engine::Image> lockSprite;
    /// UI images carry no material of their own: the lock material's colour tints the
    /// picture while locked.
    engine::Material* lockMaterial = nullptr;
    /// Granted by play, never bought; its cost label stays as authored.
    bool unbuyable = false;
    engine::Ref<engine::Button> unlockButton;
    engine::Ref<engine::Text> unlockCostTMP;
    SoundEffectSO* unlockSFX = nullptr;
    /// Not-enough-points popup.
    engine::Ref<engine::GameObject> Tangchaung;

    /// The cost label's colour: HSV (88, 112, 95) on a 0-255 scale.
    static engine::Color CostLabelColor();

    bool IsLocked() const { return _isLocked; }
    void Lock();
    void Unlock();
    /// Bound to the buy button: spends the cost when the balance covers it.
    void UnlockWithPoints();

    void Awake() override;

private:
    /// The picture's colour captured on creation (stands for its original material).
    engine::Color _originalColor;
    bool _isLocked = false;
};

}  // namespace kelvane
