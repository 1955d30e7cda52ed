#include "engine/core/Log.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void ActionUIInputSource::SetAsset(InputActionAsset* asset) {
    if (asset == _asset) return;
    _asset = asset;
    if (!asset) return;
    if (InputActionMap* map = asset->FindActionMap("UI")) map->Enable();
    else Log::Warning("EventSystem: the actions have no \"UI\" map; the UI gets no input");
}

void ActionUIInputSource::Poll(UIInputState& s) {
    if (!_asset) return;
    auto find = [&](const char* name) { return _asset->FindAction(std::string("UI/") + name); };
    // Without a pointing device (keys or a pad only) there is no pointer to hover with.
    if (InputAction* a = find("Point"); a && a->enabled() && a->activeDevice()) {
        s.pointerPresent = true;
        s.pointerPosition = a->ReadValue<Vector2>();
    }
    if (InputAction* a = find("Click"); a && a->enabled()) s.pointerHeld = a->IsPressed();
    if (InputAction* a = find("ScrollWheel"); a && a->enabled()) s.scroll = a->ReadValue<Vector2>();
    if (InputAction* a = find("Navigate"); a && a->enabled()) {
        s.navigate = a->ReadValue<Vector2>();
        // A tap quicker than a frame has already let go, but it was still one push.
        if (s.navigate == Vector2{} && a->WasPressedThisFrame()) s.navigate = a->valueAtLastPress();
    }
    if (InputAction* a = find("Submit"); a && a->enabled()) s.submit = a->WasPressedThisFrame();
    if (InputAction* a = find("Cancel"); a && a->enabled()) s.cancel = a->WasPressedThisFrame();
    if (InputAction* a = find("Next"); a && a->enabled()) s.next = a->WasPressedThisFrame();
    if (InputAction* a = find("Backwards"); a && a->enabled()) s.backwards = a->IsPressed();
}

}  // namespace engine
