#pragma once
// Afterimages: while switched on, a copy of the leading sprite is left behind every
// mTrailTime / mTrailSegments seconds and fades out where it was left.
#include <cstdint>
#include <deque>
#include <vector>

#include "core/BoolToggle.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class SpriteRenderer;
class Sprite;
}  // namespace engine

namespace kelvane {

class SpriteTrail;

/// One afterimage: hidden until initiated, then it holds its place while its parent
/// moves, fades from mStartColor to mEndColor over mDisplayTime and goes back to its trail.
class SpriteTrailObject : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> mRenderer;
    engine::Color mStartColor{1, 1, 1, 0.6f};
    engine::Color mEndColor{1, 1, 1, 0};
    bool mbInUse = false;
    engine::Vector2 mPosition;
    float mDisplayTime = 0.0f;
    float mTimeDisplayed = 0.0f;
    engine::Ref<SpriteTrail> mSpawner;

    void Initiate(float displayTime, engine::Sprite* sprite, engine::Vector2 position, SpriteTrail* spawner);

    void Awake() override;
    void Update() override;
};

class SpriteTrail : public engine::Behaviour {
public:
    /// The renderer whose sprite is copied.
    engine::Ref<engine::SpriteRenderer> mLeadingSprite;
    int32_t mTrailSegments = 4;
    /// Seconds each afterimage shows.
    float mTrailTime = 0.2f;
    /// Template with a SpriteTrailObject.
    engine::Ref<engine::GameObject> mTrailObject;
    float mSpawnInterval = 0.0f;
    float mSpawnTimer = 0.0f;
    BoolToggle mbEnabled{false};
    std::vector<engine::Ref<SpriteTrailObject>> mTrailObjectsInUse;
    std::deque<engine::Ref<SpriteTrailObject>> mTrailObjectsNotInUse;

    /// Counted on and off; switched on, the next frame leaves an afterimage.
    void SetEnabled(bool enabled);
    /// An afterimage hands itself back.
    void Return(SpriteTrailObject* object);

    void Start() override;
    void Update() override;
};

}  // namespace kelvane
