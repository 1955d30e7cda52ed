#include "combat/ObjectPooler.h"

#include "engine/core/Log.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(ObjectPoolItem, void) {
    t.Field("tag", &ObjectPoolItem::tag)
        .Field("objectToPool", &ObjectPoolItem::objectToPool)
        .Field("amountToPool", &ObjectPoolItem::amountToPool)
        .Field("shouldExpand", &ObjectPoolItem::shouldExpand);
}

ENGINE_TYPE(ObjectPooler, engine::Behaviour) { t.Field("itemsToPool", &ObjectPooler::itemsToPool); }

void ObjectPooler::Awake() {
    SharedInstance = this;
    itemDictionary.clear();
    pooledObjectsDictionary.clear();
    positions.clear();
    pooledObjects = nullptr;
    _lastList = nullptr;
    _lastCursor = nullptr;
    // Copies may register pools of their own while they wake (appending to itemsToPool),
    // so only the designer's items are walked here, each by value.
    const size_t designed = itemsToPool.size();
    for (size_t i = 0; i < designed; ++i) {
        const ObjectPoolItem item = itemsToPool[i];
        if (itemDictionary.count(item.tag)) {
            // A scene set-up mistake: building it again would orphan the first list.
            engine::Log::Error("ObjectPooler: the pool '{}' is listed twice on {}", item.tag, gameObject()->name);
            continue;
        }
        // Entered before building, as in AddObject, so a waking copy cannot register it again.
        itemDictionary.emplace(item.tag, item);
        ObjectPoolItemToPooledObject(static_cast<int>(i));
    }
}

void ObjectPooler::AddObject(const std::string& tag, engine::GameObject* objectToPool, int32_t amount, bool expand) {
    if (itemDictionary.count(tag)) return;
    const ObjectPoolItem item(tag, objectToPool, amount, expand);
    itemsToPool.push_back(item);
    // Entered first, so a copy that registers the same tag while it wakes is ignored.
    itemDictionary.emplace(tag, item);
    ObjectPoolItemToPooledObject(static_cast<int>(itemsToPool.size() - 1));
}

engine::GameObject* ObjectPooler::MakeCopy(engine::GameObject* objectToPool) {
    engine::GameObject* copy = engine::Instantiate(objectToPool);
    if (!copy) return nullptr;
    copy->SetActive(false);
    copy->transform()->SetParent(transform());
    return copy;
}

void ObjectPooler::ObjectPoolItemToPooledObject(int index) {
    // By value: the copies' own registrations may grow itemsToPool meanwhile.
    const ObjectPoolItem item = itemsToPool[static_cast<size_t>(index)];
    engine::GameObject* tpl = item.objectToPool.get();
    if (!tpl) engine::Log::Error("ObjectPooler: the pool '{}' has no object to pool", item.tag);
    ObjectList list;
    if (tpl) {
        list.reserve(static_cast<size_t>(std::max(item.amountToPool, 0)));
        for (int32_t i = 0; i < item.amountToPool; ++i)
            if (engine::GameObject* copy = MakeCopy(tpl)) list.emplace_back(copy);
    }
    pooledObjects = &(pooledObjectsDictionary[item.tag] = std::move(list));
    positions[item.tag] = 0;
}

engine::GameObject* ObjectPooler::GetPooledObject(const std::string& tag) {
    // Callers ask for the same few tags over and over: remember where the last one lives
    // (map nodes never move, and entries are only dropped together in Awake).
    if (!_lastList || tag != _lastTag) {
        auto listIt = pooledObjectsDictionary.find(tag);
        if (listIt == pooledObjectsDictionary.end()) {
            engine::Log::Error("ObjectPooler: no pool is registered under the tag '{}'", tag);
            return nullptr;
        }
        _lastTag = tag;
        _lastList = &listIt->second;
        _lastCursor = &positions[tag];
    }
    ObjectList& list = *_lastList;
    int32_t& cursor = *_lastCursor;
    const int64_t n = static_cast<int64_t>(list.size());
    // The copy at the cursor (handed out last) is never a candidate: the caller may
    // not have activated it yet.
    for (int64_t i = cursor + 1; i <= cursor + n - 1; ++i) {
        const int64_t k = i % n;
        engine::GameObject* go = list[static_cast<size_t>(k)].get();
        if (go && !go->activeInHierarchy()) {
            cursor = static_cast<int32_t>(k);
            return go;
        }
    }
    auto itemIt = itemDictionary.find(tag);
    if (itemIt == itemDictionary.end() || !itemIt->second.shouldExpand) return nullptr;
    engine::GameObject* copy = MakeCopy(itemIt->second.objectToPool.get());
    if (!copy) return nullptr;
    list.emplace_back(copy);
    return copy;
}

ObjectPooler::ObjectList& ObjectPooler::GetAllPooledObjects(const std::string& tag) {
    auto it = pooledObjectsDictionary.find(tag);
    if (it != pooledObjectsDictionary.end()) return it->second;
    engine::Log::Error("ObjectPooler: no pool is registered under the tag '{}'", tag);
    _missing.clear();
    return _missing;
}

}  // namespace kelvane
