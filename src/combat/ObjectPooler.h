#pragma once
// The run's shared pool of pre-built, deactivated copies, one list per tag. A copy is
// free exactly when it is not active in the hierarchy; handing one out does not
// activate it, and it comes back by being deactivated. Nothing is removed from a pool.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "combat/ObjectPoolItem.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace kelvane {

class ObjectPooler : public engine::Behaviour {
public:
    using ObjectList = std::vector<engine::Ref<engine::GameObject>>;

    /// The pool in use; set when the component is created.
    static inline engine::Ref<ObjectPooler> SharedInstance;

    /// Items set by the designer; items registered at run time are appended.
    std::vector<ObjectPoolItem> itemsToPool;
    std::unordered_map<std::string, ObjectPoolItem> itemDictionary;
    /// Tag to the copies of that pool, in creation order.
    std::unordered_map<std::string, ObjectList> pooledObjectsDictionary;
    /// The list most recently built for a pool (points into pooledObjectsDictionary).
    ObjectList* pooledObjects = nullptr;
    /// Tag to the index of the copy handed out last.
    std::unordered_map<std::string, int32_t> positions;

    void Awake() override;

    /// Registers a pool under tag; a tag that already exists keeps its first registration.
    void AddObject(const std::string& tag, engine::GameObject* objectToPool, int32_t amount, bool expand);
    /// A free copy (still inactive), a new one when the pool may grow, or null.
    engine::GameObject* GetPooledObject(const std::string& tag);
    /// The pool's own list of copies, active or not, in creation order.
    ObjectList& GetAllPooledObjects(const std::string& tag);
    /// Builds the copies of itemsToPool[index].
    void ObjectPoolItemToPooledObject(int index);

private:
    engine::GameObject* MakeCopy(engine::GameObject* objectToPool);
    ObjectList _missing;
    std::string _lastTag;
    ObjectList* _lastList = nullptr;
    int32_t* _lastCursor = nullptr;
};

}  // namespace kelvane
