#pragma once
// Pieces of a panel that animate it in and out: a panel shows, hides and resets every
// tweener among its children. All of them run on real time, so they play while the
// game is frozen.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Easing.h"
#include "ui/extensions/Direction.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace kelvane::UI {

class UITweener : public engine::Behaviour {
public:
    /// Real seconds a show or hide takes.
    float duration = 0.1f;

    /// Makes room in the tweening library before the first tween starts.
    void Awake() override;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    /// Jumps to the hidden state.
    virtual void SetOff() = 0;
};

/// Slides the element in from one side.
class MoveTween : public UITweener {
public:
    engine::Ease easeType = engine::Ease::Linear;
    Direction entranceFrom = Direction::Up;
    float moveAmount = 0;
    engine::Vector2 moveVector;
    engine::Vector2 startPosition;
    engine::Ref<engine::RectTransform> rectTransform;
    int _tweenID = 0;

    void Start() override;
    void Show() override;
    void Hide() override;
    void SetOff() override;

private:
    /// Records the resting place once; a panel may show before this object's first frame.
    bool Init();
    bool _initialised = false;
};

/// Grows the element from its start scale to full size.
class ScaleTween : public UITweener {
public:
    engine::Ease easeType = engine::Ease::Linear;
    float startScaleX = 1;
    float startScaleY = 1;

    void Awake() override;
    void Show() override;
    void Hide() override;
    void SetOff() override { Hide(); }

private:
    int _tweenID = 0;
};

/// Fades a canvas group in and out.
class AlphaTween : public UITweener {
public:
    /// The group faded; the object's own when unset.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    int _tweenID = 0;

    void Awake() override;
    void Show() override;
    void Hide() override;
    void SetOff() override;

private:
    void FadeTo(float alpha);
};

}  // namespace kelvane::UI
