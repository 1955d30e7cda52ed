/*
 * Two sources of burns that find colliders in a circle and hand their objects to BurnSystem.
 * BurnOnWalk is driven by distance covered and PeriodicallyBurnArea by elapsed game time; both
 * carry the surplus over to the next round. Each takes the burn system in Start and looks it up
 * again when that reference is empty.
 */
#include "combat/elements/AreaBurners.h"

#include "combat/elements/BurnSystem.h"
#include "combat/pools/TagLayerUtil.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/ParticleSystem.h"
#include "frontend/audio/SoundEffectSO.h"
#include "fx/FlashSprite.h"

namespace kelvane {

ENGINE_TYPE(BurnOnWalk, engine::Behaviour) {
    t.Field("particles", &BurnOnWalk::particles)
        .Field("soundFX", &BurnOnWalk::soundFX)
        .Field("range", &BurnOnWalk::range)
        .Field("distanceToCast", &BurnOnWalk::distanceToCast)
        .Field("burnDamage", &BurnOnWalk::burnDamage);
}
ENGINE_TYPE(PeriodicallyBurnArea, engine::Behaviour) {
    t.Field("timePerTick", &PeriodicallyBurnArea::timePerTick)
        .Field("burnDamage", &PeriodicallyBurnArea::burnDamage)
        .Field("rangeRadius", &PeriodicallyBurnArea::rangeRadius);
}

namespace {
engine::Vector2 Flat(engine::Vector3 p) { return {p.x, p.y}; }
}  // namespace

void BurnOnWalk::Start() {
    BS = BurnSystem::SharedInstance;
    // Both start at the present position, so the first Update does not count the distance from the
    // origin as walked.
    _currPos = _lastPos = Flat(transform()->position());
}

void BurnOnWalk::Update() {
    _lastPos = _currPos;
    _currPos = Flat(transform()->position());
    _distanceCtr += (_currPos - _lastPos).magnitude();
    // A distance of zero or less turns casting off; it would otherwise cast every frame.
    if (distanceToCast <= 0.0f || _distanceCtr < distanceToCast) return;
    // Subtracting keeps the surplus: with 3 units per cast, 3.4 walked leaves 0.4. At most one
    // cast happens per frame, so a long jump is paid off over the following frames.
    _distanceCtr -= distanceToCast;
    Cast();
}

void BurnOnWalk::Cast() {
    if (particles) particles->Play();
    if (soundFX) soundFX->Play();
    BurnSystem* bs = BS ? BS.get() : BurnSystem::SharedInstance.get();
    if (!bs) return;
    const int n = engine::Physics2D::OverlapCircleNonAlloc(_currPos, range, _hits);
    for (int i = 0; i < n; ++i) {
        engine::GameObject* go = _hits[static_cast<size_t>(i)]->gameObject();
        // The query has no layer mask, so other colliders also take up places among the 64 hits
        // and are sorted out here by tag.
        if (go->tag != "Enemy") continue;
        bs->Burn(go, burnDamage);
        if (auto* flash = go->GetComponentInChildren<FlashSprite>()) flash->Flash();
    }
}

void PeriodicallyBurnArea::Start() {
    burnSys = BurnSystem::SharedInstance;
    // Filtering by layer inside the query keeps other colliders from using up the two result
    // slots.
    _layer = static_cast<int>(TagLayerUtil::Mask(TagLayerUtil::Enemy));
}

void PeriodicallyBurnArea::Update() {
    _timer += engine::Time::deltaTime;
    if (_timer <= timePerTick) return;
    // The tick is spent even if no burn system is found below, so missed ticks do not pile up.
    _timer -= timePerTick;
    BurnSystem* bs = burnSys ? burnSys.get() : BurnSystem::SharedInstance.get();
    if (!bs) return;
    const int n = engine::Physics2D::OverlapCircleNonAlloc(Flat(transform()->position()), rangeRadius, _colliders, _layer);
    for (int i = 0; i < n; ++i) bs->Burn(_colliders[static_cast<size_t>(i)]->gameObject(), burnDamage);
}

}  // namespace kelvane
