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
    _listened = playerHealth;
    if (Player::PlayerHealth* h = _listened.get()) h->onHurt.AddListener(this, &HitlessDetector::OnHurt);
}

void HitlessDetector::OnHurt() { _hitless = false; }

void HitlessDetector::OnDestroy() {
    if (Player::PlayerHealth* h = _listened.get()) h->onHurt.RemoveListener(this, &HitlessDetector::OnHurt);
    _listened.Reset();
}

}  // namespace kelvane
