#pragma once
// Events the EventSystem sends, and the handler interfaces any component may implement
// to receive them. Event data is transient: do not keep a reference to it.
#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Graphic;
class Canvas;

enum class MoveDirection { Left, Up, Right, Down, None };

class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    /// Marks the event as handled.
    void Use() { used = true; }
    bool used = false;
    GameObject* selectedObject = nullptr;
};

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    /// Depth of the graphic among everything hit (0 = front-most).
    int index = 0;
};

class PointerEventData : public BaseEventData {
public:
    /// Screen pixels, bottom-left origin.
    Vector2 position;
    /// Movement since the last frame.
    Vector2 delta;
    Vector2 pressPosition;
    /// Wheel movement this frame (y up is away from the user).
    Vector2 scrollDelta;
    /// Clicks in a row (2 for a double click).
    int clickCount = 0;
    float clickTime = 0;
    bool dragging = false;
    bool eligibleForClick = false;
    GameObject* pointerEnter = nullptr;  // object the pointer is over
    GameObject* pointerPress = nullptr;  // object that took the press
    GameObject* pointerDrag = nullptr;   // object receiving drag events
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
};

class AxisEventData : public BaseEventData {
public:
    Vector2 moveVector;
    MoveDirection moveDir = MoveDirection::None;
};

class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};
class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IScrollHandler : public virtual IEventSystemHandler {
public:
    virtual void OnScroll(PointerEventData& e) = 0;
};
class ISelectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSelect(BaseEventData& e) = 0;
};
class IDeselectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDeselect(BaseEventData& e) = 0;
};
class ISubmitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSubmit(BaseEventData& e) = 0;
};
class ICancelHandler : public virtual IEventSystemHandler {
public:
    virtual void OnCancel(BaseEventData& e) = 0;
};
class IMoveHandler : public virtual IEventSystemHandler {
public:
    virtual void OnMove(AxisEventData& e) = 0;
};

}  // namespace engine
