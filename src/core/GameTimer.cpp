#include "core/GameTimer.h"

#include <cmath>

#include <fmt/format.h>

#include "core/NotificationExtensions.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(GameTimer, engine::Behaviour) {
    t.Field("timeLimit", &GameTimer::timeLimit, engine::FieldRange::AtLeast(0)).Field("endless", &GameTimer::endless);
}

std::string GameTimer::ToClockText(float seconds) {
    const int minutes = static_cast<int>(std::floor(seconds / 60.0f));
    const int secs = static_cast<int>(std::floor(std::fmod(seconds, 60.0f)));
    return fmt::format("{:02}:{:02}", minutes, secs);
}

void GameTimer::Awake() { SharedInstance = this; }

void GameTimer::Start() { _isPlaying = true; }

void GameTimer::Update() {
    if (!_isPlaying) return;
    timer += engine::Time::deltaTime;
    // Without a limit (an endless map that sets none) there is no last second: warning
    // at limit - 1 would throw the clock back to -2 s.
    if (timeLimit < 0.0f) return;
    if (timer >= timeLimit - 1.0f && !oneSecondWarningSent) {
        oneSecondWarningSent = true;
        PostNotification(this, OneSecondLeftNotification);
        // The last second is always a whole second after the warning.
        timer = timeLimit - 1.0f;
    }
    if (timer >= timeLimit && !endless) {
        PostNotification(this, TimeLimitNotification);
        timer = timeLimit;
    }
}

void GameTimer::OnDestroy() {
    if (SharedInstance.get() == this) SharedInstance.Reset();
}

ENGINE_RESET(GameTimer, SharedInstance);

}  // namespace kelvane
