/*
 * Runs looping and one-shot tweens on an object's local height or scale for as long as it is
 * enabled. Each OnEnable starts a tween and stores its id, and the matching OnDisable uses that id
 * to cancel it. The height motions also remember where they started, so they can put the object
 * back.
 */
#include "fx/TweenMotions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"

namespace kelvane {

ENGINE_TYPE(VerticleBounce, engine::Behaviour) {
    t.Field("bounceHeight", &VerticleBounce::bounceHeight).Field("bouncePerSecond", &VerticleBounce::bouncePerSecond);
}
ENGINE_TYPE(HorizontalBounce, VerticleBounce) {}
ENGINE_TYPE(ScaleBounce, engine::Behaviour) {
    t.Field("scaleTo", &ScaleBounce::scaleTo)
        .Field("bouncePerSecond", &ScaleBounce::bouncePerSecond)
        .Field("ignoreTimeScale", &ScaleBounce::ignoreTimeScale);
}
ENGINE_TYPE(BounceOnSpawn, engine::Behaviour) {
    t.Field("bounceHeight", &BounceOnSpawn::bounceHeight).Field("duration", &BounceOnSpawn::duration);
}

namespace {
// One way of the back-and-forth: half a bounce.
float HalfBounce(float bouncePerSecond) { return 1.0f / (bouncePerSecond * 0.5f); }

// An id of 0 means no tween. Clearing it afterwards makes a second call harmless and keeps an old
// id from being used again.
void CancelIfRunning(int& id) {
    if (id != 0 && engine::Tween::isTweening(id)) engine::Tween::cancel(id);
    id = 0;
}

void PutHeight(engine::Transform* t, float y) {
    engine::Vector3 p = t->localPosition();
    p.y = y;
    t->SetLocalPosition(p);
}
}  // namespace

void VerticleBounce::OnEnable() {
    _startY = transform()->localPosition().y;
    _tweenID =
        engine::Tween::moveLocalAxis(gameObject(), 1, _startY + bounceHeight, HalfBounce(bouncePerSecond)).setLoopPingPong().id;
}

void VerticleBounce::OnDisable() {
    // Cancelled before the height is written, so that no further tween step can move it away
    // again.
    CancelIfRunning(_tweenID);
    PutHeight(transform(), _startY);
}

void ScaleBounce::OnEnable() {
    _tweenID = engine::Tween::scale(gameObject(), scaleTo, HalfBounce(bouncePerSecond))
                   .setLoopPingPong()
                   .setIgnoreTimeScale(ignoreTimeScale)
                   .id;
}

void ScaleBounce::OnDisable() { CancelIfRunning(_tweenID); }

void BounceOnSpawn::OnEnable() {
    _startPos = transform()->localPosition();
    engine::GameObject* go = gameObject();
    const engine::Vector3 start = _startPos;
    const float fall = duration * 0.75f;
    // The rise takes a quarter of the duration and the fall the rest: 0.125 and 0.375 seconds at
    // the default 0.5.
    _tweenID = engine::Tween::moveLocalAxis(go, 1, start.y + bounceHeight, duration * 0.25f)
                   .setEase(engine::Ease::OutSine)
                   .setOnComplete([this, go, start, fall] {
                       // The fall's id replaces the finished rise's, so OnDisable can still find
                       // the running tween.
                       _tweenID = engine::Tween::moveLocalAxis(go, 1, start.y, fall).setEase(engine::Ease::OutBounce).id;
                   })
                   .id;
}

void BounceOnSpawn::OnDisable() {
    // Must come before the cancel, which clears the id. Once the hop has ended the position is
    // left alone, so an object moved since then stays where it is.
    if (_tweenID != 0 && engine::Tween::isTweening(_tweenID)) transform()->SetLocalPosition(_startPos);
    CancelIfRunning(_tweenID);
}

}  // namespace kelvane
