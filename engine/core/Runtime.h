#pragma once
// The runtime runs frames over the loaded scenes in the documented order:
//   input → fixed steps (FixedUpdate, then physics and contacts) → Start → Update →
//   routines and delayed calls → LateUpdate → tweens → rendering → end of frame
//   (destroys, scene loads).
// Modules that are not part of the core (physics, input, tweens, rendering, audio)
// plug in as Subsystems that are called at their phase.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace engine {

enum class Phase {
    Input,          // start of frame, before any gameplay callback
    FixedStep,      // after each FixedUpdate pass (physics step and contact dispatch)
    PostLateUpdate, // after LateUpdate (tweens)
    Render,
    EndOfFrame,     // after destroys and scene loads
};

class Subsystem {
public:
    virtual ~Subsystem() = default;
    /// Called at each phase, in ascending priority order among subsystems.
    virtual void OnPhase(Phase phase) = 0;
    virtual int priority() const { return 0; }
    /// Called once after a scene finished loading.
    virtual void OnSceneLoaded(Scene&) {}
};

class Runtime {
public:
    static Runtime& Get();

    /// Runs one whole frame that took dt real seconds.
    void Frame(float unscaledDt);
    /// Runs n frames of dt seconds each (tests, headless runs).
    void StepFrames(int n, float dt = 1.0f / 60.0f);

    Scene* activeScene() const { return _active.get(); }
    Scene* persistentScene() const { return _persistent.get(); }
    Scene* templateScene() const { return _templates.get(); }

    void AddSubsystem(Subsystem* s);
    void RemoveSubsystem(Subsystem* s);

    /// Destroys everything (templates included), then runs every registered reset of a
    /// global (time, class-level values, caches: see ResetRegistry); for tests and shutdown.
    void Reset();
    /// Destroys everything (templates included) and leaves the globals as they are, so
    /// what the objects left behind (preferences, the save) can still be written.
    void ClearScenes();

    // --- scene loading (used by SceneManager) ---
    using SceneLoader = std::function<bool(Scene& scene, const std::string& path)>;
    void SetSceneLoader(SceneLoader loader) { _loader = std::move(loader); }
    void RequestSceneLoad(std::string name, std::string path, int buildIndex);
    /// Replaces the active scene right now (start-up and tests).
    bool LoadSceneNow(const std::string& name, const std::string& path, int buildIndex);
    bool sceneLoadPending() const { return _pendingLoad.has_value(); }

    // --- used by objects and components ---
    void QueueDestroy(Object* object);
    void DestroyLater(Object* object, float delay);
    void SetLive(Component* c, bool live);
    uint64_t StartRoutine(Behaviour* owner, Routine routine);
    void StopRoutine(Behaviour* owner, uint64_t id);
    void StopRoutines(Behaviour* owner);
    void AddInvoker(Behaviour* b);
    /// Runs pending Start calls (also called by the runtime before fixed steps and Update).
    void RunStarts();
    /// Moves a root object (and children) into a scene; lifecycle runs if it now can.
    void MoveToScene(GameObject* root, Scene* scene);

    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Scene* s : {_active.get(), _persistent.get()}) {
            if (!s) continue;
            for (auto& go : s->_objects) {
                if (!includeInactive && !go->activeInHierarchy()) continue;
                for (auto& c : go->components())
                    if (auto* t = ComponentAs<T>(c.get()); t && !c->IsDestroying()) out.push_back(t);
            }
        }
        return out;
    }
    std::vector<GameObject*> AllGameObjects(bool includeInactive = false) const;

    /// Frames run since the last Reset.
    long long framesRun() const { return _framesRun; }

private:
    Runtime();
    void RunPhase(Phase p);
    void RunList(int list);
    void Compact(int list);
    void RunRoutines();
    void RunInvokes();
    void RunDelayedDestroys();
    void ProcessDestroys();
    void ProcessSceneLoad();

    std::unique_ptr<Scene> _active;
    std::unique_ptr<Scene> _persistent;
    std::unique_ptr<Scene> _templates;
    std::vector<Subsystem*> _subsystems;

    std::vector<Component*> _lists[3];
    bool _dirty[3] = {false, false, false};
    std::vector<Handle> _startQueue;

    std::vector<std::unique_ptr<RoutineRecord>> _routines;
    uint64_t _nextRoutineId = 1;
    std::vector<Handle> _invokers;
    struct Delayed {
        Handle object;
        double due;
    };
    std::vector<Delayed> _delayedDestroys;
    std::vector<Handle> _destroyQueue;

    SceneLoader _loader;
    struct PendingLoad {
        std::string name, path;
        int buildIndex;
    };
    std::optional<PendingLoad> _pendingLoad;
    double _fixedAccumulator = 0;
    long long _framesRun = 0;
};

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Runtime::Get().FindObjectsOfType<T>(includeInactive);
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    auto all = Runtime::Get().FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

/// Scene loading by name or build index; the list comes from the project settings.
class SceneManager {
public:
    struct Entry {
        std::string name;
        std::string path;  // relative to the content folder
    };
    static void SetBuildList(std::vector<Entry> list);
    static const std::vector<Entry>& buildList();
    static int sceneCountInBuildSettings();
    /// Loads at the end of the frame; an unknown name is logged and ignored.
    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    static Scene* GetActiveScene() { return Runtime::Get().activeScene(); }
    static void MoveGameObjectToScene(GameObject* root, Scene* scene) { Runtime::Get().MoveToScene(root, scene); }
    /// Raised after a scene finished loading (name of the scene).
    static inline std::vector<std::function<void(Scene&)>> sceneLoaded;
};

}  // namespace engine
