#pragma once
// Frame-by-frame looks without an animator: a sprite flip-book on scaled or real time,
// a line whose texture cycles, and a UI graphic that strobes through colours.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class Graphic;
class LineRenderer;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace kelvane {

/// Shows sprites[0], then the next every secPerFrame (scaled time); after the last it
/// starts over when loop, else stays on the last.
class SpriteFX : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    float secPerFrame = 0.1f;
    bool loop = true;
    std::vector<engine::Sprite*> sprites;

    /// The frame shown now.
    int frame() const { return _frame; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual bool realtime() const { return false; }

private:
    engine::Routine Play();
    uint64_t _routine = 0;
    int _frame = 0;
};

/// SpriteFX on real time: it keeps playing while the game is paused.
class SpriteFXRealtime : public SpriteFX {
protected:
    bool realtime() const override { return true; }
};

/// Cycles the line material's "_MainTex" through textures, from its first frame.
class LineAnimator : public engine::Behaviour {
public:
    engine::Ref<engine::LineRenderer> lineRenderer;
    std::vector<engine::Sprite*> textures;
    float secPerFrame = 0.1f;
    bool loop = true;

    void Start() override;

private:
    engine::Routine Play();
};

/// Sets the graphic to each colour in turn every timeBetweenColors of real time.
class ColorStrobber : public engine::Behaviour {
public:
    engine::Ref<engine::Graphic> targetGraphic;
    std::vector<engine::Color> strobeColors;
    float timeBetweenColors = 0.1f;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Strobe();
    uint64_t _routine = 0;
};

}  // namespace kelvane
