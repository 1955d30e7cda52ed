/*
 * Animates transforms, rectangles, colours and plain values over time from one pool of reusable
 * slots. The Tween functions pick a target, take a slot through Allocate and hand back a
 * TweenDescr, whose setters look the slot up again by id. Update steps the tweens that were active
 * when it began, writing values and then calling callbacks. Ending or cancelling a tween only
 * marks its slot dead; Compact frees it later under a new generation. Slots move when the pool
 * grows, so a Slot pointer must not be kept across an Allocate or a callback.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenTargets.h"

namespace engine {

namespace {

// Ids carry their slot in the low bits and a generation above, so a stale id never
// reaches a reused slot; slots are reused oldest-first to keep generations fresh.
constexpr int kSlotBits = 18;
constexpr uint32_t kSlotMask = (1u << kSlotBits) - 1;
constexpr uint32_t kMaxSlots = 1u << kSlotBits;
// Slots take the low 18 bits (0 to 262143) and generations the 13 bits above (up to 8191).
// Together they fill 31 bits, so an id stays positive as an int. Slot 5 in generation 2 has the id
// 2 * 262144 + 5 = 524293.
constexpr uint32_t kGenerationMask = (1u << (31 - kSlotBits)) - 1;

enum class Kind : uint8_t { Move, MoveLocal, MoveLocalAxis, MoveAnchored, Scale, Rotate, Alpha, Color, Size, Value };

// State of one tween. Allocate resets everything but the generation, so a new tween starts from
// these defaults.
struct Slot {
    uint32_t generation = 1;
    bool inUse = false;
    // Set by Kill. The slot stays listed in _active until Compact frees it, but Find no longer
    // returns it.
    bool dead = false;
    // Set on the first step after the delay; from then on setDelay has no effect.
    bool started = false;
    // Direction of the current leg; false while a ping-pong tween runs back.
    bool forward = true;
    bool ignoreTimeScale = false;
    // True when the caller gave the start values, so Capture must not overwrite them.
    bool hasFrom = false;
    Kind kind = Kind::Value;
    Ease ease = Ease::Linear;
    uint8_t components = 1;  // values per sample (1..4)
    uint8_t axis = 0;
    Handle target;  // the transform or component animated; empty for owner-less values
    Handle owner;   // the object the tween belongs to, for cancel(go)
    // An ITweenColorTarget or ITweenRectTarget, depending on kind, stored without its type. The
    // cast back must name the same interface, and Step resolves target before the pointer is used.
    void* iface = nullptr;
    const TweenColorAccess* access = nullptr;  // colour through a registered accessor instead of iface
    float from[4] = {0, 0, 0, 0};
    float to[4] = {0, 0, 0, 0};
    float duration = 0;
    float delay = 0;
    // Time into the current leg, not into the whole tween.
    float elapsed = 0;
    int legsLeft = 1;  // < 0: forever
    bool pingPong = false;
    std::function<void()> onComplete;
    std::function<void(float)> onUpdate;
    std::function<void(const float*)> onValue;
};

// Owns the slots. Between calls each slot index is either in _active, dead or alive, or in the
// free ring, and not in both.
class TweenSystem final : public Subsystem {
public:
    static TweenSystem& Get() {
        static TweenSystem system;
        return system;
    }

    void OnPhase(Phase phase) override {
        if (phase == Phase::PostLateUpdate) Update(Time::deltaTime, Time::unscaledDeltaTime);
    }

    // Grows the pool to capacity slots, capped at kMaxSlots; it never shrinks. The resize may move
    // the slots, which leaves earlier Slot pointers dangling.
    void Reserve(uint32_t capacity) {
        capacity = std::min(capacity, kMaxSlots);
        if (capacity <= _slots.size()) return;
        uint32_t old = static_cast<uint32_t>(_slots.size());
        _slots.resize(capacity);
        _active.reserve(capacity);
        // The ring holds every slot at most once, so its capacity never has to grow.
        std::vector<uint32_t> ring(capacity);
        uint32_t n = 0;
        // Unrolls the old ring from its head, so slots that were already free keep their turn and
        // the new ones queue behind them.
        for (uint32_t i = 0; i < _freeCount; ++i) ring[n++] = _free[(_freeHead + i) % _free.size()];
        for (uint32_t i = old; i < capacity; ++i) ring[n++] = i;
        _free.swap(ring);
        _freeHead = 0;
        _freeCount = n;
    }

    /// Takes a free slot and returns its id, or 0 when the pool is exhausted.
    int Allocate() {
        if (_freeCount == 0) {
            if (_slots.size() >= kMaxSlots) {
                Log::Error("Tween: more than {} tweens at once; the new tween is dropped", kMaxSlots);
                return 0;
            }
            // The pool starts at 64 and doubles: 64, 128, 256, until Reserve caps it.
            uint32_t want = std::max<uint32_t>(64, static_cast<uint32_t>(_slots.size()) * 2);
            if (!_slots.empty())
                Log::Warning("Tween: pool of {} tweens is full; growing to {} (call Tween::init with more)",
                             _slots.size(), std::min(want, kMaxSlots));
            Reserve(want);
        }
        uint32_t index = _free[_freeHead];
        _freeHead = (_freeHead + 1) % static_cast<uint32_t>(_free.size());
        --_freeCount;
        Slot& s = _slots[index];
        // The generation must survive the reset. Falling back to 1 would let an old id match the
        // new tween.
        uint32_t gen = s.generation;
        s = Slot{};
        s.generation = gen;
        s.inUse = true;
        _active.push_back(index);
        // Registers with the runtime on the first tween, since nothing needs stepping before that.
        if (!_registered) {
            Runtime::Get().AddSubsystem(this);
            _registered = true;
        }
        return static_cast<int>((gen << kSlotBits) | index);
    }

    // Returns the live slot behind an id, or null when the id is zero, negative, out of range,
    // stale or already cancelled.
    Slot* Find(int id) {
        if (id <= 0) return nullptr;
        uint32_t u = static_cast<uint32_t>(id);
        uint32_t index = u & kSlotMask;
        if (index >= _slots.size()) return nullptr;
        Slot& s = _slots[index];
        if (!s.inUse || s.dead || s.generation != (u >> kSlotBits)) return nullptr;
        return &s;
    }

    // Ends a tween without running onComplete. The callbacks are dropped here so that what they
    // captured is not held until the slot is reused. _active is left alone, so this can be called
    // while that list is being walked.
    void Kill(Slot& s) {
        s.dead = true;
        s.onComplete = nullptr;
        s.onUpdate = nullptr;
        s.onValue = nullptr;
    }

    int CancelOwner(const Object* go) {
        int n = 0;
        for (uint32_t index : _active) {
            Slot& s = _slots[index];
            if (s.dead) continue;
            // Compares the owner, not the target, so tweens on the object's transform or
            // components are found too.
            if (s.owner == go->handle()) {
                Kill(s);
                ++n;
            }
        }
        return n;
    }

    bool HasOwner(const Object* go) const {
        for (uint32_t index : _active) {
            const Slot& s = _slots[index];
            if (!s.dead && s.owner == go->handle()) return true;
        }
        return false;
    }

    void CancelAll() {
        for (uint32_t index : _active) Kill(_slots[index]);
        // Compacting during Update would shift entries under its loop; Update compacts at its end
        // anyway.
        if (!_updating) Compact();
    }

    int Count() const {
        int n = 0;
        // Dead slots can stay listed until the next Compact, so the size of _active may be too
        // high.
        for (uint32_t index : _active) n += _slots[index].dead ? 0 : 1;
        return n;
    }

    void Update(float scaledDt, float unscaledDt) {
        _updating = true;
        // Tweens created by callbacks join the list but wait for the next frame.
        const size_t n = _active.size();
        // The entry is read by position each time, because a callback may append to _active and
        // move its storage.
        for (size_t i = 0; i < n; ++i) Step(_active[i], scaledDt, unscaledDt);
        _updating = false;
        Compact();
    }

private:
    // Slides live entries to the front in their old order and appends dead slots to the tail of
    // the free ring, where they wait longest for reuse.
    void Compact() {
        size_t w = 0;
        for (size_t r = 0; r < _active.size(); ++r) {
            uint32_t index = _active[r];
            Slot& s = _slots[index];
            if (!s.dead) {
                _active[w++] = index;
                continue;
            }
            s.inUse = false;
            // The new generation makes the id just used stale. After 8191 it wraps to 1, not 0, so
            // that slot 0 never produces id 0, which Allocate uses for failure.
            s.generation = (s.generation + 1) & kGenerationMask;
            if (s.generation == 0) s.generation = 1;
            _free[(_freeHead + _freeCount) % _free.size()] = index;
            ++_freeCount;
        }
        _active.resize(w);
    }

    static Object* Resolve(const Slot& s) { return ObjectTable::Resolve(s.target); }

    // A colour tween has either access or iface set, as chosen in StartColor.
    static Color GetColor(const Slot& s, Object* target) {
        if (s.access) return s.access->get(static_cast<Component*>(target));
        return static_cast<ITweenColorTarget*>(s.iface)->GetTweenColor();
    }
    static void SetColor(const Slot& s, Object* target, const Color& c) {
        if (s.access) s.access->set(static_cast<Component*>(target), c);
        else static_cast<ITweenColorTarget*>(s.iface)->SetTweenColor(c);
    }

    // Reads the start values at the first step, not at creation. A tween with a 2 s delay
    // therefore starts from wherever its target is by then.
    static void Capture(Slot& s, Object* target) {
        switch (s.kind) {
            case Kind::Move: {
                Vector3 p = static_cast<Transform*>(target)->position();
                s.from[0] = p.x, s.from[1] = p.y, s.from[2] = p.z;
                break;
            }
            case Kind::MoveLocal: {
                Vector3 p = static_cast<Transform*>(target)->localPosition();
                s.from[0] = p.x, s.from[1] = p.y, s.from[2] = p.z;
                break;
            }
            case Kind::MoveLocalAxis: {
                Vector3 p = static_cast<Transform*>(target)->localPosition();
                s.from[0] = s.axis == 0 ? p.x : s.axis == 1 ? p.y : p.z;
                break;
            }
            case Kind::Scale: {
                Vector3 p = static_cast<Transform*>(target)->localScale();
                s.from[0] = p.x, s.from[1] = p.y, s.from[2] = p.z;
                break;
            }
            case Kind::Rotate: s.from[0] = static_cast<Transform*>(target)->localRotation(); break;
            case Kind::MoveAnchored: {
                Vector2 p = static_cast<ITweenRectTarget*>(s.iface)->GetTweenAnchoredPosition();
                s.from[0] = p.x, s.from[1] = p.y;
                break;
            }
            case Kind::Size: {
                Vector2 p = static_cast<ITweenRectTarget*>(s.iface)->GetTweenSize();
                s.from[0] = p.x, s.from[1] = p.y;
                break;
            }
            case Kind::Alpha: s.from[0] = GetColor(s, target).a; break;
            case Kind::Color: {
                Color c = GetColor(s, target);
                s.from[0] = c.r, s.from[1] = c.g, s.from[2] = c.b, s.from[3] = c.a;
                break;
            }
            case Kind::Value: break;  // given at creation
        }
    }

    // k == 0 and k == 1 give the end values bit for bit.
    static float Mix(float a, float b, float k) {
        // Rounding can make the formula miss b: in float, 1e8 + (0.1 - 1e8) gives 0, not 0.1. The
        // exact cases make a finished tween land on its target.
        if (k == 0.0f) return a;
        if (k == 1.0f) return b;
        return a + (b - a) * k;
    }

    static void Apply(Slot& s, Object* target, float k, float* out) {
        // Only the first components entries of out are written. A k outside [0, 1] extrapolates
        // past the end values, which is how back and elastic eases overshoot.
        for (int c = 0; c < s.components; ++c) out[c] = Mix(s.from[c], s.to[c], k);
        switch (s.kind) {
            case Kind::Move: static_cast<Transform*>(target)->SetPosition({out[0], out[1], out[2]}); break;
            case Kind::MoveLocal: static_cast<Transform*>(target)->SetLocalPosition({out[0], out[1], out[2]}); break;
            case Kind::MoveLocalAxis: {
                auto* t = static_cast<Transform*>(target);
                // The other two axes are read afresh on each step, so separate tweens can drive x
                // and y of one transform together.
                Vector3 p = t->localPosition();
                (s.axis == 0 ? p.x : s.axis == 1 ? p.y : p.z) = out[0];
                t->SetLocalPosition(p);
                break;
            }
            case Kind::Scale: static_cast<Transform*>(target)->SetLocalScale({out[0], out[1], out[2]}); break;
            case Kind::Rotate: static_cast<Transform*>(target)->SetLocalRotation(out[0]); break;
            case Kind::MoveAnchored:
                static_cast<ITweenRectTarget*>(s.iface)->SetTweenAnchoredPosition({out[0], out[1]});
                break;
            case Kind::Size: static_cast<ITweenRectTarget*>(s.iface)->SetTweenSize({out[0], out[1]}); break;
            case Kind::Alpha: {
                // Red, green and blue are taken as they are now, so a fade does not undo other
                // colour changes.
                Color c = GetColor(s, target);
                c.a = out[0];
                SetColor(s, target, c);
                break;
            }
            case Kind::Color: SetColor(s, target, {out[0], out[1], out[2], out[3]}); break;
            case Kind::Value: break;
        }
    }

    void Step(uint32_t index, float scaledDt, float unscaledDt) {
        Slot* s = &_slots[index];
        // A callback earlier in the same pass may have cancelled this tween.
        if (s->dead) return;
        Object* target = nullptr;
        // An empty handle means the tween has no target and runs on its own. A set handle that no
        // longer resolves means the target is gone, so the tween ends without onComplete and
        // before anything uses the target.
        if (s->target.index != 0) {
            target = Resolve(*s);
            if (!target) {
                Kill(*s);
                return;
            }
        }
        float dt = s->ignoreTimeScale ? unscaledDt : scaledDt;
        // Time left over from the delay goes into the tween. With 0.1 s still to wait and a step
        // of 0.25 s, delay falls to -0.15 and the first step gets 0.15 s.
        if (s->delay > 0.0f) {
            s->delay -= dt;
            if (s->delay > 0.0f) return;
            dt = -s->delay;
            s->delay = 0.0f;
        }
        if (!s->started) {
            s->started = true;
            if (!s->hasFrom) Capture(*s, target);
        }
        s->elapsed += dt;
        // A duration of 0 is done at once, so the division below is not reached with it.
        const bool legDone = s->elapsed >= s->duration;
        float eased = legDone ? 1.0f : EaseEvaluate(s->ease, s->elapsed / s->duration);
        // On the way back the ease still runs forwards in time and only its result is mirrored:
        // eased 0.25 gives k 0.75. An ease that starts fast also starts fast on the return leg.
        float k = s->forward ? eased : (eased == 1.0f ? 0.0f : 1.0f - eased);
        float out[4];
        Apply(*s, target, k, out);

        // Noted before the callbacks run, to tell afterwards whether the slot still holds this
        // tween.
        const int id = static_cast<int>((s->generation << kSlotBits) | index);
        if (s->onValue) s->onValue(out);
        s = &_slots[index];  // callbacks may grow the pool
        if (s->dead || static_cast<int>((s->generation << kSlotBits) | index) != id) return;
        // A tween of one plain number passes its current value. Other kinds pass k, which falls
        // from 1 to 0 on a return leg.
        if (s->onUpdate) s->onUpdate(s->kind == Kind::Value && s->components == 1 ? out[0] : k);
        s = &_slots[index];
        if (s->dead) return;
        if (!legDone) return;

        // A negative count means forever and is left as it is.
        if (s->legsLeft > 0) --s->legsLeft;
        if (s->legsLeft == 0) {
            // onComplete is moved out because Kill clears it. It runs last because it may start
            // tweens and so move the slots; by then the slot is dead and isTweening is false for
            // this id.
            auto done = std::move(s->onComplete);
            Kill(*s);
            if (done) done();
            return;
        }
        // Carry the overshoot into the next leg, but never more than one leg per frame.
        s->elapsed = std::min(s->elapsed - s->duration, s->duration);
        // For a 1 s leg, 1.25 s elapsed carries 0.25 s over, while 3.5 s is cut to 1 s, so the
        // next leg ends on the next step. A leg of no length restarts from 0 and takes one step.
        if (s->elapsed < 0 || s->duration <= 0) s->elapsed = 0;
        // Without ping-pong the next leg jumps back to the start values.
        if (s->pingPong) s->forward = !s->forward;
    }

    std::vector<Slot> _slots;
    std::vector<uint32_t> _active;
    std::vector<uint32_t> _free;  // ring of free slot indices
    // Position of the slot that has been free longest, the next one handed out.
    uint32_t _freeHead = 0;
    // Kept separately because the head alone cannot tell a full ring from an empty one.
    uint32_t _freeCount = 0;
    bool _updating = false;
    bool _registered = false;
};

Slot* SlotOf(int id) { return TweenSystem::Get().Find(id); }

// A deque keeps the entries in place, so slots may point at them.
std::deque<TweenColorAccess>& ColorAccessors() {
    static std::deque<TweenColorAccess> list;
    return list;
}

// The first registered accessor that matches wins, so registration order matters when several
// accept the same component.
const TweenColorAccess* AccessFor(const Component* c) {
    for (const TweenColorAccess& a : ColorAccessors())
        if (a.matches && a.matches(c)) return &a;
    return nullptr;
}

Transform* TransformOf(GameObject* go, const char* what) {
    if (!go) {
        Log::Warning("Tween::{}: no target object", what);
        return nullptr;
    }
    return go->transform();
}

/// A fresh tween of kind moving target towards to; owner's end ends it.
TweenDescr StartSlot(Handle target, Handle owner, Kind kind, const float* to, int components, float time) {
    int id = TweenSystem::Get().Allocate();
    Slot* s = SlotOf(id);
    // Null when the pool is exhausted, since Allocate then returned id 0.
    if (!s) return TweenDescr{};
    s->kind = kind;
    s->components = static_cast<uint8_t>(components);
    for (int c = 0; c < components; ++c) s->to[c] = to[c];
    s->target = target;
    s->owner = owner;
    // A negative time counts as 0, which finishes on the first step after the delay.
    s->duration = std::max(0.0f, time);
    return TweenDescr{id};
}

TweenDescr StartTransform(GameObject* go, Kind kind, const float* to, int components, float time, const char* what) {
    Transform* t = TransformOf(go, what);
    if (!t) return TweenDescr{};
    // The transform is what moves, but the game object is the owner, so cancel(go) finds the
    // tween.
    return StartSlot(t->handle(), go->handle(), kind, to, components, time);
}

template <class I>
I* FindTarget(GameObject* go, Component*& component) {
    if (!go) return nullptr;
    for (auto& c : go->components()) {
        if (c->IsDestroying()) continue;
        if (auto* i = dynamic_cast<I*>(c.get())) {
            component = c.get();
            return i;
        }
    }
    return nullptr;
}

TweenDescr StartTarget(Component* component, bool usable, Kind kind, const float* to, int components, float time,
                       const char* what) {
    // Checked before a slot is taken, so an unusable target costs a warning and nothing more.
    if (!component || !usable) {
        Log::Warning("Tween::{}: the target has nothing to animate", what);
        return TweenDescr{};
    }
    // A component without a game object becomes the owner of its own tween.
    return StartSlot(component->handle(), component->gameObject() ? component->gameObject()->handle() : component->handle(),
                     kind, to, components, time);
}

template <class I>
TweenDescr StartIface(Component* component, I* iface, Kind kind, const float* to, int components, float time,
                      const char* what) {
    TweenDescr d = StartTarget(component, iface != nullptr, kind, to, components, time, what);
    // Filled in after the slot is set up, which works because tweens are stepped only by Update.
    // After a failed start there is no slot to fill.
    if (Slot* s = SlotOf(d.id)) s->iface = iface;
    return d;
}

template <class I>
TweenDescr StartOnObject(GameObject* go, Kind kind, const float* to, int components, float time, const char* what) {
    Component* c = nullptr;
    I* iface = FindTarget<I>(go, c);
    return StartIface<I>(c, iface, kind, to, components, time, what);
}

template <class I>
TweenDescr StartOnComponent(Component* c, Kind kind, const float* to, int components, float time, const char* what) {
    // The cast gives null both for a null component and for one without I; StartTarget turns
    // either into a warning.
    return StartIface<I>(c, dynamic_cast<I*>(c), kind, to, components, time, what);
}

// Colour targets: the interface first, then the registered accessors, component by component.
TweenDescr StartColor(Component* c, Kind kind, const float* to, int components, float time, const char* what) {
    if (auto* iface = dynamic_cast<ITweenColorTarget*>(c)) return StartIface(c, iface, kind, to, components, time, what);
    const TweenColorAccess* access = c ? AccessFor(c) : nullptr;
    TweenDescr d = StartTarget(c, access != nullptr, kind, to, components, time, what);
    if (Slot* s = SlotOf(d.id)) s->access = access;
    return d;
}

// Stops at the first component that is usable either way, so an accessor on an earlier component
// beats an interface on a later one.
TweenDescr StartColorOnObject(GameObject* go, Kind kind, const float* to, int components, float time, const char* what) {
    if (go)
        for (auto& c : go->components())
            if (!c->IsDestroying() && (dynamic_cast<ITweenColorTarget*>(c.get()) || AccessFor(c.get())))
                return StartColor(c.get(), kind, to, components, time, what);
    // Reached for a null object or one without a colour target; this call only logs the warning
    // and returns a default TweenDescr.
    return StartTarget(nullptr, false, kind, to, components, time, what);
}

TweenDescr StartValue(const float* from, const float* to, int components, float time,
                      std::function<void(const float*)> onValue, GameObject* owner) {
    int id = TweenSystem::Get().Allocate();
    Slot* s = SlotOf(id);
    if (!s) return TweenDescr{};
    s->kind = Kind::Value;
    s->components = static_cast<uint8_t>(components);
    for (int c = 0; c < components; ++c) s->from[c] = from[c], s->to[c] = to[c];
    // Both ends are known here, so Capture is skipped.
    s->hasFrom = true;
    s->onValue = std::move(onValue);
    // Making the owner the target too ends the tween when the owner goes away. Without an owner it
    // runs until it finishes or is cancelled.
    if (owner) s->target = s->owner = owner->handle();
    s->duration = std::max(0.0f, time);
    return TweenDescr{id};
}

}  // namespace

// --- descriptor ---

TweenDescr& TweenDescr::setEase(Ease ease) {
    if (Slot* s = SlotOf(id)) s->ease = ease;
    return *this;
}
TweenDescr& TweenDescr::setEase(std::string_view name) {
    Ease e;
    // An unknown name leaves the tween's ease as it was.
    if (!EaseFromName(name, e)) {
        Log::Warning("Tween: unknown ease \"{}\"", name);
        return *this;
    }
    return setEase(e);
}
TweenDescr& TweenDescr::setDelay(float seconds) {
    if (Slot* s = SlotOf(id); s && !s->started) s->delay = std::max(0.0f, seconds);
    return *this;
}
TweenDescr& TweenDescr::setLoopCount(int n) {
    if (Slot* s = SlotOf(id)) {
        s->pingPong = false;
        // Counts of 0 and 1 both play once; a negative count loops forever.
        s->legsLeft = n < 0 ? -1 : std::max(1, n);
    }
    return *this;
}
TweenDescr& TweenDescr::setLoopPingPong(int n) {
    if (Slot* s = SlotOf(id)) {
        s->pingPong = true;
        // A round trip is two legs, so n = 3 gives 6 legs and the tween ends back at its start
        // values.
        s->legsLeft = n < 0 ? -1 : 2 * std::max(1, n);
    }
    return *this;
}
TweenDescr& TweenDescr::setLoopForever() { return setLoopCount(-1); }
TweenDescr& TweenDescr::setLoopOnce() { return setLoopCount(1); }
// The callback runs once after the last leg, not after each loop, and not when the tween is
// cancelled or loses its target.
TweenDescr& TweenDescr::setOnComplete(std::function<void()> fn) {
    if (Slot* s = SlotOf(id)) s->onComplete = std::move(fn);
    return *this;
}
TweenDescr& TweenDescr::setIgnoreTimeScale(bool ignore) {
    if (Slot* s = SlotOf(id)) s->ignoreTimeScale = ignore;
    return *this;
}
TweenDescr& TweenDescr::setOnUpdate(std::function<void(float)> fn) {
    if (Slot* s = SlotOf(id)) s->onUpdate = std::move(fn);
    return *this;
}
TweenDescr& TweenDescr::setFrom(Vector3 from) {
    if (Slot* s = SlotOf(id)) {
        // A tween with one component, such as rotate, uses only from.x.
        s->from[0] = from.x, s->from[1] = from.y, s->from[2] = from.z;
        s->hasFrom = true;
    }
    return *this;
}

// --- facade ---

void Tween::init(int capacity) { TweenSystem::Get().Reserve(static_cast<uint32_t>(std::max(0, capacity))); }

TweenDescr Tween::move(GameObject* go, Vector3 to, float time) {
    float v[3] = {to.x, to.y, to.z};
    return StartTransform(go, Kind::Move, v, 3, time, "move");
}
TweenDescr Tween::moveLocal(GameObject* go, Vector3 to, float time) {
    float v[3] = {to.x, to.y, to.z};
    return StartTransform(go, Kind::MoveLocal, v, 3, time, "moveLocal");
}
TweenDescr Tween::moveLocalAxis(GameObject* go, int axis, float to, float time) {
    TweenDescr d = StartTransform(go, Kind::MoveLocalAxis, &to, 1, time, "moveLocalAxis");
    // Axes 0, 1 and 2 are x, y and z; other numbers go to the nearest of these.
    if (Slot* s = SlotOf(d.id)) s->axis = static_cast<uint8_t>(std::clamp(axis, 0, 2));
    return d;
}
TweenDescr Tween::moveAnchored(GameObject* go, Vector2 to, float time) {
    float v[2] = {to.x, to.y};
    return StartOnObject<ITweenRectTarget>(go, Kind::MoveAnchored, v, 2, time, "moveAnchored");
}
TweenDescr Tween::moveAnchored(Component* rect, Vector2 to, float time) {
    float v[2] = {to.x, to.y};
    return StartOnComponent<ITweenRectTarget>(rect, Kind::MoveAnchored, v, 2, time, "moveAnchored");
}
TweenDescr Tween::scale(GameObject* go, Vector3 to, float time) {
    float v[3] = {to.x, to.y, to.z};
    return StartTransform(go, Kind::Scale, v, 3, time, "scale");
}
TweenDescr Tween::rotate(GameObject* go, float toDegrees, float time) {
    return StartTransform(go, Kind::Rotate, &toDegrees, 1, time, "rotate");
}
TweenDescr Tween::alpha(GameObject* go, float to, float time) {
    return StartColorOnObject(go, Kind::Alpha, &to, 1, time, "alpha");
}
TweenDescr Tween::alpha(Component* target, float to, float time) {
    return StartColor(target, Kind::Alpha, &to, 1, time, "alpha");
}
TweenDescr Tween::color(GameObject* go, Color to, float time) {
    float v[4] = {to.r, to.g, to.b, to.a};
    return StartColorOnObject(go, Kind::Color, v, 4, time, "color");
}
TweenDescr Tween::color(Component* target, Color to, float time) {
    float v[4] = {to.r, to.g, to.b, to.a};
    return StartColor(target, Kind::Color, v, 4, time, "color");
}

void Tween::registerColorAccess(TweenColorAccess access) {
    // An entry lacking one of its functions is ignored, because GetColor and SetColor call get and
    // set without a check.
    if (access.matches && access.get && access.set) ColorAccessors().push_back(access);
}
TweenDescr Tween::size(GameObject* go, Vector2 to, float time) {
    float v[2] = {to.x, to.y};
    return StartOnObject<ITweenRectTarget>(go, Kind::Size, v, 2, time, "size");
}
TweenDescr Tween::size(Component* rect, Vector2 to, float time) {
    float v[2] = {to.x, to.y};
    return StartOnComponent<ITweenRectTarget>(rect, Kind::Size, v, 2, time, "size");
}

TweenDescr Tween::value(float from, float to, float time, std::function<void(float)> onUpdate, GameObject* owner) {
    std::function<void(const float*)> fn;
    // Adapts the typed callback to the float array that Step passes. An empty onUpdate must leave
    // fn empty too, so that Step skips it; a wrapper around it would throw when called.
    if (onUpdate) fn = [cb = std::move(onUpdate)](const float* v) { cb(v[0]); };
    return StartValue(&from, &to, 1, time, std::move(fn), owner);
}
TweenDescr Tween::value(Vector2 from, Vector2 to, float time, std::function<void(Vector2)> onUpdate, GameObject* owner) {
    float f[2] = {from.x, from.y}, t[2] = {to.x, to.y};
    std::function<void(const float*)> fn;
    if (onUpdate) fn = [cb = std::move(onUpdate)](const float* v) { cb({v[0], v[1]}); };
    return StartValue(f, t, 2, time, std::move(fn), owner);
}
TweenDescr Tween::value(Vector3 from, Vector3 to, float time, std::function<void(Vector3)> onUpdate, GameObject* owner) {
    float f[3] = {from.x, from.y, from.z}, t[3] = {to.x, to.y, to.z};
    std::function<void(const float*)> fn;
    if (onUpdate) fn = [cb = std::move(onUpdate)](const float* v) { cb({v[0], v[1], v[2]}); };
    return StartValue(f, t, 3, time, std::move(fn), owner);
}
TweenDescr Tween::value(Color from, Color to, float time, std::function<void(Color)> onUpdate, GameObject* owner) {
    float f[4] = {from.r, from.g, from.b, from.a}, t[4] = {to.r, to.g, to.b, to.a};
    std::function<void(const float*)> fn;
    if (onUpdate) fn = [cb = std::move(onUpdate)](const float* v) { cb({v[0], v[1], v[2], v[3]}); };
    return StartValue(f, t, 4, time, std::move(fn), owner);
}

// Returns false when the tween has already ended. onComplete does not run.
bool Tween::cancel(int id) {
    Slot* s = SlotOf(id);
    if (!s) return false;
    TweenSystem::Get().Kill(*s);
    return true;
}
// Returns how many tweens were ended, 0 for a null object.
int Tween::cancel(GameObject* go) { return go ? TweenSystem::Get().CancelOwner(go) : 0; }
void Tween::cancelAll() { TweenSystem::Get().CancelAll(); }
bool Tween::isTweening(int id) { return SlotOf(id) != nullptr; }
bool Tween::isTweening(GameObject* go) { return go && TweenSystem::Get().HasOwner(go); }
int Tween::count() { return TweenSystem::Get().Count(); }
// Runs the same step as OnPhase, so calling it in a frame that is also stepped there advances the
// tweens twice.
void Tween::update(float scaledDt, float unscaledDt) { TweenSystem::Get().Update(scaledDt, unscaledDt); }

// The first function ends all tweens, the second leaves a one-second tween running, and the third
// is true only when none is live.
ENGINE_RESET_ENTRY(Tween, {"Tween", [] { Tween::cancelAll(); },
                           [] { Tween::value(0.0f, 1.0f, 1.0f, [](float) {}); },
                           [] { return Tween::count() == 0; }});

}  // namespace engine
