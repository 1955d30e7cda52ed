#pragma once
// How a front-end panel animates in and out. Every transition runs on real time and
// first cancels its own running tween, so a quick hide after a show never fights it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Easing.h"
#include "ui/extensions/Direction.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace kelvane::UIExtensions {

using UI::Direction;

class PanelTransition : public engine::Behaviour {
public:
    /// Real seconds a show or hide takes.
    float duration = 0.1f;

    virtual void SetOff() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;

protected:
    /// Cancels the tween this transition started last.
    void CancelRunning();
    int _tweenID = 0;
};

class AlphaTransition : public PanelTransition {
public:
    engine::Ref<engine::CanvasGroup> cg;

    void Awake() override;
    void SetOff() override;
    void Show() override;
    void Hide() override;
};

class MoveTransition : public PanelTransition {
public:
    engine::Ease easeType = engine::Ease::Linear;
    Direction entranceFrom = Direction::Up;
    float moveAmount = 0;
    engine::Ref<engine::RectTransform> rt;
    engine::Vector2 _moveVector;
    engine::Vector2 _startPosition;

    void Awake() override;
    void SetOff() override;
    void Show() override;
    void Hide() override;

private:
    void MoveTo(engine::Vector2 to);
};

class ScaleTransition : public PanelTransition {
public:
    engine::Ease easeType = engine::Ease::Linear;
    engine::Vector2 scaleWhenHidden{0, 0};

    void SetOff() override;
    void Show() override;
    void Hide() override;

private:
    void ScaleTo(engine::Vector3 to);
};

}  // namespace kelvane::UIExtensions
