/*
 * Implements small menu behaviours: sprite animation, scrolling, pointer feedback, toggle feedback
 * and texts. The scale, sprite-swap and tint helpers store the original look in Awake and return
 * to it later, so Awake has to run before their other callbacks. Those that listen to an input
 * action or a toggle subscribe in OnEnable and let go in OnDisable, so they hear nothing while
 * disabled. A missing image, text, scrollbar or animator is skipped silently.
 */
#include "ui/SmallWidgets.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace kelvane::UI {

using engine::FieldRange;

ENGINE_TYPE(ImageSpriteAnimation, engine::Behaviour) {
    t.Field("image", &ImageSpriteAnimation::image)
        .Field("secPerFrame", &ImageSpriteAnimation::secPerFrame, FieldRange::AtLeast(0.01))
        .Field("sprites", &ImageSpriteAnimation::sprites)
        .Field("isLooping", &ImageSpriteAnimation::isLooping)
        .Field("delayBetweenLoops", &ImageSpriteAnimation::delayBetweenLoops, FieldRange::AtLeast(0));
}
ENGINE_TYPE(InputVerticalScroller, engine::Behaviour) {
    t.Field("inputs", &InputVerticalScroller::inputs)
        .Field("scrollSpeed", &InputVerticalScroller::scrollSpeed, FieldRange::Between(-100, 100))
        .Field("scrollbar", &InputVerticalScroller::scrollbar);
}
ENGINE_TYPE(ScrollRectController, engine::Behaviour) {
    t.Field("scrollBar", &ScrollRectController::scrollBar)
        .Field("scrollbarIncrements", &ScrollRectController::scrollbarIncrements, FieldRange::Between(0, 1))
        .Method("IncrementScrollbar", &ScrollRectController::IncrementScrollbar)
        .Method("DecrementScrollbar", &ScrollRectController::DecrementScrollbar);
}
ENGINE_TYPE(DoubleClickDetector, engine::Behaviour) { t.Field("onDoubleClick", &DoubleClickDetector::onDoubleClick); }
ENGINE_TYPE(ScaleOnPointerEnter, engine::Behaviour) { t.Field("scaleTo", &ScaleOnPointerEnter::scaleTo); }
ENGINE_TYPE(SpriteSwapOnPointerEnter, engine::Behaviour) {
    t.Field("targetImage", &SpriteSwapOnPointerEnter::targetImage)
        .Field("mouseOverSprite", &SpriteSwapOnPointerEnter::mouseOverSprite);
}
ENGINE_TYPE(SelectOnHover, engine::Behaviour) { t.Field("selectable", &SelectOnHover::selectable); }
ENGINE_TYPE(ColorTintOnToggle, engine::Behaviour) {
    t.Field("toggle", &ColorTintOnToggle::toggle)
        .Field("targetGraphic", &ColorTintOnToggle::targetGraphic)
        .Field("toggleOnColor", &ColorTintOnToggle::toggleOnColor);
}
ENGINE_TYPE(TriggerAnimationOnToggle, engine::Behaviour) {
    t.Field("toggle", &TriggerAnimationOnToggle::toggle)
        .Field("animator", &TriggerAnimationOnToggle::animator)
        .Field("toggleOnTrigger", &TriggerAnimationOnToggle::toggleOnTrigger)
        .Field("toggleOffTrigger", &TriggerAnimationOnToggle::toggleOffTrigger);
}
ENGINE_TYPE(SetTMPAtRuntime, engine::Behaviour) {
    t.Field("tmp", &SetTMPAtRuntime::tmp).Field("text", &SetTMPAtRuntime::text);
}
ENGINE_TYPE(SetTMPToInt, engine::Behaviour) {
    t.Field("tmp", &SetTMPToInt::tmp)
        .Field("minDigits", &SetTMPToInt::minDigits, FieldRange::Between(1, 12))
        .Method("SetToInt", &SetTMPToInt::SetToInt);
}

// ---- ImageSpriteAnimation ----

void ImageSpriteAnimation::OnEnable() {
    _frame = 0;
    _elapsed = 0;
    // With no sprites the animation does not start, and sprites added later wait for the next
    // enable.
    _playing = !sprites.empty();
    ShowFrame();
}

void ImageSpriteAnimation::OnDisable() { _playing = false; }

void ImageSpriteAnimation::Update() {
    if (!_playing || sprites.empty()) return;
    _elapsed += engine::Time::unscaledDeltaTime;
    const int last = static_cast<int>(sprites.size()) - 1;
    // A long frame (a hitch) may pass several sprites at once.
    for (;;) {
        // Only the last sprite is held longer: with 0.1 per frame and a delay of 0.5 it stays for
        // 0.6 seconds. The loop needs a positive hold to end, so secPerFrame must stay above zero.
        const float hold = _frame == last ? secPerFrame + delayBetweenLoops : secPerFrame;
        if (_elapsed < hold) break;
        // A one-shot animation stops here with its last sprite still showing, after that sprite
        // has had its full hold.
        if (_frame == last && !isLooping) {
            _playing = false;
            return;
        }
        // Subtracting the hold instead of zeroing carries the remainder over: 0.25 elapsed at 0.1
        // per frame advances two sprites and leaves about 0.05.
        _elapsed -= hold;
        _frame = _frame == last ? 0 : _frame + 1;
        ShowFrame();
    }
}

void ImageSpriteAnimation::ShowFrame() {
    // With an empty list the bound check fails at frame 0, and the image keeps the sprite it had.
    if (engine::Image* img = image.get(); img && _frame < static_cast<int>(sprites.size())) img->sprite = sprites[static_cast<size_t>(_frame)];
}

// ---- scrolling ----

void InputVerticalScroller::OnEnable() {
    scrollVec = {};
    _move = inputs ? inputs->FindAction("UI/Navigate") : nullptr;
    if (!_move) return;
    // The events only store the direction and Update does the moving, so a held key or stick keeps
    // scrolling without new events.
    auto heard = [this](engine::InputAction::CallbackContext& c) { scrollVec = c.ReadValue<engine::Vector2>(); };
    _listeners += _move->performed.Subscribe(heard);
    // Without this the last direction would outlive the release and the bar would keep moving.
    _listeners += _move->canceled.Subscribe([this](engine::InputAction::CallbackContext&) { scrollVec = {}; });
}

void InputVerticalScroller::OnDisable() {
    _listeners.Clear();
    // No canceled event can reach this object once the listeners are gone, so the direction is
    // zeroed here too.
    scrollVec = {};
}

void InputVerticalScroller::Update() {
    engine::Scrollbar* bar = scrollbar.get();
    if (!bar || scrollVec.y == 0) return;
    // Speed is in bar lengths per real second: a y of 1 at scrollSpeed 0.5 crosses the whole bar
    // in two seconds. A negative speed reverses the direction.
    const float v = bar->value + scrollVec.y * scrollSpeed * engine::Time::unscaledDeltaTime;
    bar->SetValue(v < 0 ? 0 : v > 1 ? 1 : v);
}

void ScrollRectController::IncrementScrollbar() {
    // Stops at the end of the bar: 0.95 plus a step of 0.1 gives 1, not 1.05.
    if (engine::Scrollbar* bar = scrollBar.get()) bar->SetValue(std::min(1.0f, bar->value + scrollbarIncrements));
}

void ScrollRectController::DecrementScrollbar() {
    if (engine::Scrollbar* bar = scrollBar.get()) bar->SetValue(std::max(0.0f, bar->value - scrollbarIncrements));
}

// ---- pointer ----

void DoubleClickDetector::OnPointerClick(engine::PointerEventData& e) {
    // A locked entry ignores clicks; so does its double click.
    if (const engine::Selectable* s = GetComponent<engine::Selectable>(); s && !s->IsInteractable()) return;
    // Tests for exactly 2, so the later clicks of a longer burst, counted 3 and up, do not raise
    // the event again.
    if (e.clickCount == 2) onDoubleClick.Invoke();
}

// Taken once, so a scale that other code sets after Awake is replaced at the next exit or disable.
void ScaleOnPointerEnter::Awake() { _originalScale = transform()->localScale(); }
// A hidden entry gets no exit; it must not come back grown.
void ScaleOnPointerEnter::OnDisable() { transform()->SetLocalScale(_originalScale); }
void ScaleOnPointerEnter::OnPointerEnter(engine::PointerEventData&) { transform()->SetLocalScale(scaleTo); }
void ScaleOnPointerEnter::OnPointerExit(engine::PointerEventData&) { transform()->SetLocalScale(_originalScale); }

void SpriteSwapOnPointerEnter::Awake() {
    if (engine::Image* img = targetImage.get()) _originalSprite = img->sprite;
}
void SpriteSwapOnPointerEnter::OnDisable() {
    // As with the scale above, hiding the entry under the pointer must not leave the hover sprite
    // in place.
    if (engine::Image* img = targetImage.get()) img->sprite = _originalSprite;
}
void SpriteSwapOnPointerEnter::OnPointerEnter(engine::PointerEventData&) {
    // Without a hover sprite the image keeps its own instead of being set to null.
    if (engine::Image* img = targetImage.get(); img && mouseOverSprite) img->sprite = mouseOverSprite;
}
void SpriteSwapOnPointerEnter::OnPointerExit(engine::PointerEventData&) {
    if (engine::Image* img = targetImage.get()) img->sprite = _originalSprite;
}

void SelectOnHover::OnPointerEnter(engine::PointerEventData&) {
    engine::Selectable* s = selectable.get();
    // Falls back to a selectable on the same object when none is assigned.
    if (!s) s = GetComponent<engine::Selectable>();
    if (s && s->IsInteractable()) s->Select();
}

// ---- toggles ----

void ColorTintOnToggle::Awake() {
    if (engine::Graphic* g = targetGraphic.get()) _originalColor = g->color;
}

void ColorTintOnToggle::OnEnable() {
    engine::Toggle* t = toggle.get();
    if (!t) return;
    _listener = t->onValueChanged.Subscribe(this, &ColorTintOnToggle::Apply);
    // A switch made while this was disabled went unheard, so the tint is brought up to date on
    // each enable.
    Apply(t->isOn);
}

void ColorTintOnToggle::OnDisable() { _listener.Reset(); }

void ColorTintOnToggle::Apply(bool on) {
    if (engine::Graphic* g = targetGraphic.get()) g->color = on ? toggleOnColor : _originalColor;
}

void TriggerAnimationOnToggle::OnEnable() {
    // Unlike the tint, this makes no initial call, so the animator is told only of switches that
    // happen while this is enabled.
    if (engine::Toggle* t = toggle.get()) _listener = t->onValueChanged.Subscribe(this, &TriggerAnimationOnToggle::Changed);
}

void TriggerAnimationOnToggle::OnDisable() { _listener.Reset(); }

void TriggerAnimationOnToggle::Changed(bool on) {
    engine::Animator* a = animator.get();
    if (!a) return;
    // Clears the opposite trigger first; one still pending from a quick on and off could otherwise
    // fire after the new one.
    a->ResetTrigger(on ? toggleOffTrigger : toggleOnTrigger);
    a->SetTrigger(on ? toggleOnTrigger : toggleOffTrigger);
}

// ---- texts ----

void SetTMPAtRuntime::Start() {
    if (engine::Text* t = tmp.get()) t->SetText(text);
}

std::string SetTMPToInt::Format(int value, int minDigits) {
    // Through long long so the lowest int has a magnitude too.
    const long long v = value;
    std::string digits = std::to_string(v < 0 ? -v : v);
    // The sign is added after padding and does not count as a digit: -42 with minDigits 3 becomes
    // 042, then -042. A number longer than minDigits is left whole.
    if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, static_cast<size_t>(minDigits) - digits.size(), '0');
    return v < 0 ? "-" + digits : digits;
}

void SetTMPToInt::SetToInt(int value) {
    if (engine::Text* t = tmp.get()) t->SetText(Format(value, minDigits));
}

}  // namespace kelvane::UI
