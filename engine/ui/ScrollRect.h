#pragma once
// A scroll view: content larger than its viewport, moved by dragging, the mouse wheel,
// scrollbars, and by navigation (the selected child is kept in view).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventData.h"

namespace engine {

class RectTransform;
class Scrollbar;

class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler, public IScrollHandler {
public:
    Ref<RectTransform> content;
    /// The visible window (the scroll view's own rectangle when unset).
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    /// Canvas units per wheel notch.
    float scrollSensitivity = 30.0f;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    /// Scrolls a newly selected object inside the content into view (navigation).
    bool keepSelectionVisible = true;
    Event<Vector2> onValueChanged;

    /// 0 = left / bottom, 1 = right / top.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 n);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float v);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float v);
    /// Scrolls the least amount that brings a descendant of the content fully into view.
    void ScrollIntoView(RectTransform* child);

    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

private:
    RectTransform* View() const;
    /// Content bounds in viewport-local units; false without content.
    bool Bounds(Rect& view, Rect& contentBounds) const;
    void MoveContent(Vector2 deltaViewUnits);
    void Clamp();
    void SyncScrollbars();
    void OnHorizontalBar(float v) { SetHorizontalNormalizedPosition(v); }
    void OnVerticalBar(float v) { SetVerticalNormalizedPosition(v); }
    Vector2 _lastNormalized{-1, -1};
    Ref<GameObject> _lastSelected;  // only a change of selection scrolls, so drags are not undone
    Subscriptions _bars;
};

}  // namespace engine
