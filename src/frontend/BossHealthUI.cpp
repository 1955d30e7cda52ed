/*
 * Waits for the boss arrival notification, then runs a timed banner and a health bar that are
 * independent of each other. OnBossArrived stores the boss's Health and starts the banner's
 * countdown; Update counts the banner down and copies the health into the slider on each frame.
 * The bar goes away when the boss dies or its object becomes inactive, and the stored reference is
 * dropped with it.
 */
#include "frontend/BossHealthUI.h"

#include "combat/Health.h"
#include "core/NotificationExtensions.h"
#include "enemies/BossEntrance.h"
#include "enemies/BossSpawner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Slider.h"
#include "frontend/localization/TextLocalizerUI.h"
#include "frontend/audio/SoundEffectSO.h"

namespace kelvane {

ENGINE_TYPE(BossHealthUI, engine::Behaviour) {
    t.Field("bannerPanel", &BossHealthUI::bannerPanel)
        .Field("bannerDuration", &BossHealthUI::bannerDuration)
        .Field("barPanel", &BossHealthUI::barPanel)
        .Field("bar", &BossHealthUI::bar)
        .Field("announceSFX", &BossHealthUI::announceSFX);
}

namespace {
// Acts only on a change of state, so repeated calls cause no further SetActive; an unset panel is
// skipped.
void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.get(); g && g->activeSelf() != shown) g->SetActive(shown);
}
}  // namespace

void BossHealthUI::Start() {
    SetShown(bannerPanel, false);
    SetShown(barPanel, false);
    _arrivals = Observe(this, &BossHealthUI::OnBossArrived, BossSpawner::BossArrivedNotification);
}

void BossHealthUI::OnBossArrived(engine::Object* sender, NotificationArg) {
    auto* go = dynamic_cast<engine::GameObject*>(sender);
    Health* health = go ? go->GetComponent<Health>() : nullptr;
    // A sender that is not a GameObject, or has no Health, leaves the boss followed so far in
    // place.
    if (!health) return;
    // A later arrival takes over the bar and starts the banner's time afresh.
    _boss = health;
    _bannerLeft = bannerDuration;
    SetShown(bannerPanel, true);
    // Each boss names itself on the banner; one without a name keeps the banner's text.
    const BossEntrance* entrance = go->GetComponent<BossEntrance>();
    if (engine::GameObject* banner = bannerPanel.get(); banner && entrance && !entrance->bannerString.key.empty())
        if (TextLocalizerUI* text = banner->GetComponentInChildren<TextLocalizerUI>()) text->SetKey(entrance->bannerString.key);
    SetShown(barPanel, true);
    if (announceSFX) announceSFX->Play();
    // Fills the slider now, so the bar does not appear with old values.
    Update();
}

void BossHealthUI::Update() {
    if (_bannerLeft > 0) {
        // The fight's own time: a pause holds the banner up.
        _bannerLeft -= engine::Time::deltaTime;
        if (_bannerLeft <= 0) SetShown(bannerPanel, false);
    }
    Health* health = _boss.get();
    if (!health) return;
    if (!health->gameObject()->activeInHierarchy() || health->isDead()) {
        // With the reference empty, later updates stop at the null check above until another boss
        // arrives.
        _boss.Reset();
        SetShown(barPanel, false);
        return;
    }
    if (engine::Slider* s = bar.get()) {
        // The range is set before the value, so the value is placed against this boss's maximum
        // and not an earlier one's.
        s->SetMaxValue(static_cast<float>(health->maxHP()));
        s->SetValue(static_cast<float>(health->HP));
    }
}

}  // namespace kelvane
