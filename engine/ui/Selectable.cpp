/*
 * Turns pointer and selection events into three flags, derives one visual state from them and from
 * interactability, and fades the target graphic to that state's colour. Enabled instances share a
 * static list, which the directional search walks to find a neighbour. A move event goes from
 * OnMove through that search to Navigate, which asks the event system to change the selection; the
 * flag follows when OnSelect and OnDeselect arrive.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_ENUM(NavigationMode, {{"None", NavigationMode::None},
                             {"Horizontal", NavigationMode::Horizontal},
                             {"Vertical", NavigationMode::Vertical},
                             {"Automatic", NavigationMode::Automatic},
                             {"Explicit", NavigationMode::Explicit}});
ENGINE_ENUM(SelectableTransition, {{"None", SelectableTransition::None}, {"ColorTint", SelectableTransition::ColorTint}});

ENGINE_TYPE(Navigation, void) {
    t.Field("mode", &Navigation::mode)
        .Field("selectOnUp", &Navigation::selectOnUp)
        .Field("selectOnDown", &Navigation::selectOnDown)
        .Field("selectOnLeft", &Navigation::selectOnLeft)
        .Field("selectOnRight", &Navigation::selectOnRight);
}
ENGINE_TYPE(ColorBlock, void) {
    t.Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("selectedColor", &ColorBlock::selectedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier)
        .Field("fadeDuration", &ColorBlock::fadeDuration, FieldRange::AtLeast(0));
}
ENGINE_TYPE(Selectable, Behaviour) {
    t.Field("interactable", &Selectable::interactable)
        .Field("transition", &Selectable::transition)
        .Field("colors", &Selectable::colors)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("navigation", &Selectable::navigation)
        .Method("Select", &Selectable::Select);
}

namespace {
// Holds plain pointers and owns nothing, so each instance must take itself out before it dies.
// Being a local static, the list exists from its first use, whatever the order of static
// initialisation.
std::vector<Selectable*>& Registry() {
    static std::vector<Selectable*> list;
    return list;
}
}  // namespace

// This is the live list in order of enabling, not a copy: enabling or disabling a selectable while
// iterating over it changes it underfoot.
const std::vector<Selectable*>& Selectable::allSelectables() { return Registry(); }

void Selectable::Awake() {
    EnsureRectTransform(gameObject());
    // A graphic assigned beforehand is kept.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    auto& r = Registry();
    // The check keeps an instance from being listed twice.
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
    // Catches up with a selection made before this component was enabled.
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject()) _selected = true;
    UpdateTransition(true);
}

void Selectable::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    // Cleared so that the object does not come back hovered or pressed when enabled again.
    // _selected is left alone.
    _pointerInside = _pointerDown = false;
    UpdateTransition(true);
}

// Covers destruction without a preceding OnDisable; a stale pointer would be dereferenced by the
// next FindSelectable. Removing an absent entry does nothing.
Selectable::~Selectable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

// Polled because interactable and the canvas groups above can change without any event reaching
// this object.
void Selectable::LateUpdate() { UpdateTransition(); }

RectTransform* Selectable::rectTransform() const { return GetComponent<RectTransform>(); }

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::GroupsAllowInteraction(gameObject()); }

bool Selectable::IsSelected() const {
    EventSystem* es = EventSystem::current();
    return es && es->currentSelectedGameObject() == gameObject();
}

void Selectable::Select() {
    // A request made while the event system is already changing the selection is dropped, not
    // queued.
    if (EventSystem* es = EventSystem::current(); es && !es->alreadySelecting()) es->SetSelectedGameObject(gameObject());
}

// The order of the tests is the priority: a selected object under the pointer shows Selected, not
// Highlighted. Dragging off a held button ends Pressed, and moving back on restores it, since
// _pointerDown lasts until the release.
SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (IsPressed()) return SelectionState::Pressed;
    if (_selected) return SelectionState::Selected;
    if (_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::UpdateTransition(bool instant) {
    if (transition != SelectableTransition::ColorTint) return;
    Graphic* g = targetGraphic.get();
    if (!g) return;
    Color c = colors.normalColor;
    switch (currentSelectionState()) {
        case SelectionState::Normal: c = colors.normalColor; break;
        case SelectionState::Highlighted: c = colors.highlightedColor; break;
        case SelectionState::Pressed: c = colors.pressedColor; break;
        case SelectionState::Selected: c = colors.selectedColor; break;
        case SelectionState::Disabled: c = colors.disabledColor; break;
    }
    float m = colors.colorMultiplier;
    // Each channel, alpha included, is scaled and capped at 1: with a multiplier of 1.5, 0.78
    // gives 1.17 and becomes 1, while an alpha of 0.5 becomes 0.75.
    g->CrossFadeColor({std::min(1.0f, c.r * m), std::min(1.0f, c.g * m), std::min(1.0f, c.b * m), std::min(1.0f, c.a * m)},
                      instant ? 0.0f : colors.fadeDuration);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
    UpdateTransition();
}
void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
    UpdateTransition();
}
void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    _pointerDown = true;
    UpdateTransition();
}
void Selectable::OnPointerUp(PointerEventData&) {
    // Cleared without asking IsInteractable, so an object disabled in mid-press does not stay
    // pressed.
    _pointerDown = false;
    UpdateTransition();
}
void Selectable::OnSelect(BaseEventData&) {
    _selected = true;
    UpdateTransition();
}
void Selectable::OnDeselect(BaseEventData&) {
    _selected = false;
    UpdateTransition();
}

// Without a usable neighbour the event stays unused. Only being active and enabled is checked
// here, so an explicit neighbour can be selected even when it is not interactable.
void Selectable::Navigate(AxisEventData& e, Selectable* to) {
    if (!to || !to->isActiveAndEnabled()) return;
    e.Use();
    to->Select();
}

void Selectable::OnMove(AxisEventData& e) {
    switch (e.moveDir) {
        case MoveDirection::Left: Navigate(e, FindSelectableOnLeft()); break;
        case MoveDirection::Right: Navigate(e, FindSelectableOnRight()); break;
        case MoveDirection::Up: Navigate(e, FindSelectableOnUp()); break;
        case MoveDirection::Down: Navigate(e, FindSelectableOnDown()); break;
        case MoveDirection::None: break;
    }
}

// Scores every other candidate by dot / distance², which equals the cosine of the angle off the
// direction divided by the distance. Returns null when nothing suitable lies ahead.
Selectable* Selectable::FindSelectable(Vector2 dir) const {
    dir = dir.normalized();
    RectTransform* rt = rectTransform();
    if (!rt) return nullptr;
    Rect mine = rt->worldRect();
    // Start from the edge facing the direction, so wide neighbours are judged fairly.
    Vector2 c = mine.center();
    // A rectangle 200 wide centred at x = 100 searches to the right from x = 200.
    Vector2 from{c.x + dir.x * mine.width / 2, c.y + dir.y * mine.height / 2};
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* s : Registry()) {
        if (s == this || !s->isActiveAndEnabled() || !s->IsInteractable()) continue;
        // Mode None also hides an object from other objects' searches; an explicit link can still
        // lead to it.
        if (s->navigation.mode == NavigationMode::None) continue;
        RectTransform* ort = s->rectTransform();
        if (!ort) continue;
        Vector2 to = ort->worldRect().center() - from;
        float dot = Vector2::Dot(dir, to);
        // Zero or less means the other centre is level with the starting edge or behind it.
        if (dot <= 0) continue;
        // Favour what is straight ahead and close: along / distance².
        float score = dot / std::max(1e-4f, to.sqrMagnitude());
        // Looking right, a centre 100 straight ahead scores 100 / 10000 = 0.01; one 60 ahead and
        // 80 up is equally far but scores 0.006. On a tie the one enabled earlier wins.
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

// Explicit mode never falls back to the search, so an unset link means no neighbour. Vertical mode
// answers null here, as Horizontal does for up and down.
Selectable* Selectable::FindSelectableOnLeft() const {
    if (navigation.mode == NavigationMode::Explicit) return navigation.selectOnLeft.get();
    if (navigation.mode == NavigationMode::Automatic || navigation.mode == NavigationMode::Horizontal)
        return FindSelectable({-1, 0});
    return nullptr;
}
Selectable* Selectable::FindSelectableOnRight() const {
    if (navigation.mode == NavigationMode::Explicit) return navigation.selectOnRight.get();
    if (navigation.mode == NavigationMode::Automatic || navigation.mode == NavigationMode::Horizontal)
        return FindSelectable({1, 0});
    return nullptr;
}
Selectable* Selectable::FindSelectableOnUp() const {
    if (navigation.mode == NavigationMode::Explicit) return navigation.selectOnUp.get();
    if (navigation.mode == NavigationMode::Automatic || navigation.mode == NavigationMode::Vertical)
        return FindSelectable({0, 1});
    return nullptr;
}
Selectable* Selectable::FindSelectableOnDown() const {
    if (navigation.mode == NavigationMode::Explicit) return navigation.selectOnDown.get();
    if (navigation.mode == NavigationMode::Automatic || navigation.mode == NavigationMode::Vertical)
        return FindSelectable({0, -1});
    return nullptr;
}

}  // namespace engine
