/*
 * Backs every handle with a table slot that construction takes and the destructor gives back, so a
 * handle resolves only while its object exists. Destroy either passes the object to the runtime
 * with a delay or flags it and queues it for deletion, while DestroyImmediate skips the queue.
 */
#include "engine/core/Object.h"

#include "engine/core/Runtime.h"

namespace engine {

// Never destroyed: objects held by other statics are deleted during exit, in an order
// nobody controls, and must still find the table.
std::vector<ObjectTable::Slot>& ObjectTable::Slots() {
    static auto* slots = new std::vector<Slot>(1);  // slot 0 is the null handle
    return *slots;
}

std::vector<uint32_t>& ObjectTable::FreeList() {
    static auto* free = new std::vector<uint32_t>();
    return *free;
}

Handle ObjectTable::Allocate(Object* object) {
    auto& slots = Slots();
    auto& free = FreeList();
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].object = object;
    return {index, slots[index].generation};
}

void ObjectTable::Release(Handle handle) {
    auto& slots = Slots();
    if (handle.index == 0 || handle.index >= slots.size()) return;
    Slot& slot = slots[handle.index];
    if (slot.generation != handle.generation) return;
    slot.object = nullptr;
    // Makes old handles to this slot stale before it is reused: once {5, 1} is released, the next
    // object there gets {5, 2}. On wraparound 0 is skipped, so a used slot keeps a nonzero
    // generation.
    ++slot.generation;
    if (slot.generation == 0) slot.generation = 1;
    FreeList().push_back(handle.index);
}

// Leaves out the null slot and the free ones: 10 slots with 3 free give 6.
size_t ObjectTable::LiveCount() { return Slots().size() - 1 - FreeList().size(); }

Object::Object() : _handle(ObjectTable::Allocate(this)) {}

Object::~Object() { ObjectTable::Release(_handle); }

void Object::Destroy(Object* object, float delay) {
    if (!object || object->_destroying) return;
    if (delay > 0.0f) {
        Runtime::Get().DestroyLater(object, delay);
        return;
    }
    object->MarkForDestroy();
}

void Object::DestroyImmediate(Object* object) {
    if (!object) return;
    object->_destroying = true;
    object->DestroyNow();
}

void Object::MarkForDestroy() {
    _destroying = true;
    Runtime::Get().QueueDestroy(this);
}

void Object::DestroyNow() { delete this; }

}  // namespace engine
