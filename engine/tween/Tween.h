#pragma once
// Tweens: animate a transform, a colour, a UI rectangle or a plain value over time.
//
//   int id = Tween::moveLocal(go, {0, 2, 0}, 0.5f).setEase(Ease::OutBack).setIgnoreTimeScale(true).id;
//   Tween::cancel(id);
//
// Tweens update after LateUpdate. Each one captures its start value when it starts
// (after its delay), ends exactly on its end value and fires onComplete once. A tween
// whose target is destroyed just ends, without callbacks. Update allocates nothing.
#include <functional>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/tween/Easing.h"

namespace engine {

class GameObject;
class Component;

/// A running tween, returned by every Tween call; the setters chain. Stale or invalid
/// descriptors (id 0) accept every call and do nothing.
class TweenDescr {
public:
    TweenDescr() = default;
    explicit TweenDescr(int id_) : id(id_) {}

    TweenDescr& setEase(Ease ease);
    /// By name ("easeOutBack"); an unknown name logs a warning and keeps the current ease.
    TweenDescr& setEase(std::string_view name);
    /// Seconds to wait before starting (scaled or real time, as the tween runs).
    TweenDescr& setDelay(float seconds);
    /// Plays n times from the start (n < 0: forever).
    TweenDescr& setLoopCount(int n);
    /// Goes there and back n times (n < 0: forever); a finite ping-pong ends on the start value.
    TweenDescr& setLoopPingPong(int n = -1);
    /// Restarts from the start value forever.
    TweenDescr& setLoopForever();
    /// Plays once (the default).
    TweenDescr& setLoopOnce();
    /// Called once after the last loop; never for a cancelled tween or a destroyed target.
    TweenDescr& setOnComplete(std::function<void()> fn);
    /// Runs on real time, so it moves while the game is paused (time scale 0).
    TweenDescr& setIgnoreTimeScale(bool ignore = true);
    /// Called every update: the current value for float tweens, the eased progress otherwise.
    TweenDescr& setOnUpdate(std::function<void(float)> fn);
    /// Replaces the start value captured from the target (float and first vector components).
    TweenDescr& setFrom(Vector3 from);
    TweenDescr& setFrom(float from) { return setFrom(Vector3{from, 0, 0}); }

    /// 0 for a tween that could not be created.
    int id = 0;
    int uniqueId() const { return id; }
};

/// How tweens read and write the colour of a component that does not implement
/// ITweenColorTarget itself (a module registers one for its renderers).
struct TweenColorAccess {
    bool (*matches)(const Component* c) = nullptr;
    Color (*get)(const Component* c) = nullptr;
    void (*set)(Component* c, const Color& color) = nullptr;
};

class Tween {
public:
    /// Lets alpha and colour tweens reach more components (sprite renderers, say).
    static void registerColorAccess(TweenColorAccess access);

    /// Makes room for this many simultaneous tweens (the pool grows beyond it with a warning).
    static void init(int capacity);

    /// World position of the object's transform.
    static TweenDescr move(GameObject* go, Vector3 to, float time);
    static TweenDescr moveLocal(GameObject* go, Vector3 to, float time);
    /// One axis of the local position (0 = x, 1 = y, 2 = z).
    static TweenDescr moveLocalAxis(GameObject* go, int axis, float to, float time);
    /// Anchored position of a RectTransform (or any rect target) on the object.
    static TweenDescr moveAnchored(GameObject* go, Vector2 to, float time);
    static TweenDescr moveAnchored(Component* rect, Vector2 to, float time);
    static TweenDescr scale(GameObject* go, Vector3 to, float time);
    /// Local rotation about the view axis, degrees (no wrapping: 0 to 720 spins twice).
    static TweenDescr rotate(GameObject* go, float toDegrees, float time);
    /// Alpha of the first colour target on the object (sprite, image, text, canvas group).
    static TweenDescr alpha(GameObject* go, float to, float time);
    static TweenDescr alpha(Component* target, float to, float time);
    static TweenDescr color(GameObject* go, Color to, float time);
    static TweenDescr color(Component* target, Color to, float time);
    /// Size (width, height) of a RectTransform.
    static TweenDescr size(GameObject* go, Vector2 to, float time);
    static TweenDescr size(Component* rect, Vector2 to, float time);
    /// Plain values handed to a callback. An owner, when given, ends the tween with it.
    static TweenDescr value(float from, float to, float time, std::function<void(float)> onUpdate,
                            GameObject* owner = nullptr);
    static TweenDescr value(Vector2 from, Vector2 to, float time, std::function<void(Vector2)> onUpdate,
                            GameObject* owner = nullptr);
    static TweenDescr value(Vector3 from, Vector3 to, float time, std::function<void(Vector3)> onUpdate,
                            GameObject* owner = nullptr);
    static TweenDescr value(Color from, Color to, float time, std::function<void(Color)> onUpdate,
                            GameObject* owner = nullptr);

    /// Stops one tween (no completion callback). Returns false for an unknown id.
    static bool cancel(int id);
    /// Stops every tween on the object, its transform or its components.
    static int cancel(GameObject* go);
    static void cancelAll();
    static bool isTweening(int id);
    static bool isTweening(GameObject* go);
    /// Number of running tweens (delayed ones included).
    static int count();
    /// Advances every tween by one frame (the tween subsystem calls it after LateUpdate).
    static void update(float scaledDt, float unscaledDt);
};

}  // namespace engine
