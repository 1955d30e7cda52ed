/*
 * Turns polled input into UI events once per frame. Update calls Process, which runs only for the
 * current event system: it picks an input source, polls it, drops an inactive selection, then
 * handles the pointer and after it navigation. The pointer path raycasts the canvases, updates the
 * hover chain and runs press, drag and release from state kept between frames. Navigation acts on
 * the selection, which pointer presses change too, so both go through SetSelectedGameObject.
 * Objects are held in Refs across frames because they may be destroyed in between.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/PlayerInput.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

ENGINE_TYPE(EventSystem, Behaviour) {
    t.Field("actionsAsset", &EventSystem::actionsAsset)
        .Field("firstSelectedGameObject", &EventSystem::firstSelectedGameObject)
        .Field("sendNavigationEvents", &EventSystem::sendNavigationEvents)
        .Field("pixelDragThreshold", &EventSystem::pixelDragThreshold)
        .Field("repeatDelay", &EventSystem::repeatDelay, FieldRange::AtLeast(0))
        .Field("repeatInterval", &EventSystem::repeatInterval)
        .Field("doubleClickTime", &EventSystem::doubleClickTime, FieldRange::AtLeast(0));
}

namespace {
std::vector<EventSystem*>& Enabled() {
    static std::vector<EventSystem*> list;
    return list;
}

// Walks down once, carrying whether rays are blocked and the mask rectangle.
void CollectHits(GameObject* go, Vector2 p, std::vector<RaycastResult>& out, Canvas* canvas, bool blocks, bool clipped,
                 Rect clip) {
    // The blocking flag and clip are passed by value, so what one child changes reaches its own
    // subtree and never its siblings.
    if (!go->activeInHierarchy()) return;
    auto* rt = go->GetComponent<RectTransform>();
    Graphic* g = nullptr;
    if (rt) {
        const UIParts& parts = rt->parts();
        // A group that ignores its parents replaces the inherited flag, so it can block rays again
        // below a group that lets them through; other groups can only switch blocking off.
        if (CanvasGroup* cg = parts.canvasGroup; cg && cg->enabled())
            blocks = cg->ignoreParentGroups ? cg->blocksRaycasts : blocks && cg->blocksRaycasts;
        if (RectMask2D* m = parts.mask; m && m->enabled()) {
            Rect r = rt->worldRect();
            if (!clipped) {
                clip = r;
                clipped = true;
            } else {
                // Nested masks intersect. Spans 0..100 and 150..200 give x0 = 150 and x1 = 100,
                // and the clamp turns that width of -50 into 0.
                float x0 = std::max(clip.xMin(), r.xMin()), x1 = std::min(clip.xMax(), r.xMax());
                float y0 = std::max(clip.yMin(), r.yMin()), y1 = std::min(clip.yMax(), r.yMax());
                clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
            }
            // Nothing below a mask is hit outside it.
            if (p.x < clip.xMin() || p.x > clip.xMax() || p.y < clip.yMin() || p.y > clip.yMax()) return;
        }
        g = parts.graphic;
    }
    // A parent is added before its children, which is back to front; RaycastAll reverses this and
    // fills in the index left at 0 here. A graphic that fails the test does not stop its children
    // from being tried.
    if (blocks && g && g->isLive() && g->raycastTarget && !g->IsDestroying() && g->Raycast(p)) out.push_back({go, g, canvas, 0});
    for (Transform* child : go->transform()->children())
        CollectHits(child->gameObject(), p, out, canvas, blocks, clipped, clip);
}

// Neither axis counts below 0.5, and a tie goes to the vertical: (0.4, 0.3) is None, (0.5, 0) is
// Right and (0.7, 0.7) is Up.
MoveDirection DirectionOf(Vector2 v) {
    if (std::fabs(v.x) < 0.5f && std::fabs(v.y) < 0.5f) return MoveDirection::None;
    if (std::fabs(v.x) > std::fabs(v.y)) return v.x > 0 ? MoveDirection::Right : MoveDirection::Left;
    return v.y > 0 ? MoveDirection::Up : MoveDirection::Down;
}
}  // namespace

// The most recently enabled system is in charge; when it is disabled, the one enabled before it
// takes over again.
EventSystem* EventSystem::current() {
    auto& e = Enabled();
    return e.empty() ? nullptr : e.back();
}

void EventSystem::OnEnable() {
    auto& e = Enabled();
    // Removing first keeps a single entry and moves a system that is enabled again to the end,
    // making it current.
    e.erase(std::remove(e.begin(), e.end(), this), e.end());
    e.push_back(this);
}

void EventSystem::OnDisable() {
    auto& e = Enabled();
    e.erase(std::remove(e.begin(), e.end(), this), e.end());
}

EventSystem::~EventSystem() { OnDisable(); }

// Changes the selection and tells both sides. The old object hears OnDeselect while it is still
// the selection, with the new object in the event; only then does the selection change and
// OnSelect go out. Calls made from within these handlers are dropped, not queued.
void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (_selecting) return;  // a select handler selecting again would recurse
    if (_selected.get() == go) return;
    _selecting = true;
    BaseEventData e;
    e.selectedObject = go;
    if (GameObject* old = _selected.get())
        ExecuteEvents::Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(e); });
    _selected = go;
    if (go) ExecuteEvents::Execute<ISelectHandler>(go, [&](ISelectHandler& h) { h.OnSelect(e); });
    _selecting = false;
}

// Fills the list front-most first by walking the canvases against draw order and reversing the
// hits inside each. If canvas A draws before B and both have a parent and a child under the point,
// the result is B's child, B's parent, A's child, A's parent. Hits inside a nested canvas carry
// the root canvas.
void EventSystem::RaycastAll(Vector2 p, std::vector<RaycastResult>& out) const {
    out.clear();
    auto canvases = Canvas::SortedForDraw();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        // Nested canvases are walked as part of their root canvas.
        if (Transform* parent = canvas->transform()->parent(); parent && parent->gameObject()->GetComponentInParent<Canvas>())
            continue;
        size_t first = out.size();
        CollectHits(canvas->gameObject(), p, out, canvas, true, false, Rect{});
        std::reverse(out.begin() + static_cast<long>(first), out.end());  // later siblings draw on top
    }
    for (size_t i = 0; i < out.size(); ++i) out[i].index = static_cast<int>(i);
}

void EventSystem::Start() {
    // A selection made before Start is kept.
    if (GameObject* first = firstSelectedGameObject.get(); first && first->activeInHierarchy() && !_selected)
        SetSelectedGameObject(first);
}

void EventSystem::Update() { Process(); }

void EventSystem::Process() {
    // Other enabled systems stay idle, so input is not handled twice in a frame.
    if (current() != this) return;
    UIInputState in;
    UIInputSource* src = _source;
    // An explicit source wins, then this component's own asset, then the actions of a PlayerInput
    // in the scene. The search repeats each frame while neither of the first two is set.
    if (!src) {
        InputActionAsset* asset = actionsAsset;
        if (!asset)
            if (auto* pi = FindObjectOfType<PlayerInput>()) asset = pi->actions;
        if (asset) {
            _actionSource.SetAsset(asset);
            src = &_actionSource;
        }
    }
    if (src) src->Poll(in);
    // Drop a selection that went away or went inactive.
    if (GameObject* sel = _selected.get(); sel && !sel->activeInHierarchy()) SetSelectedGameObject(nullptr);
    // The pointer goes first, so navigation in the same frame already works on whatever a press
    // selected.
    ProcessPointer(in);
    if (sendNavigationEvents) ProcessNavigation(in);
}

// Moves the hover from the old chain of objects to the one from go up to its root. Going from
// Panel/A to Panel/B sends an exit to A and an enter to B, and nothing to Panel. A null go gives
// an empty chain, so everything entered gets an exit.
void EventSystem::SetHovered(GameObject* go, PointerEventData& e) {
    // Objects that stay under the pointer (common ancestors) get no exit and no enter.
    std::vector<GameObject*> next;
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) next.push_back(t->gameObject());
    auto inNext = [&](GameObject* g) { return std::find(next.begin(), next.end(), g) != next.end(); };
    std::vector<Ref<GameObject>> stay;
    for (auto& r : _enteredChain) {
        GameObject* g = r.get();
        // Destroyed objects leave the chain without an exit.
        if (!g) continue;
        if (inNext(g)) {
            stay.push_back(r);
            continue;
        }
        e.pointerEnter = go;
        ExecuteEvents::Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
    }
    std::vector<Ref<GameObject>> chain;
    // next runs from the object up to the root, so reading it backwards enters ancestors before
    // descendants and stores the chain root first.
    for (auto it = next.rbegin(); it != next.rend(); ++it) {
        GameObject* g = *it;
        bool was = std::any_of(stay.begin(), stay.end(), [&](const Ref<GameObject>& r) { return r.get() == g; });
        chain.push_back(g);
        if (was) continue;
        e.pointerEnter = go;
        ExecuteEvents::Execute<IPointerEnterHandler>(g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
    }
    _enteredChain = std::move(chain);
    _hovered = go;
}

void EventSystem::ProcessPointer(const UIInputState& in) {
    // The same event object serves every frame, so the press position, click count and press
    // raycast are still there for drag and release handlers.
    PointerEventData& e = _pointer;
    e.used = false;
    e.selectedObject = _selected.get();
    GameObject* hit = nullptr;
    std::vector<RaycastResult> hits;
    if (in.pointerPresent) {
        RaycastAll(in.pointerPosition, hits);
        if (!hits.empty()) hit = hits.front().gameObject;
        e.delta = in.pointerPosition - _lastPointer;
        e.position = in.pointerPosition;
        _lastPointer = in.pointerPosition;
    }
    e.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    e.scrollDelta = in.scroll;

    // Hover follows the pointer; while a press is held, only the pressed path counts.
    if (!in.pointerPresent) hit = nullptr;
    if (hit != _hovered.get() || (hit && _enteredChain.empty())) SetHovered(hit, e);
    else {
        // Drop destroyed objects from the chain without events.
        _enteredChain.erase(std::remove_if(_enteredChain.begin(), _enteredChain.end(),
                                           [](const Ref<GameObject>& r) { return !r; }),
                            _enteredChain.end());
    }

    // Both edges compare with last frame's state and must be worked out before _wasHeld is
    // overwritten. A pointer that disappears while held counts as a release. From here on _wasHeld
    // means held in this frame.
    const bool pressed = in.pointerPresent && in.pointerHeld && !_wasHeld;
    const bool released = _wasHeld && (!in.pointerHeld || !in.pointerPresent);
    _wasHeld = in.pointerPresent && in.pointerHeld;

    if (pressed) {
        e.pressPosition = in.pointerPosition;
        e.eligibleForClick = true;
        e.pointerPressRaycast = e.pointerCurrentRaycast;
        e.dragging = false;
        _pressPosition = in.pointerPosition;
        // Pressing selects what can be selected there, and clears the selection elsewhere.
        GameObject* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(hit);
        // With nothing selectable under the pointer this passes null, which clears the selection.
        if (selectable != _selected.get()) SetSelectedGameObject(selectable);
        GameObject* down = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
            hit, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
        GameObject* click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
        // An object that handles only clicks still becomes the pressed one. If a child takes the
        // down but a different ancestor handles the click, the release test finds two different
        // objects and no click is sent.
        _press = down ? down : click;
        _rawPress = hit;
        double now = Time::unscaledTime;
        // The time runs from press to press, while _lastClick is set only by a completed click.
        // With doubleClickTime at 0.3, presses on one button at 1.0 and 1.2 s count 1 and 2, and
        // another at 1.9 s starts again at 1.
        if (_press.get() && _press.get() == _lastClick.get() && now - _lastClickTime < doubleClickTime) ++_clickCount;
        else _clickCount = 1;
        _lastClickTime = now;
        e.clickCount = _clickCount;
        e.clickTime = static_cast<float>(now);
        e.pointerPress = _press.get();
        _drag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
        _dragging = false;
    }

    // The press frame itself is left out, so a drag begins on a later frame at the earliest, even
    // with a threshold of 0. Distance is measured from the press point, not from frame to frame.
    // Once begun, OnDrag is sent only in frames where the pointer moved, which can include the one
    // that began it. A pressed object that is also the drag handler stays eligible for its click.
    if (_wasHeld && !pressed && _drag.get()) {
        e.pointerDrag = _drag.get();
        if (!_dragging && (in.pointerPosition - _pressPosition).magnitude() >= pixelDragThreshold) {
            _dragging = true;
            e.dragging = true;
            ExecuteEvents::Execute<IBeginDragHandler>(_drag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
            // A drag is not a click.
            if (_press.get() != _drag.get()) e.eligibleForClick = false;
        }
        if (_dragging && (e.delta.x != 0 || e.delta.y != 0))
            ExecuteEvents::Execute<IDragHandler>(_drag.get(), [&](IDragHandler& h) { h.OnDrag(e); });
    }

    if (released) {
        // Read again from the Ref, since the pressed object may have been destroyed during the
        // hold.
        e.pointerPress = _press.get();
        if (GameObject* p = _press.get())
            ExecuteEvents::Execute<IPointerUpHandler>(p, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        // The click needs the same handler under the pointer at release, so sliding off a button
        // before letting go cancels it. When the pointer has vanished, hit is null and only the up
        // and end-drag events can go out.
        GameObject* clickHere = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
        if (GameObject* p = _press.get(); p && p == clickHere && e.eligibleForClick) {
            ExecuteEvents::Execute<IPointerClickHandler>(p, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
            _lastClick = p;
        }
        if (_dragging && _drag.get())
            ExecuteEvents::Execute<IEndDragHandler>(_drag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
        // Cleared after up, click and end drag, so those handlers can still read the press and
        // drag state.
        _press = nullptr;
        _drag = nullptr;
        _dragging = false;
        e.dragging = false;
        e.pointerPress = nullptr;
        e.pointerDrag = nullptr;
    }

    if (in.pointerPresent && (in.scroll.x != 0 || in.scroll.y != 0))
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(hit, [&](IScrollHandler& h) { h.OnScroll(e); });
}

// Turns a held direction into one move at once and then repeats. Unscaled time keeps this working
// while the game is paused.
void EventSystem::ProcessNavigation(const UIInputState& in) {
    GameObject* sel = _selected.get();
    MoveDirection dir = DirectionOf(in.navigate);
    const double now = Time::unscaledTime;
    bool fire = false;
    if (dir == MoveDirection::None) {
        _heldDir = MoveDirection::None;
    } else if (dir != _heldDir) {
        fire = true;
        _heldDir = dir;
        // With a delay of 0.5 and an interval of 0.1, a push at 0 s fires at 0, then from 0.5 and
        // from 0.6 s. Changing direction fires immediately and starts the long delay again, and
        // letting go resets the held direction so the next push fires at once.
        _nextRepeat = now + repeatDelay;
    } else if (now >= _nextRepeat) {
        fire = true;
        _nextRepeat = now + repeatInterval;
    }
    if (fire) {
        if (!sel) {
            // The first push of a direction picks the default entry rather than moving.
            if (GameObject* first = firstSelectedGameObject.get(); first && first->activeInHierarchy())
                SetSelectedGameObject(first);
        } else {
            AxisEventData a;
            a.selectedObject = sel;
            a.moveVector = in.navigate;
            a.moveDir = dir;
            ExecuteEvents::Execute<IMoveHandler>(sel, [&](IMoveHandler& h) { h.OnMove(a); });
        }
    }
    // Read again because a move may have changed the selection; a submit in the same frame goes to
    // the new one. The cancel step below does the same after the submit.
    sel = _selected.get();
    if (in.submit && sel) {
        BaseEventData b;
        b.selectedObject = sel;
        ExecuteEvents::Execute<ISubmitHandler>(sel, [&](ISubmitHandler& h) { h.OnSubmit(b); });
    }
    sel = _selected.get();
    if (in.cancel && sel) {
        BaseEventData b;
        b.selectedObject = sel;
        // The entry, or else the screen it sits on, decides what going back means.
        ExecuteEvents::ExecuteHierarchy<ICancelHandler>(sel, [&](ICancelHandler& h) { h.OnCancel(b); });
    }
    if (in.next) {
        Selectable* from = _selected.get() ? _selected->GetComponent<Selectable>() : nullptr;
        if (Selectable* to = NextInReadingOrder(from, in.backwards)) to->Select();
    }
}

// Finds the neighbour in reading order, wrapping at both ends. When from is null or not among the
// candidates, the result is the first item, or the last when going backwards.
Selectable* EventSystem::NextInReadingOrder(const Selectable* from, bool backwards) {
    struct Item {
        Selectable* s;
        Vector2 c;
    };
    std::vector<Item> items;
    for (Selectable* s : Selectable::allSelectables()) {
        if (!s->isActiveAndEnabled() || !s->IsInteractable() || s->navigation.mode == NavigationMode::None) continue;
        auto* rt = s->GetComponent<RectTransform>();
        if (!rt) continue;
        items.push_back({s, rt->worldRect().center()});
    }
    if (items.empty()) return nullptr;
    // Top to bottom; centres within a few pixels of height form one row, read left to right.
    constexpr float kRow = 4.0f;
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.c.y > b.c.y; });
    // Each row is measured from its topmost item, so small steps cannot chain into one long row:
    // centres at 100, 97 and 95 make a row of the first two, as 100 - 95 exceeds 4.
    for (size_t start = 0; start < items.size();) {
        size_t end = start + 1;
        while (end < items.size() && items[start].c.y - items[end].c.y <= kRow) ++end;
        std::stable_sort(items.begin() + static_cast<long>(start), items.begin() + static_cast<long>(end),
                         [](const Item& a, const Item& b) { return a.c.x < b.c.x; });
        start = end;
    }
    const size_t n = items.size();
    // Adding n before subtracting keeps the unsigned index from going below zero: with three
    // items, backwards from 0 gives (0 + 3 - 1) % 3 = 2, and forwards from 2 gives 0.
    for (size_t i = 0; i < n; ++i)
        if (items[i].s == from) return items[(backwards ? i + n - 1 : i + 1) % n].s;
    return backwards ? items.back().s : items.front().s;
}

}  // namespace engine
