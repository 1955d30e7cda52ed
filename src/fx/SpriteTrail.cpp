/*
 * Leaves fading copies of a sprite behind a moving object, using a fixed pool of child objects.
 * SpriteTrail::Start fills the free queue, and Update takes the front object whenever the spawn
 * timer reaches the interval, places it through Initiate and lists it as in use. From then on the
 * SpriteTrailObject runs its own clock and fade, hides itself when its time is up and calls
 * Return, which queues it for reuse.
 */
#include "fx/SpriteTrail.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteRenderer.h"

namespace kelvane {

ENGINE_TYPE(SpriteTrailObject, engine::Behaviour) {
    t.Field("mRenderer", &SpriteTrailObject::mRenderer)
        .Field("mStartColor", &SpriteTrailObject::mStartColor)
        .Field("mEndColor", &SpriteTrailObject::mEndColor);
}
ENGINE_TYPE(SpriteTrail, engine::Behaviour) {
    t.Field("mLeadingSprite", &SpriteTrail::mLeadingSprite)
        .Field("mTrailSegments", &SpriteTrail::mTrailSegments)
        .Field("mTrailTime", &SpriteTrail::mTrailTime)
        .Field("mTrailObject", &SpriteTrail::mTrailObject)
        .Method("SetEnabled", &SpriteTrail::SetEnabled);
}

void SpriteTrailObject::Awake() {
    if (!mRenderer) mRenderer = GetComponent<engine::SpriteRenderer>();
    if (engine::SpriteRenderer* r = mRenderer.get()) r->SetEnabled(false);
}

void SpriteTrailObject::Initiate(float displayTime, engine::Sprite* sprite, engine::Vector2 position, SpriteTrail* spawner) {
    mDisplayTime = displayTime;
    mTimeDisplayed = 0.0f;
    mPosition = position;
    mSpawner = spawner;
    mbInUse = true;
    transform()->SetPosition({position.x, position.y, 0});
    if (engine::SpriteRenderer* r = mRenderer.get()) {
        r->sprite = sprite;
        r->color = mStartColor;
        if (spawner && spawner->mLeadingSprite) r->flipX = spawner->mLeadingSprite->flipX;
        r->SetEnabled(true);
    }
}

void SpriteTrailObject::Update() {
    if (!mbInUse) return;
    // The copies are children of the trail's transform, so the parent's movement would carry them
    // along; writing the stored position again each frame keeps them in place.
    transform()->SetPosition({mPosition.x, mPosition.y, 0});
    mTimeDisplayed += engine::Time::deltaTime;
    // A display time of zero or less counts as fully faded, which avoids the division; the check
    // below then ends the image in the same frame.
    const float f = mDisplayTime > 0 ? std::clamp(mTimeDisplayed / mDisplayTime, 0.0f, 1.0f) : 1.0f;
    if (engine::SpriteRenderer* r = mRenderer.get()) r->color = engine::Color::Lerp(mStartColor, mEndColor, f);
    if (mTimeDisplayed >= mDisplayTime) {
        mbInUse = false;
        if (engine::SpriteRenderer* r = mRenderer.get()) r->SetEnabled(false);
        if (SpriteTrail* s = mSpawner.get()) s->Return(this);
    }
}

void SpriteTrail::Start() {
    // With the defaults this is 0.2 / 4 = 0.05 seconds. Without segments the whole trail time is
    // used, so nothing is divided by zero.
    mSpawnInterval = mTrailSegments > 0 ? mTrailTime / static_cast<float>(mTrailSegments) : mTrailTime;
    if (!mTrailObject) return;
    // One copy more than there are segments, for the frame in which a new image is due before the
    // oldest has come back.
    for (int32_t i = 0; i < mTrailSegments + 1; ++i) {
        engine::GameObject* copy = engine::Instantiate(mTrailObject.get(), transform());
        if (auto* o = copy ? copy->GetComponent<SpriteTrailObject>() : nullptr) mTrailObjectsNotInUse.emplace_back(o);
    }
}

void SpriteTrail::SetEnabled(bool enabled) {
    if (enabled)
        mbEnabled.Flip();
    else
        mbEnabled.UnFlip();
    // Tests the toggle and not the argument, so any call that leaves it on refills the timer.
    if (mbEnabled.value()) mSpawnTimer = mSpawnInterval;
}

void SpriteTrail::Return(SpriteTrailObject* object) {
    auto it = std::find_if(mTrailObjectsInUse.begin(), mTrailObjectsInUse.end(), [&](const auto& r) { return r.get() == object; });
    if (it != mTrailObjectsInUse.end()) mTrailObjectsInUse.erase(it);
    mTrailObjectsNotInUse.emplace_back(object);
}

void SpriteTrail::Update() {
    if (!mbEnabled.value()) return;
    mSpawnTimer += engine::Time::deltaTime;
    // While the queue is empty the timer keeps growing, so an image is placed as soon as one is
    // free again.
    if (mSpawnTimer < mSpawnInterval || mTrailObjectsNotInUse.empty()) return;
    engine::Ref<SpriteTrailObject> next = mTrailObjectsNotInUse.front();
    mTrailObjectsNotInUse.pop_front();
    SpriteTrailObject* o = next.get();
    // An empty reference has already left the queue and the timer is not reset, so the next frame
    // tries the following object.
    if (!o) return;
    const engine::Vector3 p = transform()->position();
    engine::SpriteRenderer* lead = mLeadingSprite.get();
    o->Initiate(mTrailTime, lead ? lead->sprite : nullptr, {p.x, p.y}, this);
    mTrailObjectsInUse.push_back(next);
    mSpawnTimer = 0.0f;
}

}  // namespace kelvane
