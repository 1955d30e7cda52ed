/*
 * Deals delayed smite damage and runs the companions that build on it. When the ammo event reports
 * zero, a passive smite collects the enemies in a circle, waits, then for each one gathers damage
 * modifiers, applies the damage and posts the kill notification. The scaling companion answers the
 * modifier request, while the max-HP and healing companions count the kill notifications, so they
 * are tied to the smite by notification names alone. The dragon bonus stands apart: it reads a
 * summon's fields by reflection and takes extra HP from each enemy hit.
 */
#include "combat/elements/Smite.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "combat/CombatPlayer.h"
#include "combat/elements/StatusVisual.h"
#include "combat/pools/TagLayerUtil.h"
#include "core/NotificationExtensions.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/reflect/Reflect.h"
#include "frontend/audio/SoundEffectSO.h"
#include "player/Ammo.h"
#include "player/PlayerController.h"
#include "player/PlayerHealth.h"
#include "stats/AddValueModifier.h"
#include "stats/IntExtensions.h"
#include "stats/StatsHolder.h"

namespace kelvane {

ENGINE_TYPE(SmiteOnHit, PlayerHitObserver) {
    t.Field("smiteFXPrefab", &SmiteOnHit::smiteFXPrefab)
        .Field("chanceToHit", &SmiteOnHit::chanceToHit)
        .Field("baseDamage", &SmiteOnHit::baseDamage)
        .Field("soundFX", &SmiteOnHit::soundFX);
}
ENGINE_TYPE(SmitePassive, engine::Behaviour) {
    t.Field("smiteFXPrefab", &SmitePassive::smiteFXPrefab)
        .Field("range", &SmitePassive::range)
        .Field("baseDamage", &SmitePassive::baseDamage)
        .Field("damageBonusPerHP", &SmitePassive::damageBonusPerHP)
        .Field("soundFX", &SmitePassive::soundFX);
}
ENGINE_TYPE(SmiteHPDamageScaling, engine::Behaviour) {
    t.Field("damagePerHP", &SmiteHPDamageScaling::damagePerHP, engine::FieldRange::AtLeast(0));
}
ENGINE_TYPE(GainMaxHPOnSmiteKill, engine::Behaviour) {
    t.Field("killsToGainMHP", &GainMaxHPOnSmiteKill::killsToGainMHP).Field("mhpGainCap", &GainMaxHPOnSmiteKill::mhpGainCap);
}
ENGINE_TYPE(HealOnSmiteKill, engine::Behaviour) { t.Field("killsToHeal", &HealOnSmiteKill::killsToHeal); }
ENGINE_TYPE(DragonBonusDamage, PlayerHitObserver) {
    t.Field("percentOfDragonsDamage", &DragonBonusDamage::percentOfDragonsDamage);
}

// Gives null while there is no player or no hearts object, so callers must test the result before
// use.
Player::PlayerHealth* FindPlayerHealth() {
    Player::PlayerController* p = Player::PlayerController::Instance.get();
    engine::GameObject* hearts = p ? p->playerHealth.get() : nullptr;
    return hearts ? hearts->GetComponent<Player::PlayerHealth>() : nullptr;
}

void SmiteOnHit::Start() {
    _fxTag = Elements::RegisterVisualPool(OP, smiteFXPrefab.get(), 50);
    PlayerHitObserver::Start();
}

void SmiteOnHit::OnEnemyHit(engine::GameObject*, Health* health) {
    if (engine::Random::Chance(chanceToHit)) StartCoroutine(Smite(health));
}

// Holds a Ref because the enemy can be destroyed during either wait, and tests it after each. An
// enemy gone after the first 0.1 s gets no sound or visual; one gone after the second has had the
// visual but takes no damage.
engine::Routine SmiteOnHit::Smite(engine::Ref<Health> target) {
    co_await engine::WaitForSeconds(0.1f);
    if (!target) co_return;
    if (soundFX) soundFX->Play();
    Elements::PlaceVisual(OP.get(), _fxTag, target->transform()->position(), engine::Random::Range(-45.0f, 45.0f));
    co_await engine::WaitForSeconds(0.1f);
    if (target) target->TakeDamage(DamageType::Smite, baseDamage, 1.0f);
}

void SmitePassive::Start() {
    _fxTag = Elements::RegisterVisualPool(OP, smiteFXPrefab.get(), 50);
    // A reference already set wins, then a parent's Ammo, then the live player's. With none,
    // nothing is subscribed and the passive never fires.
    if (!ammo) ammo = GetComponentInParent<Player::Ammo>();
    if (!ammo)
        if (auto* p = Player::PlayerController::Instance.get()) ammo = p->ammo;
    if (ammo) _ammoWatch = ammo->OnAmmoChanged.Subscribe(this, &SmitePassive::OnAmmoChanged);
    _buffer.resize(256);
}

void SmitePassive::OnAmmoChanged(int32_t amount) {
    if (amount == 0 && isLive()) StartCoroutine(PassiveSmite());
}

engine::Routine SmitePassive::PassiveSmite() {
    co_await engine::WaitForSeconds(0.1f);
    const engine::Vector3 p = transform()->position();
    const int n = engine::Physics2D::OverlapCircleNonAlloc({p.x, p.y}, range, _buffer,
                                                           static_cast<int>(TagLayerUtil::Mask(TagLayerUtil::Enemy)));
    // Struck as collected, even if they walk out of range during the wait.
    std::vector<engine::Ref<Health>> struck;
    // References are copied out of _buffer before the wait, because another smite could refill
    // that shared buffer and an enemy could be destroyed meanwhile.
    struck.reserve(static_cast<size_t>(n));
    if (n > 0 && soundFX) soundFX->Play();
    for (int i = 0; i < n; ++i) {
        engine::GameObject* go = _buffer[static_cast<size_t>(i)]->gameObject();
        Elements::PlaceVisual(OP.get(), _fxTag, go->transform()->position(), engine::Random::Range(-45.0f, 45.0f));
        if (Health* h = go->GetComponent<Health>()) struck.emplace_back(h);
    }
    co_await engine::WaitForSeconds(0.1f);
    for (engine::Ref<Health>& h : struck) {
        // Worked out per target rather than once for all, so modifiers that read live values, such
        // as the player's HP, are asked again for each strike.
        const int32_t damage = IntExtensions::NotifyModifiers(baseDamage, SmiteTweakDamageNotification, this);
        if (h) h->HPChange(-damage);
        // Sent once per entry in struck, whatever HP the target has left, so observers count
        // strikes.
        PostNotification(this, SmiteKillNotification);
    }
}

void SmiteHPDamageScaling::Start() {
    if (!playerHealth) playerHealth = FindPlayerHealth();
    AddObserver(this, &SmiteHPDamageScaling::OnTweak, SmitePassive::SmiteTweakDamageNotification);
}

void SmiteHPDamageScaling::OnDestroy() { RemoveObserver(this, &SmiteHPDamageScaling::OnTweak, SmitePassive::SmiteTweakDamageNotification); }

// Extends the modifier list carried by the notification, using the HP held at that moment:
// damagePerHP 10 with 3 HP appends a modifier of 30. Another argument type or a missing
// PlayerHealth leaves the damage as it was.
void SmiteHPDamageScaling::OnTweak(engine::Object*, NotificationArg arg) {
    auto* list = arg.As<ValueModifierList>();
    if (!list || !playerHealth) return;
    list->push_back(std::make_unique<AddValueModifier>(0, damagePerHP * static_cast<float>(playerHealth->hp())));
}

void GainMaxHPOnSmiteKill::Start() {
    if (!player) player = Player::PlayerController::Instance;
    if (!playerStats && player) playerStats = player->stats;
    if (!playerHealth) playerHealth = FindPlayerHealth();
    AddObserver(this, &GainMaxHPOnSmiteKill::OnSmiteKill, SmitePassive::SmiteKillNotification);
}

void GainMaxHPOnSmiteKill::OnDestroy() { RemoveObserver(this, &GainMaxHPOnSmiteKill::OnSmiteKill, SmitePassive::SmiteKillNotification); }

void GainMaxHPOnSmiteKill::OnSmiteKill(engine::Object*, NotificationArg) {
    if (_mhpGainCounter >= mhpGainCap) return;
    // With killsToGainMHP at 3, the first two strikes return here; the third resets the counter
    // and goes on to the gain.
    if (++_killCounter < killsToGainMHP) return;
    _killCounter = 0;
    if (!playerStats || !playerHealth) return;
    StatMod& mhp = (*playerStats)[StatType::MaxHP];
    mhp.AddFlatBonus(1);
    const auto grown = static_cast<int32_t>(std::floor(mhp.Modify(static_cast<float>(playerHealth->baseMaxHP()))));
    // Maximum HP is held to 20, so a computed 21 is set as 20. A clamped gain still counts towards
    // mhpGainCap.
    playerHealth->SetMaxHP(std::min(grown, 20));
    ++_mhpGainCounter;
}

void HealOnSmiteKill::Start() {
    if (!playerHealth) playerHealth = FindPlayerHealth();
    AddObserver(this, &HealOnSmiteKill::OnSmiteKill, SmitePassive::SmiteKillNotification);
}

void HealOnSmiteKill::OnDestroy() { RemoveObserver(this, &HealOnSmiteKill::OnSmiteKill, SmitePassive::SmiteKillNotification); }

void HealOnSmiteKill::OnSmiteKill(engine::Object*, NotificationArg) {
    if (++_killCounter < killsToHeal) return;
    _killCounter = 0;
    if (playerHealth) playerHealth->Heal(1);
}

namespace {
// Summons are known by their registered type and fields, so this needs no summon header.
bool ReadField(engine::Component* c, const char* field, engine::Json& out) {
    // Walks from the concrete type up through its bases, so a field on a derived type wins over
    // one of the same name higher up. Each level converts the pointer with its own fromObject
    // before its field is read; a level lacking either is passed over.
    for (const engine::TypeInfo* t = engine::TypeRegistry::TypeOf(c); t; t = t->base) {
        const engine::FieldInfo* f = t->FindField(field);
        void* self = f && t->fromObject ? t->fromObject(c) : nullptr;
        if (!self) continue;
        out = f->write(self);
        return true;
    }
    return false;
}
}  // namespace

void DragonBonusDamage::Start() {
    PlayerHitObserver::Start();
    // Looked up on the first call and kept from then on, so the Summon type must be registered
    // before the first Start.
    static const engine::TypeInfo* summon = engine::TypeRegistry::Find("Summon");
    engine::GameObject* player = CombatPlayerObject();
    if (!summon || !player) return;
    // The search runs only at Start and stops at the first match. Without one, _dragon stays empty
    // and hits take no extra HP.
    for (engine::Component* c : player->GetComponentsInChildren<engine::Component>(true)) {
        const engine::TypeInfo* type = engine::TypeRegistry::TypeOf(c);
        engine::Json id;
        if (type && type->IsA(summon) && ReadField(c, "SummonTypeID", id) && id.is_string() && id.get<std::string>() == "Dragon") {
            _dragon = c;
            return;
        }
    }
}

// Reads the dragon's current base damage on each call. A share of 0.25 of 30 is 7.5, floored to 7.
int32_t DragonBonusDamage::damage() const {
    engine::Json base;
    if (!_dragon || !ReadField(_dragon.get(), "baseDamage", base) || !base.is_number()) return 0;
    return static_cast<int32_t>(std::floor(percentOfDragonsDamage * base.get<float>()));
}

void DragonBonusDamage::OnEnemyHit(engine::GameObject*, Health* health) {
    if (_dragon) health->HPChange(-damage());
}

}  // namespace kelvane
