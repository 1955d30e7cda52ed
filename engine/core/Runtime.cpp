/*
 * Drives the game one frame at a time: advances the clock, runs fixed steps, updates, routines and
 * delayed calls, then destroys queued objects and swaps scenes, with subsystem phases in between.
 * Components enter three callback lists through SetLive and are called once RunStarts has started
 * them. Callbacks may add, disable or destroy things mid-loop, so lists are copied, swapped or
 * nulled in place and compacted later, and queues hold handles that are resolved again before use.
 * SceneManager's load requests wait for the frame's end.
 */
#include "engine/core/Runtime.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Time.h"

namespace engine {

Runtime& Runtime::Get() {
    // Never destroyed: objects may outlive static teardown order otherwise.
    static Runtime* runtime = new Runtime();
    return *runtime;
}

Runtime::Runtime()
    : _active(std::make_unique<Scene>("Untitled", -1)),
      _persistent(std::make_unique<Scene>("DontDestroyOnLoad", -1)),
      _templates(std::make_unique<Scene>("Templates", -1, false)) {}

// The pointer is not owned. Adding it twice changes nothing, and subsystems of equal priority keep
// the order they were added in.
void Runtime::AddSubsystem(Subsystem* s) {
    if (std::find(_subsystems.begin(), _subsystems.end(), s) != _subsystems.end()) return;
    _subsystems.push_back(s);
    std::stable_sort(_subsystems.begin(), _subsystems.end(),
                     [](Subsystem* a, Subsystem* b) { return a->priority() < b->priority(); });
}

void Runtime::RemoveSubsystem(Subsystem* s) {
    _subsystems.erase(std::remove(_subsystems.begin(), _subsystems.end(), s), _subsystems.end());
}

void Runtime::RunPhase(Phase p) {
    // Iterates a copy, so a subsystem added or removed inside OnPhase affects the next phase, not
    // this one.
    auto subs = _subsystems;
    for (Subsystem* s : subs) s->OnPhase(p);
}

// Bit k of _callbacks matches _lists[k]: 0 for Update, 1 for FixedUpdate, 2 for LateUpdate.
// _listIndex[k] holds the component's slot there, or -1, so repeating a call with the same state
// adds or removes nothing twice.
void Runtime::SetLive(Component* c, bool live) {
    for (int k = 0; k < 3; ++k) {
        if (!(c->_callbacks & (1 << k))) continue;
        if (live) {
            if (c->_listIndex[k] >= 0) continue;
            c->_listIndex[k] = static_cast<int>(_lists[k].size());
            _lists[k].push_back(c);
        } else if (c->_listIndex[k] >= 0) {
            // Leaves a hole instead of erasing, because RunList may be walking this list and the
            // other components' slots must stay valid.
            _lists[k][static_cast<size_t>(c->_listIndex[k])] = nullptr;
            c->_listIndex[k] = -1;
            _dirty[k] = true;
        }
    }
    if (live && !c->_started && !c->_inStartQueue) {
        c->_inStartQueue = true;
        _startQueue.push_back(c->handle());
    }
}

void Runtime::Compact(int k) {
    if (!_dirty[k]) return;
    auto& list = _lists[k];
    // Closes the holes in order and rewrites the stored slots: [A, null, B] becomes [A, B], and
    // B's index goes from 2 to 1.
    size_t w = 0;
    for (size_t r = 0; r < list.size(); ++r) {
        if (!list[r]) continue;
        list[w] = list[r];
        list[w]->_listIndex[k] = static_cast<int>(w);
        ++w;
    }
    list.resize(w);
    _dirty[k] = false;
}

void Runtime::RunStarts() {
    // Starts may enable more components; run until the queue settles.
    while (!_startQueue.empty()) {
        std::vector<Handle> queue;
        queue.swap(_startQueue);
        for (Handle h : queue) {
            auto* c = static_cast<Component*>(ObjectTable::Resolve(h));
            if (!c) continue;
            // Cleared before the checks, so a component skipped here can be queued again by
            // SetLive.
            c->_inStartQueue = false;
            if (c->_started || !c->_live) continue;  // a disabled component waits for its next enable
            c->_started = true;
            c->Start();
        }
    }
}

void Runtime::RunList(int k) {
    auto& list = _lists[k];
    // The length is fixed up front and slots are read by index, as a callback may append and make
    // the vector reallocate. Components added during the pass wait for the next one.
    for (size_t i = 0, n = list.size(); i < n; ++i) {
        Component* c = list[i];
        if (!c || !c->_started) continue;
        switch (k) {
            case 0: c->Update(); break;
            case 1: c->FixedUpdate(); break;
            default: c->LateUpdate(); break;
        }
    }
    Compact(k);
}

void Runtime::Frame(float unscaledDt) {
    ++Time::frameCount;
    ++_framesRun;
    Time::unscaledDeltaTime = unscaledDt;
    Time::unscaledTime += unscaledDt;
    // The cap applies before the scale: a 0.5 s frame with a 0.1 cap and a scale of 2 advances
    // game time by 0.2, while unscaledTime gets the full 0.5.
    float scaled = std::min(unscaledDt, Time::maximumDeltaTime) * Time::timeScale;
    Time::deltaTime = scaled;
    Time::time += scaled;

    RunPhase(Phase::Input);
    RunStarts();

    // Leftover time carries over: with a 0.02 step, a scaled frame of 0.05 runs two steps and
    // keeps 0.01 for the next frame.
    _fixedAccumulator += scaled;
    // Inside the loop deltaTime reads as the fixed step, so the frame's own value is kept to put
    // back after each one.
    const float frameDelta = Time::deltaTime;
    // A small tolerance keeps float rounding from dropping a step at exact multiples.
    while (Time::fixedDeltaTime > 0 && _fixedAccumulator >= Time::fixedDeltaTime - 1e-7) {
        _fixedAccumulator -= Time::fixedDeltaTime;
        Time::fixedTime += Time::fixedDeltaTime;
        Time::inFixedTimeStep = true;
        Time::deltaTime = Time::fixedDeltaTime;
        RunList(1);
        RunPhase(Phase::FixedStep);
        Time::inFixedTimeStep = false;
        Time::deltaTime = frameDelta;
        RunStarts();
    }
    // The tolerance can let a step take slightly more than was there, leaving a tiny negative
    // rest.
    if (_fixedAccumulator < 0) _fixedAccumulator = 0;

    RunStarts();
    RunList(0);
    RunRoutines();
    RunInvokes();
    RunDelayedDestroys();
    RunList(2);
    RunPhase(Phase::PostLateUpdate);
    RunPhase(Phase::Render);
    ProcessDestroys();
    ProcessSceneLoad();
    RunPhase(Phase::EndOfFrame);
}

void Runtime::StepFrames(int n, float dt) {
    for (int i = 0; i < n; ++i) Frame(dt);
}

// --- routines ---

uint64_t Runtime::StartRoutine(Behaviour* owner, Routine routine) {
    // Takes the coroutine frame over from the Routine, whose destructor would otherwise destroy
    // it; from here it is destroyed through root.
    Routine::Handle h = routine.release();
    if (!h) return 0;
    auto rec = std::make_unique<RoutineRecord>();
    rec->id = _nextRoutineId++;
    rec->owner = owner;
    rec->root = h;
    rec->leaf = h;
    // Must be set before the first Resume: a nested routine copies this pointer when awaited and
    // updates the record's leaf.
    h.promise().record = rec.get();
    RoutineRecord* r = rec.get();
    _routines.push_back(std::move(rec));
    owner->scheduled().routines.push_back(r);
    r->Resume();
    return r->done ? 0 : r->id;  // a routine that already finished has nothing to stop
}

void Runtime::StopRoutine(Behaviour* owner, uint64_t id) {
    if (!owner->_scheduled) return;
    // Only flags the routine, so one can stop itself while running; RunRoutines frees it later.
    for (RoutineRecord* r : owner->_scheduled->routines)
        if (r->id == id) r->stopped = true;
}

void Runtime::StopRoutines(Behaviour* owner) {
    if (!owner->_scheduled) return;
    for (RoutineRecord* r : owner->_scheduled->routines) {
        r->stopped = true;
        // Detached so that the later sweep does not touch an owner that may be gone by then.
        r->owner = nullptr;
    }
    owner->_scheduled->routines.clear();
}

void Runtime::RunRoutines() {
    // Routines started during this pass have already run to their first wait and are left for the
    // next frame. Records are held by pointer, so r stays valid if _routines grows.
    const size_t n = _routines.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineRecord* r = _routines[i].get();
        if (r->stopped || r->done || r->running) continue;
        bool ready = false;
        switch (r->wait) {
            case WaitKind::None: ready = true; break;
            case WaitKind::Frames: ready = Time::frameCount >= r->frame; break;
            case WaitKind::ScaledTime: ready = Time::time >= r->until; break;
            case WaitKind::RealTime: ready = Time::unscaledTime >= r->until; break;
            case WaitKind::Until: ready = Time::frameCount >= r->frame && r->predicate && r->predicate(); break;
        }
        if (ready) r->Resume();
    }
    // Drop finished and stopped routines; their frames (and nested ones) go with the root.
    size_t w = 0;
    for (size_t i = 0; i < _routines.size(); ++i) {
        auto& rec = _routines[i];
        // A coroutine may only be destroyed while suspended, so a running one is kept for a later
        // sweep.
        if ((rec->done || rec->stopped) && !rec->running) {
            if (rec->owner) {
                auto& mine = rec->owner->scheduled().routines;
                mine.erase(std::remove(mine.begin(), mine.end(), rec.get()), mine.end());
            }
            rec->root.destroy();
            continue;
        }
        if (w != i) _routines[w] = std::move(rec);
        ++w;
    }
    _routines.resize(w);
}

// --- delayed calls ---

void Runtime::AddInvoker(Behaviour* b) {
    if (b->_inInvokerList) return;
    b->_inInvokerList = true;
    _invokers.push_back(b->handle());
}

void Runtime::RunInvokes() {
    // Behaviours that join during the pass wait for the next frame, but calls appended to the one
    // being visited are seen at once.
    const size_t n = _invokers.size();
    for (size_t i = 0; i < n; ++i) {
        auto* b = static_cast<Behaviour*>(ObjectTable::Resolve(_invokers[i]));
        if (!b) continue;
        auto& invokes = b->scheduled().invokes;
        for (size_t j = 0; j < invokes.size(); ++j) {
            auto& inv = invokes[j];
            if (inv.cancelled || Time::time < inv.due) continue;
            std::function<void()> fn = inv.fn;  // the list may grow while it runs
            // A negative period means a single call. Others advance from the due time, so they
            // don't drift: due at 2 with period 1 and run at 2.03, the next is due at 3. This
            // comes before fn(), which may invalidate inv.
            if (inv.period < 0)
                inv.cancelled = true;
            else
                inv.due += inv.period;
            fn();
        }
    }
    size_t w = 0;
    for (size_t i = 0; i < _invokers.size(); ++i) {
        auto* b = static_cast<Behaviour*>(ObjectTable::Resolve(_invokers[i]));
        if (!b) continue;
        auto& v = b->scheduled().invokes;
        v.erase(std::remove_if(v.begin(), v.end(), [](auto& x) { return x.cancelled; }), v.end());
        if (v.empty()) {
            b->_inInvokerList = false;
            continue;
        }
        _invokers[w++] = _invokers[i];
    }
    _invokers.resize(w);
}

// --- destruction ---

void Runtime::QueueDestroy(Object* object) { _destroyQueue.push_back(object->handle()); }

void Runtime::DestroyLater(Object* object, float delay) {
    _delayedDestroys.push_back({object->handle(), Time::time + delay});
}

void Runtime::RunDelayedDestroys() {
    if (_delayedDestroys.empty()) return;
    std::vector<Delayed> keep;
    std::vector<Handle> due;
    for (auto& d : _delayedDestroys) (Time::time >= d.due ? due.push_back(d.object) : keep.push_back(d));
    // Stored back before anything is destroyed, so delays added meanwhile go to the live list.
    _delayedDestroys.swap(keep);
    for (Handle h : due)
        if (Object* o = ObjectTable::Resolve(h)) Object::Destroy(o);
}

void Runtime::ProcessDestroys() {
    // OnDestroy may destroy more; keep going until nothing is left.
    for (int guard = 0; guard < 64 && !_destroyQueue.empty(); ++guard) {
        std::vector<Handle> queue;
        queue.swap(_destroyQueue);
        for (Handle h : queue)
            if (Object* o = ObjectTable::Resolve(h)) o->DestroyNow();
    }
}

// --- scenes ---

void Runtime::MoveToScene(GameObject* root, Scene* scene) {
    if (!root || !scene || root->_scene == scene) return;
    if (root->transform()->parent()) {
        Log::Error("Only root objects can move to another scene ('{}').", root->name);
        return;
    }
    if (root->_scene) root->_scene->RemoveRoot(root);
    root->MoveToScene(scene);
    scene->AddRoot(root);
    root->RefreshActiveInHierarchy();
}

std::vector<GameObject*> Runtime::AllGameObjects(bool includeInactive) const {
    std::vector<GameObject*> out;
    // Objects in the templates scene are left out, even when inactive ones are wanted.
    for (Scene* s : {_active.get(), _persistent.get()}) {
        for (auto& go : s->_objects)
            if (includeInactive || go->activeInHierarchy()) out.push_back(go.get());
    }
    return out;
}

void Runtime::RequestSceneLoad(std::string name, std::string path, int buildIndex) {
    // There is one slot: a later request in the same frame replaces the earlier one.
    _pendingLoad = PendingLoad{std::move(name), std::move(path), buildIndex};
}

// Replaces the active scene and leaves the persistent one alone. With no loader the new scene
// stays empty and the load counts as a success. Subsystems and then the sceneLoaded callbacks are
// told even if the loader failed.
bool Runtime::LoadSceneNow(const std::string& name, const std::string& path, int buildIndex) {
    _active->Clear();
    _active = std::make_unique<Scene>(name, buildIndex);
    bool ok = true;
    if (_loader) ok = _loader(*_active, path);
    for (Subsystem* s : _subsystems) s->OnSceneLoaded(*_active);
    for (auto& cb : SceneManager::sceneLoaded) cb(*_active);
    return ok;
}

void Runtime::ProcessSceneLoad() {
    if (!_pendingLoad) return;
    PendingLoad p = std::move(*_pendingLoad);
    // Emptied before loading, so a load requested by a callback survives and runs at the end of
    // the next frame.
    _pendingLoad.reset();
    if (!LoadSceneNow(p.name, p.path, p.buildIndex)) Log::Error("Scene '{}' failed to load from '{}'.", p.name, p.path);
    ProcessDestroys();
}

void Runtime::Reset() {
    ClearScenes();
    // After the scenes went: their objects' OnDisable and OnDestroy may still touch globals.
    ResetRegistry::ResetAll();
}

void Runtime::ClearScenes() {
    _pendingLoad.reset();
    // Scenes are cleared while _lists is still filled: SetLive writes through a component's stored
    // slot, which would be out of bounds in an emptied list.
    _active->Clear();
    _persistent->Clear();
    _templates->Clear();
    _active = std::make_unique<Scene>("Untitled", -1);
    for (auto& rec : _routines) rec->root.destroy();
    _routines.clear();
    for (auto& l : _lists) l.clear();
    _startQueue.clear();
    _invokers.clear();
    _delayedDestroys.clear();
    _destroyQueue.clear();
    _fixedAccumulator = 0;
    _framesRun = 0;
    // A loader is set by whoever runs the scenes next (the main loop, a test); one left
    // behind may hold a test's fixture.
    _loader = nullptr;
}

// --- SceneManager ---

ENGINE_RESET(SceneManager, sceneLoaded);

namespace {
// Built on first use, so the reset registered below gets a constructed list during static
// initialisation.
std::vector<SceneManager::Entry>& BuildList() {
    static std::vector<SceneManager::Entry> list;
    return list;
}
}  // namespace

// Filled again by the next settings load.
[[maybe_unused]] const bool engine_reset_build_list = ResetRegistry::Add(ResetOf("SceneManager build list", BuildList()));

void SceneManager::SetBuildList(std::vector<Entry> list) { BuildList() = std::move(list); }
const std::vector<SceneManager::Entry>& SceneManager::buildList() { return BuildList(); }
int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(BuildList().size()); }

void SceneManager::LoadScene(const std::string& name) {
    auto& list = BuildList();
    for (size_t i = 0; i < list.size(); ++i) {
        // The first match wins, and its position becomes the build index.
        if (list[i].name == name) {
            Runtime::Get().RequestSceneLoad(name, list[i].path, static_cast<int>(i));
            return;
        }
    }
    Log::Error("Scene '{}' couldn't be loaded because it is not in the scene list.", name);
}

void SceneManager::LoadScene(int buildIndex) {
    auto& list = BuildList();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
        Log::Error("Cannot load scene: invalid build index {}.", buildIndex);
        return;
    }
    auto& e = list[static_cast<size_t>(buildIndex)];
    Runtime::Get().RequestSceneLoad(e.name, e.path, buildIndex);
}

}  // namespace engine
