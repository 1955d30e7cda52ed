#pragma once
// The player's input: an actions asset, the devices paired with the player and the
// control scheme in use. The scheme follows the last device the player touched
// (keyboard or mouse -> "Keyboard&Mouse", a pad -> "Gamepad"): the switch happens
// before the actions see that input, only bindings of the scheme's group stay active,
// and onControlsChanged is raised.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"

namespace engine {

class PlayerInput : public Behaviour {
public:
    /// The actions (a content path in JSON, e.g. "input/actions.json").
    InputActionAsset* actions = nullptr;
    std::string defaultControlScheme = "Keyboard&Mouse";
    /// Enabled with the component; empty enables none.
    std::string defaultActionMap = "PlayerMap";
    bool neverAutoSwitchControlSchemes = false;
    /// Raised after the control scheme or the paired devices changed.
    Event<PlayerInput&> onControlsChanged;

    /// "Keyboard&Mouse", "Gamepad", or "" when the asset has no usable scheme.
    const std::string& currentControlScheme() const { return _scheme; }
    /// Devices paired with the player: those of the scheme plus any paired by hand.
    std::vector<InputDevice*> devices() const;
    InputActionMap* currentActionMap() const { return _map; }
    void SwitchCurrentActionMap(const std::string& name);
    /// Switches to a scheme with the given devices (or the ones available); false if unknown.
    bool SwitchCurrentControlScheme(const std::string& scheme, std::vector<InputDevice*> withDevices = {});
    /// Pairs a device by hand (a virtual mouse); it stays paired across scheme switches.
    void PairDevice(InputDevice* device);
    void UnpairDevice(InputDevice* device);

    void OnEnable() override;
    void OnDisable() override;

private:
    Subscriptions _systemListeners;
    void OnActuation(InputDevice& device, InputControl& control);
    void OnDeviceChange(InputDevice& device, InputDeviceChange change);
    /// Picks the scheme's devices among those connected; devices first wins per layout.
    std::vector<InputDevice*> DevicesFor(const InputControlScheme& scheme, std::vector<InputDevice*> first) const;
    bool HasRequiredDevices(const InputControlScheme& scheme) const;
    void Apply(const InputControlScheme& scheme, std::vector<InputDevice*> devices, bool notify);

    std::string _scheme;
    std::vector<InputDevice*> _schemeDevices;
    std::vector<InputDevice*> _manual;
    InputActionMap* _map = nullptr;
};

}  // namespace engine
