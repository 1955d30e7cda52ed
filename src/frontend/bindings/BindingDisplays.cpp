/*
 * Shows the player which control triggers an action, as text or as a pad glyph, and switches hints
 * between pad and keyboard. The displays resolve an action to a binding index, ask the action for
 * its name, layout and path, let GamepadIcons turn the last two into a sprite, and hand the result
 * to Show. KeybindDisplay repeats this each frame for one fixed binding, while ActionDisplay does
 * it when enabled or when the scheme changes. CurrentControlScheme is the common source of the
 * scheme name, which is compared with the two constants of ControlSchemeUISwitcher.
 */
#include "frontend/bindings/BindingDisplays.h"

#include "engine/core/GameObject.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionReference.h"
#include "engine/input/PlayerInput.h"
#include "engine/platform/Application.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/bindings/GamepadIcons.h"
#include "player/InputDetector.h"

namespace kelvane {

ENGINE_TYPE(KeybindDisplay, engine::Behaviour) {
    t.Field("actionRef", &KeybindDisplay::actionRef)
        .Field("bindingId", &KeybindDisplay::bindingId)
        .Field("displayOptions", &KeybindDisplay::displayOptions, engine::FieldRange::Between(0, 3))
        .Field("bindingTMP", &KeybindDisplay::bindingTMP)
        .Field("bindingIcon", &KeybindDisplay::bindingIcon)
        .Field("gamepadIcons", &KeybindDisplay::gamepadIcons);
}

ENGINE_TYPE(ActionDisplay, engine::Behaviour) {
    t.Field("actionRef", &ActionDisplay::actionRef)
        .Field("gamepadIcons", &ActionDisplay::gamepadIcons)
        .Field("playerInput", &ActionDisplay::playerInput)
        .Field("displayStringOptions", &ActionDisplay::displayStringOptions, engine::FieldRange::Between(0, 3))
        .Field("label", &ActionDisplay::label)
        .Field("icon", &ActionDisplay::icon)
        .Method("ControlsChanged", &ActionDisplay::ControlsChanged);
}

ENGINE_TYPE(ControlSchemeUISwitcher, engine::Behaviour) {
    t.Field("playerInput", &ControlSchemeUISwitcher::playerInput)
        .Field("gamepadUI", &ControlSchemeUISwitcher::gamepadUI)
        .Field("kbmUI", &ControlSchemeUISwitcher::kbmUI);
}

ENGINE_TYPE(ExitGame, engine::Behaviour) { t.Method("Exit", &ExitGame::Exit); }

ENGINE_TYPE(OpenURL, engine::Behaviour) { t.Field("url", &OpenURL::url).Method("GoToURL", &OpenURL::GoToURL); }

std::string CurrentControlScheme(const engine::PlayerInput* playerInput) {
    // A player input whose scheme is still empty counts as none, and the detector decides. With no
    // detector either, the answer is the keyboard and mouse scheme.
    if (playerInput && !playerInput->currentControlScheme().empty()) return playerInput->currentControlScheme();
    const Player::InputDetector* detector = Player::InputDetector::Instance.get();
    return detector && detector->usingGamepad() ? ControlSchemeUISwitcher::gamepadScheme
                                                : ControlSchemeUISwitcher::mouseScheme;
}

namespace {

/// Text or glyph: with an icon the image shows it and the text hides; without one the
/// text shows and the image hides.
void Show(engine::Text* text, engine::Image* image, const std::string& value, engine::Sprite* sprite) {
    if (image) {
        image->sprite = sprite;
        image->SetEnabled(sprite != nullptr);
    }
    if (text) {
        text->SetText(value);
        // The text is filled in even while hidden, and it is shown whenever there is no image or
        // no sprite to take its place.
        text->SetEnabled(!image || !sprite);
    }
}

}  // namespace

// Reads the binding anew each frame, so a changed binding appears without any notification.
void KeybindDisplay::Update() {
    std::string shown, layout, path;
    engine::InputAction* action = actionRef ? actionRef->action : nullptr;
    // A missing action and an unknown id both end as -1, which leaves the text empty and the
    // sprite null.
    const int index = action ? action->GetBindingIndexById(bindingId) : -1;
    if (index >= 0) shown = action->GetBindingDisplayString(index, &layout, &path, static_cast<unsigned>(displayOptions));
    // Layout and path were filled in by the display string call above, so the lookup has to come
    // after it. Keyboard and mouse layouts give no sprite, and the name is shown instead.
    engine::Sprite* sprite = gamepadIcons && index >= 0 ? gamepadIcons->GetIcon(layout, path) : nullptr;
    // Applied last so that it replaces the name and the glyph alike; a sprite left in place would
    // hide the waiting text.
    if (!overrideText.empty()) {
        shown = overrideText;
        sprite = nullptr;
    }
    engine::Text* text = bindingTMP.get();
    engine::Image* image = bindingIcon.get();
    // Without an image slot the name is all there is to show.
    Show(text, image, shown, image ? sprite : nullptr);
}

void ActionDisplay::OnEnable() {
    // The scheme may have changed while this was disabled, so it is read again rather than kept
    // from before.
    _currentControlScheme = CurrentControlScheme(playerInput.get());
    Refresh();
}

void ActionDisplay::Update() {
    const std::string scheme = CurrentControlScheme(playerInput.get());
    if (scheme != _currentControlScheme) ControlsChanged(scheme);
}

// Also reachable through reflection. The scheme is stored before Refresh, which reads it, and
// storing it keeps Update from refreshing again for the same change.
void ActionDisplay::ControlsChanged(std::string newControlScheme) {
    _currentControlScheme = std::move(newControlScheme);
    Refresh();
}

namespace {

/// The action's binding for a scheme: the first in the scheme's group, else (menu
/// actions carry no groups) the first on a device of the scheme.
int BindingForScheme(const engine::InputAction& action, const std::string& scheme) {
    if (int i = action.GetBindingIndex(scheme); i >= 0) return i;
    const bool pad = scheme == ControlSchemeUISwitcher::gamepadScheme;
    for (size_t i = 0; i < action.bindings.size(); ++i) {
        const engine::InputBinding& b = action.bindings[i];
        // Parts of a composite are single directions or modifiers, not the whole control. A
        // binding that does have groups was already passed over by the group search above.
        if (b.isPartOfComposite || !b.groups.empty()) continue;
        const std::string& path = b.effectivePath();
        const bool onPad = path.starts_with("<Gamepad>");
        const bool onKbm = path.starts_with("<Keyboard>") || path.starts_with("<Mouse>");
        // For the scheme "Gamepad", ungrouped bindings on "<Keyboard>/escape" and
        // "<Gamepad>/start" give index 1; for the other scheme they give 0.
        if (pad ? onPad : onKbm) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

// With no action or no binding for the scheme, the label becomes empty and the icon is hidden, so
// nothing from the previous scheme stays on screen.
void ActionDisplay::Refresh() {
    engine::InputAction* action = actionRef ? actionRef->action : nullptr;
    const int index = action ? BindingForScheme(*action, _currentControlScheme) : -1;
    std::string shown, layout, path;
    if (index >= 0) shown = action->GetBindingDisplayString(index, &layout, &path, static_cast<unsigned>(displayStringOptions));
    engine::Sprite* sprite = gamepadIcons && index >= 0 ? gamepadIcons->GetIcon(layout, path) : nullptr;
    Show(label.get(), icon.get(), shown, icon ? sprite : nullptr);
}

void ControlSchemeUISwitcher::Update() {
    const std::string scheme = CurrentControlScheme(playerInput.get());
    // previousControlScheme starts empty, so the first Update with a known scheme sets both hint
    // objects whatever state the scene left them in.
    if (scheme == previousControlScheme) return;
    previousControlScheme = scheme;
    const bool pad = scheme == gamepadScheme;
    // A scheme that is neither of the two leaves the hints as they were. It has already been
    // remembered, so it is not looked at again until the scheme changes.
    if (!pad && scheme != mouseScheme) return;
    if (engine::GameObject* g = gamepadUI.get()) g->SetActive(pad);
    if (engine::GameObject* k = kbmUI.get()) k->SetActive(!pad);
}

void ExitGame::Exit() { engine::Application::Quit(); }

void OpenURL::GoToURL() { engine::Application::OpenURL(url); }

}  // namespace kelvane
