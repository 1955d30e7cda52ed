#pragma once
// Every global that lives across a run (class-level values, the state of singletons,
// caches, counters) says here how it goes back to where a fresh process starts, right
// beside its definition; Runtime::Reset runs all of them, so nothing an earlier run or
// test left behind reaches the next one.
//
//   ENGINE_RESET(Time, timeScale);              // a value, back to the one it starts with
//   ENGINE_RESET_ENTRY(InputSystem, {...});     // anything that needs its own steps
//
// Containers go back to empty, optionals and owning pointers to none, events lose
// their listeners, references to objects read empty.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class ResetRegistry {
public:
    struct Entry {
        std::string name;
        std::function<void()> reset;
        /// Moves the global off its start; with isReset this lets one test drive every
        /// entry, so a global registered later is checked without writing a test for it.
        std::function<void()> dirty;
        std::function<bool()> isReset;
        /// Lower runs first; entries of one order run by name, so the order never
        /// depends on which library was loaded first.
        int order = 0;
    };
    /// Resets that must see the others' globals untouched (none yet) run below 0;
    /// ones that undo what other resets may have raised run above it.
    static constexpr int kEarly = -100;
    static constexpr int kLate = 100;

    /// Returns true so it can initialise a registrar constant.
    static bool Add(Entry entry);
    /// Runs every reset in order.
    static void ResetAll();
    /// The entries in the order ResetAll runs them.
    static std::vector<const Entry*> Entries();
};

namespace reset_detail {

template <class T, template <class...> class Of>
struct IsA : std::false_type {};
template <template <class...> class Of, class... A>
struct IsA<Of<A...>, Of> : std::true_type {};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Type = T;
};

template <class T>
struct IsEvent : std::false_type {};
template <class... A>
struct IsEvent<Event<A...>> : std::true_type {};

inline void NoCall() {}
template <class... A>
void NoListener(A...) {}

/// Some other value of a plain value, for the registry's own test.
template <class T>
T Other(const T& start) {
    if constexpr (std::is_same_v<T, bool>) {
        return !start;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(static_cast<std::underlying_type_t<T>>(start) + 1);
    } else if constexpr (std::is_arithmetic_v<T>) {
        return static_cast<T>(start + 1);
    } else if constexpr (std::is_pointer_v<T>) {
        // Only ever compared, never followed.
        alignas(std::max_align_t) static unsigned char stand_in[1];
        return start ? nullptr : reinterpret_cast<T>(stand_in);
    } else if constexpr (std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3>) {
        T v = start;
        v.x += 1;
        return v;
    } else if constexpr (std::is_same_v<T, Vector2Int>) {
        return Vector2Int{start.x + 1, start.y};
    } else if constexpr (std::is_same_v<T, std::string>) {
        return start + "+";
    } else {
        static_assert(sizeof(T) == 0, "no other value known for this type: register it with ENGINE_RESET_ENTRY");
    }
}

}  // namespace reset_detail

/// The reset of a global whose kind says how it goes back (see the top of this file).
template <class T>
ResetRegistry::Entry ResetOf(std::string name, T& global, int order = 0) {
    using namespace reset_detail;
    ResetRegistry::Entry e;
    e.name = std::move(name);
    e.order = order;
    T* g = &global;
    if constexpr (IsA<T, std::vector>::value || IsA<T, std::unordered_map>::value || IsA<T, std::map>::value) {
        e.reset = [g] { g->clear(); };
        e.isReset = [g] { return g->empty(); };
        e.dirty = [g] {
            if constexpr (IsA<T, std::vector>::value)
                g->emplace_back();
            else
                g->emplace(typename T::key_type{}, typename T::mapped_type{});
        };
    } else if constexpr (IsA<T, std::optional>::value) {
        e.reset = [g] { g->reset(); };
        e.isReset = [g] { return !g->has_value(); };
        e.dirty = [g] { g->emplace(); };
    } else if constexpr (IsA<T, std::unique_ptr>::value) {
        e.reset = [g] { g->reset(); };
        e.isReset = [g] { return *g == nullptr; };
        e.dirty = [g] { *g = std::make_unique<typename T::element_type>(); };
    } else if constexpr (IsRef<T>::value) {
        e.reset = [g] { *g = T{}; };
        e.isReset = [g] { return !*g; };
        // Added on an inactive object, so the component's own start-up stays asleep.
        e.dirty = [g] {
            GameObject* go = GameObject::Create("ResetRegistry stand-in");
            go->SetActive(false);
            *g = go->AddComponent<typename IsRef<T>::Type>();
        };
    } else if constexpr (IsEvent<T>::value) {
        e.reset = [g] { g->RemoveAllListeners(); };
        e.isReset = [g] { return g->GetListenerCount() == 0; };
        e.dirty = [g] { g->AddListener(typename T::Handler(&NoListener)); };
    } else {
        const T start = global;
        e.reset = [g, start] { *g = start; };
        e.isReset = [g, start] { return *g == start; };
        e.dirty = [g, start] { *g = Other(start); };
    }
    return e;
}

}  // namespace engine

#define ENGINE_RESET_CAT2(a, b) a##b
#define ENGINE_RESET_CAT(a, b) ENGINE_RESET_CAT2(a, b)

/// Registers the reset of the class-level value Owner::member, back to its start.
#define ENGINE_RESET(Owner, member, ...)                                                       \
    [[maybe_unused]] const bool engine_reset_##Owner##_##member =                              \
        ::engine::ResetRegistry::Add(::engine::ResetOf(#Owner "::" #member, Owner::member __VA_OPT__(, ) __VA_ARGS__))

/// Registers a hand-written entry; id only has to be unique in its file.
#define ENGINE_RESET_ENTRY(id, ...) \
    [[maybe_unused]] const bool engine_reset_entry_##id = ::engine::ResetRegistry::Add(::engine::ResetRegistry::Entry __VA_ARGS__)
