#pragma once
// Anything the player can select with a pointer, keys or a pad: it tints its target
// graphic by state and finds its neighbours for navigation.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/EventData.h"

namespace engine {

class Graphic;
class Selectable;
class RectTransform;

enum class NavigationMode { None, Horizontal, Vertical, Automatic, Explicit };

struct Navigation {
    NavigationMode mode = NavigationMode::Automatic;
    /// Explicit neighbours (mode Explicit).
    Ref<Selectable> selectOnUp, selectOnDown, selectOnLeft, selectOnRight;
};

/// Tints per state, multiplied over the target graphic's colour.
struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    /// Real seconds a change of state takes to fade in.
    float fadeDuration = 0.1f;
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
enum class SelectableTransition { None, ColorTint };

class Selectable : public Behaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
public:
    bool interactable = true;
    SelectableTransition transition = SelectableTransition::ColorTint;
    ColorBlock colors;
    /// Graphic tinted by state (the object's own graphic when unset).
    Ref<Graphic> targetGraphic;
    Navigation navigation;

    /// Interactable and allowed by every canvas group above.
    bool IsInteractable() const;
    void SetInteractable(bool value) { interactable = value; }
    /// Selects this object in the current event system.
    void Select();
    bool IsSelected() const;
    bool IsHighlighted() const { return _pointerInside; }
    bool IsPressed() const { return _pointerDown && _pointerInside; }
    SelectionState currentSelectionState() const;

    /// Neighbour in a direction: explicit, or the nearest interactable selectable that
    /// lies that way (automatic), or null.
    Selectable* FindSelectableOnLeft() const;
    Selectable* FindSelectableOnRight() const;
    Selectable* FindSelectableOnUp() const;
    Selectable* FindSelectableOnDown() const;
    /// Nearest interactable selectable in a screen direction.
    Selectable* FindSelectable(Vector2 dir) const;

    static const std::vector<Selectable*>& allSelectables();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    ~Selectable() override;

    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;
    void OnMove(AxisEventData& e) override;

    /// Fades the target graphic to the colour of the current state (at once when instant).
    void UpdateTransition(bool instant = false);

protected:
    RectTransform* rectTransform() const;
    /// Moves the selection to a neighbour (used by OnMove).
    void Navigate(AxisEventData& e, Selectable* to);
    bool _pointerInside = false;
    bool _pointerDown = false;
    bool _selected = false;
};

}  // namespace engine
