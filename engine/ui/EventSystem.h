#pragma once
// Routes pointer and navigation input to the UI: raycasts the pointer through the
// canvases (top canvas first, later siblings first, honouring canvas groups), sends
// enter/exit/down/up/click/drag/scroll, keeps the selected object and sends it
// select/deselect, move, submit and cancel.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventData.h"

namespace engine {

/// One frame of UI input, however it was produced (mouse, touch, keys, pad, virtual mouse).
struct UIInputState {
    bool pointerPresent = false;
    /// Screen pixels, bottom-left origin.
    Vector2 pointerPosition;
    /// The primary button (or finger) is held.
    bool pointerHeld = false;
    Vector2 scroll;
    /// Navigation direction; components below 0.5 count as centred.
    Vector2 navigate;
    /// Pressed this frame.
    bool submit = false;
    bool cancel = false;
    /// Move the selection to the next selectable in reading order (Tab)...
    bool next = false;
    /// ...or, while this is held (Shift), to the one before.
    bool backwards = false;
};

/// Where the event system takes its input from.
class UIInputSource {
public:
    virtual ~UIInputSource() = default;
    virtual void Poll(UIInputState& state) = 0;
};

class InputActionAsset;
class Selectable;

/// Reads the "UI" action map of an actions asset: Point, Click, ScrollWheel, Navigate,
/// Submit, Cancel, Next and Backwards (the last two optional). Mouse, touch, keys, pads and the virtual mouse all arrive here
/// through their bindings.
class ActionUIInputSource : public UIInputSource {
public:
    void SetAsset(InputActionAsset* asset);
    InputActionAsset* asset() const { return _asset; }
    void Poll(UIInputState& state) override;

private:
    InputActionAsset* _asset = nullptr;
};

class EventSystem : public Behaviour {
public:
    /// Actions whose "UI" map drives the UI (a content path in JSON); when unset, the
    /// actions of the scene's PlayerInput.
    InputActionAsset* actionsAsset = nullptr;
    /// Selected on the first frame, and when navigation starts with nothing selected.
    Ref<GameObject> firstSelectedGameObject;
    bool sendNavigationEvents = true;
    /// Pixels the pointer must move while pressed before a drag starts.
    float pixelDragThreshold = 10.0f;
    /// Real seconds before a held direction repeats, then between repeats.
    float repeatDelay = 0.5f;
    float repeatInterval = 0.1f;
    /// Seconds between two clicks that count as a double click.
    float doubleClickTime = 0.3f;

    /// The enabled event system (the most recently enabled), or null.
    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return _selected.get(); }
    /// Deselects the old object and selects the new one (null clears the selection).
    void SetSelectedGameObject(GameObject* go);
    /// True while a SetSelectedGameObject call is sending its events.
    bool alreadySelecting() const { return _selecting; }

    /// Front-most first.
    void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out) const;
    /// True when the pointer is over some UI graphic that takes raycasts.
    bool IsPointerOverGameObject() const { return _hovered.get() != nullptr; }
    GameObject* hoveredObject() const { return _hovered.get(); }

    /// Replaces the input source (tests inject one); null restores the action-map source.
    void SetInputSource(UIInputSource* source) { _source = source; }
    /// Runs one frame of input now (Update calls it).
    void Process();
    /// The selectable after `from` in reading order (rows top to bottom, each left to
    /// right), or before it when backwards, wrapping round; the first (or last) one when
    /// `from` is null. Null when none is usable.
    static Selectable* NextInReadingOrder(const Selectable* from, bool backwards = false);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    ~EventSystem() override;

private:
    void ProcessPointer(const UIInputState& in);
    void ProcessNavigation(const UIInputState& in);
    void SetHovered(GameObject* go, PointerEventData& e);

    UIInputSource* _source = nullptr;
    ActionUIInputSource _actionSource;
    Ref<GameObject> _selected;
    Ref<GameObject> _hovered;
    std::vector<Ref<GameObject>> _enteredChain;  // hovered object and its parents that got enter
    Ref<GameObject> _press, _rawPress, _drag, _lastClick;
    bool _wasHeld = false, _dragging = false, _selecting = false;
    Vector2 _pressPosition, _lastPointer;
    int _clickCount = 0;
    double _lastClickTime = -1;
    MoveDirection _heldDir = MoveDirection::None;
    double _nextRepeat = 0;
    PointerEventData _pointer;
};

}  // namespace engine
