/*
 * Turns hurt events into pooled floating numbers. OnDamageTaken first tries to add the hit to the
 * number this object already shows, and otherwise takes a popup from the shared pool, places it
 * and remembers it. The running total, the time of the last hit and the remembered showing
 * together decide whether the next hit merges.
 */
#include "combat/DamagePopupSpawner.h"

#include <cstdlib>

#include "combat/Health.h"
#include "combat/pools/DamageTypeColors.h"
#include "combat/Health.h"
#include "combat/pools/DamageTypeColors.h"
#include "combat/pools/ObjectPooler.h"
#include "combat/WorldTextPopup.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/WorldText.h"
#include "fx/FeedbackOptions.h"

namespace kelvane {

ENGINE_TYPE(DamagePopupSpawner, engine::Behaviour) {
    t.Field("popupOpTag", &DamagePopupSpawner::popupOpTag)
        .Field("mergeWindow", &DamagePopupSpawner::mergeWindow)
        .Field("crowdLimit", &DamagePopupSpawner::crowdLimit)
        .Method("OnDamageTaken", &DamagePopupSpawner::OnDamageTaken);
}

namespace {
void Show(engine::GameObject* popup, int64_t amount, DamageType type) {
    engine::WorldText* text = nullptr;
    if (auto* p = popup->GetComponent<WorldTextPopup>()) text = p->tmp.get();
    if (!text) text = popup->GetComponentInChildren<engine::WorldText>();
    if (!text) return;
    text->SetText(std::to_string(amount));
    // The number takes its element's colour when the template names one; a merged
    // number shows the latest hit's.
    if (auto* colors = popup->GetComponent<DamageTypeColors>()) text->color = colors->ColorOf(type);
}
}  // namespace

// Being active is not enough, since the pool may have handed the same popup to another enemy; the
// showing count must still match the one stored when we took it.
WorldTextPopup* DamagePopupSpawner::shownPopup() const {
    WorldTextPopup* p = _popup.get();
    return p && p->gameObject()->activeInHierarchy() && p->showings() == _showing ? p : nullptr;
}

void DamagePopupSpawner::OnDamageTaken(int32_t amount) {
    if (amount == 0 || !FeedbackOptions::showDamageNumbers) return;
    // Health sends a positive amount from TakeDamage but a negative one from HPChange, so the sign
    // is dropped. Widening first keeps the lowest int32 value from overflowing.
    const int64_t hurt = std::abs(static_cast<int64_t>(amount));
    const Health* health = GetComponent<Health>();
    const DamageType type = health ? health->lastDamageType : DamageType::None;
    const double now = engine::Time::time;
    if (WorldTextPopup* shown = shownPopup(); shown && now - _lastHit <= mergeWindow) {
        _total += hurt;
        // Moving the time on makes the window slide: with a mergeWindow of 0.5, hits of 10, 5 and
        // 7 at 1.0, 1.4 and 1.8 seconds end as one 22.
        _lastHit = now;
        shown->Renew();
        Show(shown->gameObject(), _total, type);
        return;
    }
    // Checked after merging, so a full crowd still lets shown numbers grow.
    if (crowdLimit > 0 && WorldTextPopup::LiveCount() >= crowdLimit) return;
    ObjectPooler* pool = ObjectPooler::SharedInstance.get();
    if (!pool) return;
    engine::GameObject* popup = pool->GetPooledObject(popupOpTag);
    if (!popup) return;
    popup->transform()->SetPosition(transform()->position());
    popup->SetActive(true);
    _popup = popup->GetComponent<WorldTextPopup>();
    _showing = _popup ? _popup->showings() : 0;
    _total = hurt;
    _lastHit = now;
    Show(popup, _total, type);
}

}  // namespace kelvane
