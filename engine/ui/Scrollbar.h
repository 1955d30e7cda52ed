#pragma once
// A handle that slides along a track: value 0..1 is its place, size 0..1 its length.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

namespace engine {

class RectTransform;

class Scrollbar : public Selectable, public IDragHandler, public IBeginDragHandler {
public:
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    /// Read freely; change with SetValue.
    float value = 0.0f;
    float size = 0.2f;
    /// Snap positions (0 or 1: continuous).
    int numberOfSteps = 0;
    Event<float> onValueChanged;

    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    void SetSize(float s);

    void Awake() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnMove(AxisEventData& e) override;
    void UpdateVisuals();

private:
    void Set(float v, bool notify);
    void DragTo(Vector2 screen);
    bool horizontal() const { return IsHorizontal(direction); }
    bool reversed() const { return IsReversed(direction); }
    Vector2 _grabOffset;  // pointer offset from the handle centre, kept while dragging
};

}  // namespace engine
