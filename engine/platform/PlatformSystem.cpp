/*
 * Registers one static subsystem with the runtime and, in the Input phase alone, delivers finished
 * HTTP requests first and queued host messages second.
 */
#include "engine/platform/PlatformSystem.h"

#include <mutex>

#include "engine/platform/HostActivity.h"
#include "engine/platform/Http.h"

namespace engine {

void PlatformSystem::Install() {
    static std::once_flag once;
    std::call_once(once, [] {
        static PlatformSystem system;
        Runtime::Get().AddSubsystem(&system);
    });
}

void PlatformSystem::OnPhase(Phase phase) {
    if (phase != Phase::Input) return;
    Http::Poll();
    HostMessages::Deliver();
}

}  // namespace engine
