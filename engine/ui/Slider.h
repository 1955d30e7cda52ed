#pragma once
// A value between a minimum and a maximum, shown by a fill and a handle, set by
// pressing or dragging along it, or by left/right (up/down) navigation.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
inline bool IsHorizontal(SliderDirection d) { return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft; }
/// True when the value grows towards the left or the bottom.
inline bool IsReversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }

class Slider : public Selectable, public IDragHandler, public IBeginDragHandler {
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    /// Read it freely; change it with SetValue so listeners hear of it.
    float value = 0.0f;
    Event<float> onValueChanged;

    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    /// value mapped to 0..1.
    float normalizedValue() const;
    void SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * n); }
    /// Size of one navigation step.
    float stepSize() const { return wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f; }

    void Awake() override;
    void OnEnable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnMove(AxisEventData& e) override;
    /// Moves the fill and handle to the value.
    void UpdateVisuals();

private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void UpdateFromPointer(Vector2 screen);
    bool horizontal() const { return IsHorizontal(direction); }
    bool reversed() const { return IsReversed(direction); }
};

}  // namespace engine
