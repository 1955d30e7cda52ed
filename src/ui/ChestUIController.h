#pragma once
// The chest-opening screen: the chest shakes and bursts open, the powerup rises out
// of it with its description, then take and leave appear. All on real time.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class Button;
class Image;
class ParticleSystem;
class Sprite;
}  // namespace engine

namespace kelvane {
class ScreenFlash;
class SoundEffectSO;
namespace PowerupSystem {
class Powerup;
}
}  // namespace kelvane

namespace kelvane::UI {

class Panel;
class PowerupWidget;

class ChestUIController : public engine::Behaviour {
public:
    /// Raised with this screen as sender.
    engine::Event<engine::Object*> TakeClickEvent;
    engine::Event<engine::Object*> LeaveClickEvent;

    engine::Ref<engine::ParticleSystem> coinParticles;
    engine::Ref<engine::Image> chestRenderer;
    /// Plays "A_ChestAnimation" when set; otherwise the image swaps to chestOpenSprite.
    engine::Ref<engine::Animator> chestAnimator;
    engine::Sprite* chestClosedSprite = nullptr;
    engine::Sprite* chestOpenSprite = nullptr;
    /// The dimmed backdrop shown with the chest.
    engine::Ref<Panel> backdropPanel;
    engine::Ref<PowerupWidget> powerupWidget;
    engine::Ref<Panel> powerupIconPanel;
    engine::Ref<Panel> powerupDescriptionPanel;
    engine::Ref<Panel> takeButtonPanel;
    engine::Ref<engine::Button> takeButton;
    engine::Ref<Panel> leaveButtonPanel;
    engine::Ref<engine::Button> leaveButton;
    engine::Ref<ScreenFlash> screenFlash;
    SoundEffectSO* chestLeadupSFX = nullptr;
    SoundEffectSO* chestOpenSFX = nullptr;
    /// Real seconds from Show to the chest bursting open.
    float chestOpenTiming = 0.8f;

    void SetToPowerup(PowerupSystem::Powerup* powerup);
    void Show();
    void Hide();
    void OnDestroy() override;

private:
    engine::Routine Opening();
    void OnTake() { TakeClickEvent.Invoke(this); }
    void OnLeave() { LeaveClickEvent.Invoke(this); }
    void Disconnect();
    uint64_t _opening = 0;
    bool _connected = false;
    engine::Subscriptions _buttons;
};

}  // namespace kelvane::UI
