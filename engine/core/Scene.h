#pragma once
// A loaded scene: the objects it owns. The runtime keeps the active scene, the scene
// of objects kept across loads, and a scene of templates that never runs.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex, bool runsLifecycle = true)
        : _name(std::move(name)), _buildIndex(buildIndex), _runsLifecycle(runsLifecycle) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    int buildIndex() const { return _buildIndex; }
    /// Templates live in a scene that never wakes or updates its objects.
    bool runsLifecycle() const { return _runsLifecycle; }

    const std::vector<GameObject*>& rootObjects() const { return _roots; }
    /// All objects, roots and children, in creation order.
    std::vector<GameObject*> allObjects() const;
    size_t objectCount() const { return _objects.size(); }

    /// Destroys every object at once (scene unload).
    void Clear();

private:
    friend class GameObject;
    friend class Runtime;
    void Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject* object);
    void AddRoot(GameObject* object);
    void RemoveRoot(GameObject* object);

    std::string _name;
    int _buildIndex;
    bool _runsLifecycle;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<GameObject*> _roots;
};

}  // namespace engine
