#include "core/run/HitlessDetector.h"

#include "engine/reflect/Reflect.h"
#include "player/PlayerHealth.h"

namespace kelvane {

ENGINE_TYPE(HitlessDetector, engine::Behaviour) { t.Field("playerHealth", &HitlessDetector::playerHealth); }

void HitlessDetector::Start() {
    _hitless = true;
    // A moment later, so a hurt raised while the run sets the hearts up does not count.
    Invoke([this] { Listen(); }, 0.01f);
}

void HitlessDetector::Listen() {
    if (Player::PlayerHealth* h = playerHealth.get()) _hurts = h->onHurt.Subscribe(this, &HitlessDetector::OnHurt);
}

void HitlessDetector::OnHurt() { _hitless = false; }

void HitlessDetector::OnDestroy() {
    _hurts.Reset();
}

}  // namespace kelvane
