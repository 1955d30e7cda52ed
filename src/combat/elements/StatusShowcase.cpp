/*
 * Keeps statuses running on fixed groups of scene objects and strikes others in rotation. Update
 * renews burn, freeze and curse where they have lapsed, then advances a timer that calls Strike.
 * Bolts go through the shared ThunderGenerator, while smites are done here, with a pooled visual,
 * a sound and direct damage to Health. The smite pool must be registered in Start before its tag
 * is of use.
 */
#include "combat/elements/StatusShowcase.h"

#include "combat/Health.h"
#include "combat/elements/BurnSystem.h"
#include "combat/elements/CurseSystem.h"
#include "combat/elements/FreezeSystem.h"
#include "combat/elements/StatusVisual.h"
#include "combat/elements/ThunderGenerator.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "frontend/audio/SoundEffectSO.h"

namespace kelvane {

ENGINE_TYPE(StatusShowcase, engine::Behaviour) {
    t.Field("burnTargets", &StatusShowcase::burnTargets)
        .Field("freezeTargets", &StatusShowcase::freezeTargets)
        .Field("curseTargets", &StatusShowcase::curseTargets)
        .Field("thunderTargets", &StatusShowcase::thunderTargets)
        .Field("smiteTargets", &StatusShowcase::smiteTargets)
        .Field("smiteFXPrefab", &StatusShowcase::smiteFXPrefab)
        .Field("smiteSoundFX", &StatusShowcase::smiteSoundFX)
        .Field("burnDamage", &StatusShowcase::burnDamage)
        .Field("strikeDamage", &StatusShowcase::strikeDamage)
        .Field("period", &StatusShowcase::period);
}

void StatusShowcase::Start() {
    // Left empty on purpose: RegisterVisualPool fills it from the shared pooler. It can be dropped
    // afterwards, since Strike asks for the shared pooler again.
    engine::Ref<ObjectPooler> op;
    _smiteTag = Elements::RegisterVisualPool(op, smiteFXPrefab.get(), 8);
    // The first strike comes at once, so a picture taken early shows every element.
    _timer = period;
}

void StatusShowcase::Update() {
    BurnSystem* burn = BurnSystem::SharedInstance.get();
    FreezeSystem* freeze = FreezeSystem::SharedInstance.get();
    CurseSystem* curse = CurseSystem::Instance.get();
    // The status is applied only when absent, so a running one is not inflicted anew every frame.
    // Systems and targets are checked for null, as either may be gone.
    for (auto& t : burnTargets)
        if (burn && t && !burn->IsBurning(t.get())) burn->Burn(t.get(), burnDamage);
    for (auto& t : freezeTargets)
        if (freeze && t && !freeze->IsFrozen(t.get())) freeze->Freeze(t.get());
    for (auto& t : curseTargets)
        if (curse && t && !curse->IsCursed(t.get())) curse->Curse(t.get());
    _timer += engine::Time::deltaTime;
    if (_timer >= period) {
        // Subtracting the period keeps the overshoot. With period 0.5 and frames of 0.2 the timer
        // goes 0.5, 0.7 (strike, 0.2 left), 0.4, 0.6 (strike, 0.1 left). A long frame still gives
        // one strike, and the rest is worked off in later frames.
        _timer -= period;
        Strike();
    }
}

void StatusShowcase::Strike() {
    if (ThunderGenerator* g = ThunderGenerator::SharedInstance.get(); g && !thunderTargets.empty()) {
        // The emptiness test above must come first, as the modulo would divide by zero. Three
        // targets are taken as 0, 1, 2, 0; a destroyed one still uses up its turn.
        engine::GameObject* t = thunderTargets[_nextThunder++ % thunderTargets.size()].get();
        if (t) g->GenerateAt(t, strikeDamage);
    }
    if (!smiteTargets.empty()) {
        engine::GameObject* t = smiteTargets[_nextSmite++ % smiteTargets.size()].get();
        if (!t) return;
        // An empty tag or missing pooler only costs the visual; the sound and damage below still
        // follow.
        Elements::PlaceVisual(ObjectPooler::SharedInstance.get(), _smiteTag, t->transform()->position(), 0.0f);
        if (smiteSoundFX) smiteSoundFX->Play();
        if (Health* h = t->GetComponent<Health>()) h->TakeDamage(DamageType::Smite, strikeDamage, 1.0f);
    }
}

}  // namespace kelvane
