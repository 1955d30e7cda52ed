#pragma once
// The run's shared pool of pre-built, deactivated copies, one list per tag. A copy is
// free exactly when it is not active in the hierarchy; handing one out does not
// activate it, and it comes back by being deactivated. Nothing is removed from a pool.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "combat/pools/ObjectPoolItem.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace kelvane {

class ObjectPooler : public engine::Behaviour, private engine::ActivityWatcher {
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
    /// Copies of the tag's pool that are active in the hierarchy.
    int CountActive(const std::string& tag);

    void OnDestroy() override;
    ~ObjectPooler() override { ForgetAll(); }

private:
    // Which copies of each list are free, kept from the copies' own activity reports, so
    // that handing out or counting does not read every copy of a mostly busy pool.
    struct FreeCopies {
        ObjectList* list = nullptr;
        std::vector<uint64_t> bits;  // set: inactive (or destroyed and not yet seen)
        size_t tracked = 0;          // copies list[0..tracked) report here
        int64_t free = 0;            // bits set
        int64_t gone = 0;            // destroyed copies found and unset
    };
    void OnActivityChanged(uint64_t cookie, bool activeInHierarchy) override;
    FreeCopies* FreeOf(ObjectList& list);
    /// Starts tracking the copies appended to the list since the last call.
    void Track(ObjectList& list);
    void Forget(ObjectList& list);
    /// Catches the tracking up with a list changed from outside.
    void Resync(FreeCopies& f);
    void ForgetAll();
    /// The first free copy with an index in [from, to), or -1.
    int64_t NextFree(FreeCopies& f, int64_t from, int64_t to);
    static void SetBit(FreeCopies& f, size_t k, bool set);

    engine::GameObject* MakeCopy(engine::GameObject* objectToPool);
    /// A new copy at the end of the list when the pool may grow, else null.
    engine::GameObject* Expand(const std::string& tag, ObjectList& list);
    ObjectList _missing;
    std::string _lastTag;
    ObjectList* _lastList = nullptr;
    int32_t* _lastCursor = nullptr;
    FreeCopies* _lastFree = nullptr;
    std::vector<FreeCopies> _free;  // the index is the cookie's upper half
    std::unordered_map<const ObjectList*, uint32_t> _freeIndex;
};

}  // namespace kelvane
