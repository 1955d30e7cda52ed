#pragma once
// The keyboard's keys: control name, display name and SDL scancode. Keys are
// identified by their physical position (scancode), so WASD stays under the same
// fingers on every keyboard layout.
#include <span>

namespace engine::input_detail {

struct KeyInfo {
    const char* name;
    const char* display;
    int scancode;
};

std::span<const KeyInfo> Keys();
/// The key for an SDL scancode, or null.
const KeyInfo* KeyForScancode(int scancode);

}  // namespace engine::input_detail
