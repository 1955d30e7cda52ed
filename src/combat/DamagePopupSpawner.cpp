#include "combat/DamagePopupSpawner.h"

#include <cstdlib>

#include "combat/Health.h"
#include "combat/elements/DamageTypeColors.h"
#include "combat/pools/ObjectPooler.h"
#include "combat/WorldTextPopup.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/WorldText.h"

namespace kelvane {

ENGINE_TYPE(DamagePopupSpawner, engine::Behaviour) {
    t.Field("popupOpTag", &DamagePopupSpawner::popupOpTag).Method("OnDamageTaken", &DamagePopupSpawner::OnDamageTaken);
}

void DamagePopupSpawner::OnDamageTaken(int32_t amount) {
    if (amount == 0) return;
    ObjectPooler* pool = ObjectPooler::SharedInstance.get();
    if (!pool) return;
    engine::GameObject* popup = pool->GetPooledObject(popupOpTag);
    if (!popup) return;
    popup->transform()->SetPosition(transform()->position());
    popup->SetActive(true);
    engine::WorldText* text = nullptr;
    if (auto* p = popup->GetComponent<WorldTextPopup>()) text = p->tmp.get();
    if (!text) text = popup->GetComponentInChildren<engine::WorldText>();
    if (!text) return;
    text->SetText(std::to_string(std::abs(static_cast<int64_t>(amount))));
    // The number takes its element's colour when the template names one.
    if (auto* colors = popup->GetComponent<DamageTypeColors>()) {
        const Health* health = GetComponent<Health>();
        text->color = colors->ColorOf(health ? health->lastDamageType : DamageType::None);
    }
}

}  // namespace kelvane
