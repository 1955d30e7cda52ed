#pragma once
// The options menu: each entry cycles one setting, applies it at once and keeps it in
// the preference store. Gameplay reads the class-level switches, which hold across
// scenes. Besides the volumes, screen, shake, reload and outline entries the menu
// carries the gentler-play settings: reduced flashes, damage numbers and how hard the
// screen shakes.
#include <string>
#include <utility>
#include <vector>

#include "core/NotificationArg.h"
#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "frontend/localization/LocalizedString.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace kelvane {

class AudioManager;

class OptionsSetter : public engine::Behaviour {
public:
    /// Reload on releasing fire; false until the options are first refreshed.
    static inline bool AutoReloadEnabled = false;

    static inline const std::string ResolutionIndexKey = "ResolutionIndex";
    static inline const std::string FullscreenKey = "Fullscreen";
    static inline const std::string AutoReloadKey = "AutoReload";

    LocalizedString bgmLabel = "music";
    LocalizedString sfxLabel = "sound";
    LocalizedString fullscreenLabel = "fullscreen";
    LocalizedString resolutionLabel = "resolution";
    LocalizedString cameraShakeLabel = "camera_shake";
    LocalizedString autoReloadLabel = "auto_reload";
    LocalizedString outlineLabel = "outline";
    LocalizedString reducedFlashesLabel = "reduced_flashes";
    LocalizedString damageNumbersLabel = "damage_numbers";
    LocalizedString shakeStrengthLabel = "shake_strength";
    LocalizedString onString = "on";
    LocalizedString offString = "off";

    engine::Ref<engine::Text> bgmTMP, sfxTMP, fullscreenTMP, resolutionTMP, cameraShakeTMP, autoReloadTMP, outlineTMP;
    engine::Ref<engine::Text> reducedFlashesTMP, damageNumbersTMP, shakeStrengthTMP;
    engine::Ref<engine::Button> resolutionButton;

    /// Windowed sizes the resolution entry goes through.
    std::vector<std::pair<int, int>> SupportedResolutions{{800, 450}, {1200, 675}, {1600, 900}, {1920, 1080}};
    int _resolutionIndex = 0;
    engine::Ref<AudioManager> AM;

    void Start() override;
    void OnDestroy() override;

    /// Applies every stored setting and redraws every entry (also when a menu opens).
    void Refresh();

    void OnClickBGMVolume();
    void OnClickSFXVolume();
    void OnClickFullscreen();
    void OnClickResolution();
    void OnClickCameraShake();
    void OnClickAutoReload();
    void OnClickOutline();
    void OnClickReducedFlashes();
    void OnClickDamageNumbers();
    void OnClickShakeStrength();

    void SetBGM(float volume);
    void SetSFX(float volume);
    void SetFullscreen(bool on);
    void SetResolution(int index);
    void SetCameraShake(bool on);
    void SetAutoReload(bool on);
    void SetOutline(bool on);
    void SetReducedFlashes(bool on);
    void SetDamageNumbers(bool on);
    void SetShakeStrength(float factor);
    void DisableResolution();

private:
    std::string OnOff(const LocalizedString& label, bool on) const;
    void OnLanguageChanged(engine::Object* sender, NotificationArg argument);
    /// Rewrites every entry's text from the values in force, in the current language.
    void Redraw();

    float _bgm = 1, _sfx = 1, _shakeStrength = 1;
    bool _fullscreen = true, _cameraShake = true, _outline = false, _reducedFlashes = false, _damageNumbers = true;
    engine::Subscription _languageChanges;
};

}  // namespace kelvane
