/*
 * Runs the options menu: every setting has a click handler that works out the next value and a
 * setter that applies it and redraws the labels. Refresh feeds the stored preferences through the
 * same setters, so loading and clicking share one path for limits and side effects. The members
 * hold what the labels show, and Redraw only reads them, so a language change can redraw without
 * touching a setting.
 */
#include "frontend/options/OptionsSetter.h"

#include <algorithm>
#include <cmath>

#include "core/NotificationExtensions.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/CameraShake.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frontend/audio/AudioManager.h"
#include "frontend/localization/LanguageSetter.h"
#include "frontend/localization/LocalizationSystem.h"
#include "fx/FeedbackOptions.h"
#include "fx/OutlineSetter.h"

namespace kelvane {

ENGINE_RESET(OptionsSetter, AutoReloadEnabled);

ENGINE_TYPE(OptionsSetter, engine::Behaviour) {
    t.Field("bgmLabel", &OptionsSetter::bgmLabel)
        .Field("sfxLabel", &OptionsSetter::sfxLabel)
        .Field("fullscreenLabel", &OptionsSetter::fullscreenLabel)
        .Field("resolutionLabel", &OptionsSetter::resolutionLabel)
        .Field("cameraShakeLabel", &OptionsSetter::cameraShakeLabel)
        .Field("autoReloadLabel", &OptionsSetter::autoReloadLabel)
        .Field("outlineLabel", &OptionsSetter::outlineLabel)
        .Field("reducedFlashesLabel", &OptionsSetter::reducedFlashesLabel)
        .Field("damageNumbersLabel", &OptionsSetter::damageNumbersLabel)
        .Field("shakeStrengthLabel", &OptionsSetter::shakeStrengthLabel)
        .Field("onString", &OptionsSetter::onString)
        .Field("offString", &OptionsSetter::offString)
        .Field("bgmTMP", &OptionsSetter::bgmTMP)
        .Field("sfxTMP", &OptionsSetter::sfxTMP)
        .Field("fullscreenTMP", &OptionsSetter::fullscreenTMP)
        .Field("resolutionTMP", &OptionsSetter::resolutionTMP)
        .Field("cameraShakeTMP", &OptionsSetter::cameraShakeTMP)
        .Field("autoReloadTMP", &OptionsSetter::autoReloadTMP)
        .Field("outlineTMP", &OptionsSetter::outlineTMP)
        .Field("reducedFlashesTMP", &OptionsSetter::reducedFlashesTMP)
        .Field("damageNumbersTMP", &OptionsSetter::damageNumbersTMP)
        .Field("shakeStrengthTMP", &OptionsSetter::shakeStrengthTMP)
        .Field("resolutionButton", &OptionsSetter::resolutionButton)
        .Method("Refresh", &OptionsSetter::Refresh)
        .Method("OnClickBGMVolume", &OptionsSetter::OnClickBGMVolume)
        .Method("OnClickSFXVolume", &OptionsSetter::OnClickSFXVolume)
        .Method("OnClickFullscreen", &OptionsSetter::OnClickFullscreen)
        .Method("OnClickResolution", &OptionsSetter::OnClickResolution)
        .Method("OnClickCameraShake", &OptionsSetter::OnClickCameraShake)
        .Method("OnClickAutoReload", &OptionsSetter::OnClickAutoReload)
        .Method("OnClickOutline", &OptionsSetter::OnClickOutline)
        .Method("OnClickReducedFlashes", &OptionsSetter::OnClickReducedFlashes)
        .Method("OnClickDamageNumbers", &OptionsSetter::OnClickDamageNumbers)
        .Method("OnClickShakeStrength", &OptionsSetter::OnClickShakeStrength);
}

namespace {

// A label that is not assigned is skipped, so a menu may leave some out.
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->SetText(value);
}

// Rounds instead of cutting off, so a float just below 0.75 still reads "75%" and not "74%".
std::string Percent(float v) { return std::to_string(static_cast<int>(std::lround(v * 100.0f))) + "%"; }

// One step of a volume entry: up a quarter, and round to silence past full.
float NextQuarter(float v) {
    v += 0.25f;
    // The test is strict so that full volume is reachable: 0.75 goes to 1.0 and stays, then 1.0
    // goes to 1.25 and becomes 0.
    return v > 1.0f ? 0.0f : v;
}

}  // namespace

void OptionsSetter::Start() {
    AM = AudioManager::Instance;
    _languageChanges = Observe(this, &OptionsSetter::OnLanguageChanged, LanguageSetter::ChangedEvent);
    Refresh();
}

void OptionsSetter::OnDestroy() { _languageChanges.Reset(); }

void OptionsSetter::OnLanguageChanged(engine::Object*, NotificationArg) { Redraw(); }

void OptionsSetter::Refresh() {
    // The audio manager may not have existed at Start, so it is looked for again.
    if (!AM) AM = AudioManager::Instance;
    // Without an audio manager the volume comes from the preference, full when nothing is stored.
    SetBGM(AM ? AM->MusicVolume() : engine::Preferences::GetFloat("MusicVolume", 1.0f));
    SetSFX(AM ? AM->SFXVolume() : engine::Preferences::GetFloat("SFXVolume", 1.0f));
    // An edited index past the list reads as the first size.
    _resolutionIndex = engine::Preferences::GetInt(ResolutionIndexKey, 0);
    // Checked before SetFullscreen, which may apply this index to the window and draw its size. An
    // empty list fails the test even for 0; SetResolution and Redraw then have their own guards.
    if (_resolutionIndex < 0 || _resolutionIndex >= static_cast<int>(SupportedResolutions.size())) {
        engine::Log::Warning("The stored {} {} names no window size; the first is used", ResolutionIndexKey, _resolutionIndex);
        _resolutionIndex = 0;
        engine::Preferences::SetInt(ResolutionIndexKey, 0);
    }
    // For these switches only a stored 1 means on. The default in each call decides what a new
    // player gets: outline and reduced flashes start off, the others on.
    SetFullscreen(engine::Preferences::GetInt(FullscreenKey, 1) == 1);
    SetCameraShake(engine::Preferences::GetInt(FeedbackOptions::CameraShakeKey, 1) == 1);
    SetAutoReload(engine::Preferences::GetInt(AutoReloadKey, 1) == 1);
    SetOutline(engine::Preferences::GetInt(OutlineSetter::OutlineKey, 0) == 1);
    SetReducedFlashes(engine::Preferences::GetInt(FeedbackOptions::ReducedFlashesKey, 0) == 1);
    SetDamageNumbers(engine::Preferences::GetInt(FeedbackOptions::DamageNumbersKey, 1) == 1);
    const float strength = engine::Preferences::GetFloat(FeedbackOptions::ShakeStrengthKey, 1.0f);
    // Written as a negated range so that NaN, which fails every comparison, is reported too.
    // SetShakeStrength then replaces the value with 1.
    if (!(strength > 0.0f && strength <= 1.0f))
        engine::Log::Warning("The stored {} {} is outside (0, 1]; full strength is used", FeedbackOptions::ShakeStrengthKey, strength);
    SetShakeStrength(strength);
}

std::string OptionsSetter::OnOff(const LocalizedString& label, bool on) const {
    return LocalizationSystem::GetLocalizedValue(label.key) + " " +
           LocalizationSystem::GetLocalizedValue(on ? onString.key : offString.key);
}

void OptionsSetter::Redraw() {
    SetText(bgmTMP, LocalizationSystem::GetLocalizedValue(bgmLabel.key) + " " + Percent(_bgm) + ".");
    SetText(sfxTMP, LocalizationSystem::GetLocalizedValue(sfxLabel.key) + " " + Percent(_sfx) + ".");
    SetText(fullscreenTMP, OnOff(fullscreenLabel, _fullscreen));
    // The chosen size applies only to a window, so full screen shows a dash. Below, the index must
    // lie inside the list; Refresh, OnClickResolution and SetResolution keep it there.
    if (_fullscreen || SupportedResolutions.empty()) {
        SetText(resolutionTMP, LocalizationSystem::GetLocalizedValue(resolutionLabel.key) + " -");
    } else {
        const auto& [w, h] = SupportedResolutions[static_cast<size_t>(_resolutionIndex)];
        SetText(resolutionTMP, LocalizationSystem::GetLocalizedValue(resolutionLabel.key) + " " + std::to_string(w) + "x" +
                                   std::to_string(h));
    }
    SetText(cameraShakeTMP, OnOff(cameraShakeLabel, _cameraShake));
    SetText(autoReloadTMP, OnOff(autoReloadLabel, AutoReloadEnabled));
    SetText(outlineTMP, OnOff(outlineLabel, _outline));
    SetText(reducedFlashesTMP, OnOff(reducedFlashesLabel, _reducedFlashes));
    SetText(damageNumbersTMP, OnOff(damageNumbersLabel, _damageNumbers));
    SetText(shakeStrengthTMP, LocalizationSystem::GetLocalizedValue(shakeStrengthLabel.key) + " " + Percent(_shakeStrength));
}

void OptionsSetter::OnClickBGMVolume() { SetBGM(NextQuarter(_bgm)); }
void OptionsSetter::OnClickSFXVolume() { SetSFX(NextQuarter(_sfx)); }

void OptionsSetter::SetBGM(float volume) {
    // This has to come before the clamp, which would let NaN through. Infinities also become full
    // volume, even the negative one.
    if (!std::isfinite(volume)) volume = 1.0f;
    _bgm = std::clamp(volume, 0.0f, 1.0f);
    // With an audio manager the value goes to it alone; otherwise it is written to the preference
    // that Refresh reads back.
    if (AM)
        AM->SetMusicVolume(_bgm);
    else
        engine::Preferences::SetFloat("MusicVolume", _bgm);
    Redraw();
}

void OptionsSetter::SetSFX(float volume) {
    if (!std::isfinite(volume)) volume = 1.0f;
    _sfx = std::clamp(volume, 0.0f, 1.0f);
    if (AM)
        AM->SetSFXVolume(_sfx);
    else
        engine::Preferences::SetFloat("SFXVolume", _sfx);
    Redraw();
}

// Toggles from the screen's real state, not from _fullscreen, so the click is right even if the
// mode was changed elsewhere.
void OptionsSetter::OnClickFullscreen() { SetFullscreen(!engine::Screen::fullScreen()); }

void OptionsSetter::SetFullscreen(bool on) {
    // Set before anything else because SetResolution below ends in a Redraw, which chooses between
    // the dash and the size by this flag.
    _fullscreen = on;
    if (on) {
        DisableResolution();
        // Asked again only when it changes: a menu opening must not make the window blink.
        if (!engine::Screen::fullScreen()) engine::Screen::SetFullScreen(true);
    } else {
        if (engine::Button* b = resolutionButton.get()) b->SetInteractable(true);
        // This is also what leaves full screen: SetResolution asks for a window of the chosen
        // size.
        SetResolution(_resolutionIndex);
    }
    engine::Preferences::SetInt(FullscreenKey, on ? 1 : 0);
    Redraw();
}

void OptionsSetter::DisableResolution() {
    if (engine::Button* b = resolutionButton.get()) b->SetInteractable(false);
    SetText(resolutionTMP, LocalizationSystem::GetLocalizedValue(resolutionLabel.key) + " -");
}

void OptionsSetter::OnClickResolution() {
    // Also keeps the remainder below from dividing by zero.
    if (SupportedResolutions.empty()) return;
    // With three sizes the index runs 0, 1, 2 and back to 0.
    _resolutionIndex = (_resolutionIndex + 1) % static_cast<int>(SupportedResolutions.size());
    // Stored here because SetResolution only applies an index and does not save it.
    engine::Preferences::SetInt(ResolutionIndexKey, _resolutionIndex);
    SetResolution(_resolutionIndex);
}

void OptionsSetter::SetResolution(int index) {
    if (index < 0 || index >= static_cast<int>(SupportedResolutions.size())) return;
    _resolutionIndex = index;
    const auto& [w, h] = SupportedResolutions[static_cast<size_t>(index)];
    // A window that already has this size is left alone, so a Refresh does not resize it again.
    if (engine::Screen::fullScreen() || engine::Screen::width() != w || engine::Screen::height() != h)
        engine::Screen::SetResolution(w, h, false);
    Redraw();
}

// The click inverts the engine's own switch; _cameraShake is the copy that the label shows.
void OptionsSetter::OnClickCameraShake() { SetCameraShake(!engine::CameraShake::enabled()); }

void OptionsSetter::SetCameraShake(bool on) {
    _cameraShake = on;
    FeedbackOptions::SetCameraShake(on);
    Redraw();
}

void OptionsSetter::OnClickAutoReload() { SetAutoReload(!AutoReloadEnabled); }

// AutoReloadEnabled is static, so the choice holds for the whole program and not just for this
// menu.
void OptionsSetter::SetAutoReload(bool on) {
    AutoReloadEnabled = on;
    engine::Preferences::SetInt(AutoReloadKey, on ? 1 : 0);
    Redraw();
}

void OptionsSetter::OnClickOutline() {
    OutlineSetter* outline = OutlineSetter::Instance.get();
    // The live outline setter knows the true state; when there is none, the last value set here is
    // inverted.
    SetOutline(!(outline ? outline->isOn() : _outline));
}

void OptionsSetter::SetOutline(bool on) {
    _outline = on;
    // Without an outline setter the choice is still stored below, and the label still follows it.
    if (OutlineSetter* outline = OutlineSetter::Instance.get()) outline->SetIsOn(on);
    engine::Preferences::SetInt(OutlineSetter::OutlineKey, on ? 1 : 0);
    Redraw();
}

// Inverts the flag in FeedbackOptions, while Redraw shows the copy in _reducedFlashes.
void OptionsSetter::OnClickReducedFlashes() { SetReducedFlashes(!FeedbackOptions::reducedFlashes); }

void OptionsSetter::SetReducedFlashes(bool on) {
    _reducedFlashes = on;
    FeedbackOptions::SetReducedFlashes(on);
    Redraw();
}

// As with the flashes, the shared flag decides the next value, not this menu's copy.
void OptionsSetter::OnClickDamageNumbers() { SetDamageNumbers(!FeedbackOptions::showDamageNumbers); }

void OptionsSetter::SetDamageNumbers(bool on) {
    _damageNumbers = on;
    FeedbackOptions::SetDamageNumbers(on);
    Redraw();
}

// Full, then a quarter, then up by quarters back to full: never zero, that is what
// the shake switch is for.
void OptionsSetter::OnClickShakeStrength() {
    // The 0.99 leaves room for float error near full. From 0.25 the steps are 0.5, 0.75, 1 and
    // 0.25 again; a stored 0.9 gives 1.15, which SetShakeStrength turns into 1.
    const float next = _shakeStrength >= 0.99f ? 0.25f : _shakeStrength + 0.25f;
    SetShakeStrength(next);
}

void OptionsSetter::SetShakeStrength(float factor) {
    // Out-of-range values become full strength and are not clamped: 0 or -2 gives 1, since zero is
    // not a strength this entry offers.
    if (!std::isfinite(factor) || factor <= 0.0f || factor > 1.0f) factor = 1.0f;
    _shakeStrength = factor;
    FeedbackOptions::SetShakeStrength(factor);
    Redraw();
}

}  // namespace kelvane
