#pragma once
// Asks the screen flash on an object to flash n times, through its authored "Flash"
// method, so menus need not know the flash's class.
namespace engine {
class GameObject;
}

namespace kelvane::UI {

/// Calls Flash(n) on the first component of go that offers it; nothing when none does.
void FlashScreen(engine::GameObject* go, int n);

}  // namespace kelvane::UI
