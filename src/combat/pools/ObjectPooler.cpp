#include "combat/pools/ObjectPooler.h"

#include <bit>

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(ObjectPoolItem, void) {
    t.Field("tag", &ObjectPoolItem::tag)
        .Field("objectToPool", &ObjectPoolItem::objectToPool)
        .Field("amountToPool", &ObjectPoolItem::amountToPool, engine::FieldRange::Between(0, 4096))
        .Field("shouldExpand", &ObjectPoolItem::shouldExpand);
}

ENGINE_TYPE(ObjectPooler, engine::Behaviour) { t.Field("itemsToPool", &ObjectPooler::itemsToPool); }

void ObjectPooler::Awake() {
    SharedInstance = this;
    ForgetAll();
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
    ObjectList& slot = pooledObjectsDictionary[item.tag];
    Forget(slot);  // a list built again in place starts its tracking afresh
    pooledObjects = &(slot = std::move(list));
    positions[item.tag] = 0;
    Track(slot);
}

void ObjectPooler::OnDestroy() { ForgetAll(); }

ObjectPooler::FreeCopies* ObjectPooler::FreeOf(ObjectList& list) {
    auto it = _freeIndex.find(&list);
    if (it != _freeIndex.end()) return &_free[it->second];
    _freeIndex.emplace(&list, static_cast<uint32_t>(_free.size()));
    _free.push_back({});
    _free.back().list = &list;
    _lastFree = nullptr;  // the vector may have moved
    return &_free.back();
}

void ObjectPooler::SetBit(FreeCopies& f, size_t k, bool set) {
    uint64_t& word = f.bits[k >> 6];
    const uint64_t bit = uint64_t{1} << (k & 63);
    if (((word & bit) != 0) == set) return;
    word ^= bit;
    f.free += set ? 1 : -1;
}

void ObjectPooler::Track(ObjectList& list) {
    FreeCopies* f = FreeOf(list);
    const uint64_t id = static_cast<uint64_t>(f - _free.data());
    f->bits.resize((list.size() + 63) / 64, 0);
    for (size_t k = f->tracked; k < list.size(); ++k) {
        engine::GameObject* go = list[k].get();
        if (go) go->WatchActivity(this, id << 32 | k);
        SetBit(*f, k, !go || !go->activeInHierarchy());
    }
    f->tracked = list.size();
}

void ObjectPooler::Forget(ObjectList& list) {
    auto it = _freeIndex.find(&list);
    if (it == _freeIndex.end()) return;
    FreeCopies& f = _free[it->second];
    for (size_t k = 0; k < f.tracked && k < list.size(); ++k)
        if (engine::GameObject* go = list[k].get(); go && go->activityWatcher() == this) go->WatchActivity(nullptr, 0);
    f.bits.clear();
    f.tracked = 0;
    f.free = f.gone = 0;
}

void ObjectPooler::ForgetAll() {
    for (FreeCopies& f : _free)
        if (f.list) Forget(*f.list);
    _free.clear();
    _freeIndex.clear();
    _lastFree = nullptr;
}

void ObjectPooler::OnActivityChanged(uint64_t cookie, bool activeInHierarchy) {
    const size_t id = static_cast<size_t>(cookie >> 32), k = static_cast<size_t>(cookie & 0xffffffffu);
    if (id >= _free.size() || k >= _free[id].tracked) return;
    SetBit(_free[id], k, !activeInHierarchy);
}

int64_t ObjectPooler::NextFree(FreeCopies& f, int64_t from, int64_t to) {
    const ObjectList& list = *f.list;
    for (int64_t w = from >> 6; from < to && w < static_cast<int64_t>(f.bits.size()); ++w) {
        uint64_t word = f.bits[static_cast<size_t>(w)];
        if (w == from >> 6) word &= ~uint64_t{0} << (from & 63);
        for (; word; word &= word - 1) {
            const int64_t k = w * 64 + std::countr_zero(word);
            if (k >= to) return -1;
            engine::GameObject* go = list[static_cast<size_t>(k)].get();
            if (go && !go->activeInHierarchy()) return k;
            // Destroyed (or, should a report have been missed, busy): not a candidate.
            SetBit(f, static_cast<size_t>(k), false);
            if (!go) ++f.gone;
        }
    }
    return -1;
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
    if (!_lastFree || _lastFree->list != &list) _lastFree = FreeOf(list);
    FreeCopies& f = *_lastFree;
    Resync(f);
    // From just past the cursor round to just before it: the copy at the cursor (handed
    // out last) is never a candidate, as the caller may not have activated it yet.
    const int64_t at = cursor >= 0 && cursor < n ? cursor : n > 0 ? ((cursor % n) + n) % n : 0;
    int64_t k = NextFree(f, at + 1, n);
    if (k < 0) k = NextFree(f, 0, at);
    if (k >= 0) {
        cursor = static_cast<int32_t>(k);
        return list[static_cast<size_t>(k)].get();
    }
    return Expand(tag, list);
}

engine::GameObject* ObjectPooler::Expand(const std::string& tag, ObjectList& list) {
    auto itemIt = itemDictionary.find(tag);
    if (itemIt == itemDictionary.end() || !itemIt->second.shouldExpand) return nullptr;
    engine::GameObject* copy = MakeCopy(itemIt->second.objectToPool.get());
    if (!copy) return nullptr;
    list.emplace_back(copy);
    Track(list);
    return copy;
}

int ObjectPooler::CountActive(const std::string& tag) {
    ObjectList& list = GetAllPooledObjects(tag);
    if (list.empty()) return 0;
    FreeCopies& f = *FreeOf(list);
    Resync(f);
    return static_cast<int>(static_cast<int64_t>(list.size()) - f.free - f.gone);
}

void ObjectPooler::Resync(FreeCopies& f) {
    // The lists are public: copies appended from outside are taken up, and a list that
    // lost copies is tracked afresh.
    if (f.tracked == f.list->size()) return;
    if (f.tracked > f.list->size()) Forget(*f.list);
    Track(*f.list);
}

ObjectPooler::ObjectList& ObjectPooler::GetAllPooledObjects(const std::string& tag) {
    auto it = pooledObjectsDictionary.find(tag);
    if (it != pooledObjectsDictionary.end()) return it->second;
    engine::Log::Error("ObjectPooler: no pool is registered under the tag '{}'", tag);
    _missing.clear();
    return _missing;
}

ENGINE_RESET(ObjectPooler, SharedInstance);

}  // namespace kelvane
