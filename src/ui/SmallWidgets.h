#pragma once
// Small helpers menus are built from: frame-by-frame images, pointer feedback on
// entries, toggles that show their state, scrolling by keys and pad, and texts set
// from data. Everything animated here runs on real time, so it works while the game
// is paused.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/EventData.h"

namespace engine {
class Animator;
class Graphic;
class Image;
class InputAction;
class InputActionAsset;
class Scrollbar;
class Selectable;
class Sprite;
class Text;
class Toggle;
}  // namespace engine

namespace kelvane::UI {

/// Steps an image through its sprites on real time.
class ImageSpriteAnimation : public engine::Behaviour {
public:
    engine::Ref<engine::Image> image;
    float secPerFrame = 0.1f;
    std::vector<engine::Sprite*> sprites;
    bool isLooping = true;
    /// Real seconds the last sprite stays up before the loop starts again.
    float delayBetweenLoops = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    bool playing() const { return _playing; }
    int frame() const { return _frame; }

private:
    void ShowFrame();
    bool _playing = false;
    int _frame = 0;
    float _elapsed = 0;
};

/// Scrolls a list with the vertical part of the menu navigation (keys, pad stick).
class InputVerticalScroller : public engine::Behaviour {
public:
    engine::InputActionAsset* inputs = nullptr;
    float scrollSpeed = 1;
    engine::Ref<engine::Scrollbar> scrollbar;
    /// The navigation as last heard.
    engine::Vector2 scrollVec;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::InputAction* _move = nullptr;
    engine::Subscriptions _listeners;
};

/// Buttons beside a list that move its scrollbar by a fixed step.
class ScrollRectController : public engine::Behaviour {
public:
    engine::Ref<engine::Scrollbar> scrollBar;
    float scrollbarIncrements = 0.1f;

    void IncrementScrollbar();
    void DecrementScrollbar();
};

/// Two quick clicks on the same object; none while its selectable is not interactable.
class DoubleClickDetector : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    engine::Event<> onDoubleClick;

    void OnPointerClick(engine::PointerEventData& e) override;
};

/// Grows the entry while the pointer is over it.
class ScaleOnPointerEnter : public engine::Behaviour,
                            public engine::IPointerEnterHandler,
                            public engine::IPointerExitHandler {
public:
    engine::Vector3 scaleTo{1.1f, 1.1f, 1};
    engine::Vector3 _originalScale{1, 1, 1};

    void Awake() override;
    void OnDisable() override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
};

/// Shows another sprite while the pointer is over the entry.
class SpriteSwapOnPointerEnter : public engine::Behaviour,
                                 public engine::IPointerEnterHandler,
                                 public engine::IPointerExitHandler {
public:
    engine::Ref<engine::Image> targetImage;
    engine::Sprite* mouseOverSprite = nullptr;
    engine::Sprite* _originalSprite = nullptr;

    void Awake() override;
    void OnDisable() override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
};

/// The pointer and the keys agree on the focus: hovering an entry selects it.
class SelectOnHover : public engine::Behaviour, public engine::IPointerEnterHandler {
public:
    engine::Ref<engine::Selectable> selectable;

    void OnPointerEnter(engine::PointerEventData& e) override;
};

/// Tints a graphic while its toggle is on.
class ColorTintOnToggle : public engine::Behaviour {
public:
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::Graphic> targetGraphic;
    engine::Color toggleOnColor = engine::Color::white();
    engine::Color _originalColor = engine::Color::white();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply(bool on);
    engine::Subscription _listener;
};

/// Tells an animator each time a toggle switches.
class TriggerAnimationOnToggle : public engine::Behaviour {
public:
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::Animator> animator;
    std::string toggleOnTrigger;
    std::string toggleOffTrigger;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed(bool on);
    engine::Subscription _listener;
};

/// Writes its text on the first frame (a text other scripts would overwrite otherwise).
class SetTMPAtRuntime : public engine::Behaviour {
public:
    engine::Ref<engine::Text> tmp;
    std::string text;

    void Start() override;
};

/// Shows a whole number zero-padded to a number of digits.
class SetTMPToInt : public engine::Behaviour {
public:
    engine::Ref<engine::Text> tmp;
    int minDigits = 1;

    void SetToInt(int value);
    /// The shown form: "007" for 7 with three digits, "-07" for -7.
    static std::string Format(int value, int minDigits);
};

}  // namespace kelvane::UI
