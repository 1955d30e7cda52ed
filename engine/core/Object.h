#pragma once
// Base of everything the engine names and destroys, and the handles that point at it.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Object;

/// A generation-checked slot; reads as empty once its object is deleted.
struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;
    constexpr bool operator==(const Handle&) const = default;
};

/// The table of live objects behind every Ref. Main thread only.
class ObjectTable {
public:
    static Handle Allocate(Object* object);
    static void Release(Handle handle);
    static Object* Resolve(Handle handle) {
        auto& s = Slots();
        if (handle.index == 0 || handle.index >= s.size()) return nullptr;
        const Slot& slot = s[handle.index];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }
    static size_t LiveCount();

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    static std::vector<Slot>& Slots();
    static std::vector<uint32_t>& FreeList();
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;

    Handle handle() const { return _handle; }
    uint32_t GetInstanceID() const { return _handle.index; }
    /// True once Destroy was called; the object goes away at the end of the frame.
    bool IsDestroying() const { return _destroying; }

    /// Destroys a scene object or component at the end of this frame, or after a delay
    /// in scaled seconds. Destroying the same object twice is harmless.
    static void Destroy(Object* object, float delay = 0.0f);
    /// Destroys at once; for engine code and tools that own the object's lifetime.
    static void DestroyImmediate(Object* object);

protected:
    /// Called by Destroy; subclasses put themselves on the end-of-frame list.
    virtual void MarkForDestroy();
    virtual void DestroyNow();
    bool _destroying = false;

private:
    friend class Runtime;
    Handle _handle;
};

/// A handle to an Object of type T: empty when unset or when the object has been
/// destroyed, so "if it is set" tests read naturally.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _handle(object ? static_cast<const Object*>(object)->handle() : Handle{}) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : _handle(other.handle()) {}

    T* get() const { return static_cast<T*>(ObjectTable::Resolve(_handle)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    Handle handle() const { return _handle; }
    void Reset() { _handle = {}; }
    /// Rebuilds a reference from a handle (cloning, loading); the caller vouches for the type.
    static Ref FromHandle(Handle h) {
        Ref r;
        r._handle = h;
        return r;
    }

    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    Handle _handle;
};

template <class T>
Ref(T*) -> Ref<T>;

}  // namespace engine
