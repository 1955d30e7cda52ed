#pragma once
// One description per serialized type serves loading from JSON, writing JSON,
// Instantiate (clone with internal references remapped) and deep copies of
// authored object graphs.
//
// Register a type once, in its .cpp file, inside its namespace:
//
//   ENGINE_TYPE(Gun, engine::Behaviour) {
//       t.Field("gunData", &Gun::gunData)
//        .Field("muzzle", &Gun::muzzle)
//        .Method("Shoot", &Gun::Shoot);      // callable from authored events
//   }
//   ENGINE_TYPE(KillTrigger, Trigger) { t.Field("count", &KillTrigger::count); }
//   ENGINE_TYPE(StatChange, void) { t.Field("type", &StatChange::type); }   // plain struct
//   ENGINE_ENUM(DamageType, {{"None", DamageType::None}, {"Bullet", DamageType::Bullet}});
//
// Use ENGINE_TYPE_NAMED("Menus.Panel", Panel, Base) where two classes share a name.
//
// Field kinds understood (and vectors of each):
//   bool, int, int64_t, float, double, std::string, registered enums,
//   Vector2, Vector3, Vector2Int, Color, Rect,
//   T* where T derives from Asset            -> "path/in/content.json" (shared, never copied)
//   Ref<T> where T is GameObject/Component   -> {"ref": localId}  (remapped by Instantiate)
//   std::unique_ptr<T>, T derives Serializable -> {"type": "Derived", ...} (deep-copied)
//   a registered plain struct by value       -> {...fields...}
//   Event<...>                                -> [{"target": {"ref": id}, "method": "Name"}]
//   GameObject* template fields are written as Ref<GameObject> or as TemplateRef (see below).
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

using Json = nlohmann::json;

class Asset;
class GameObject;
struct TypeInfo;

/// Base of polymorphic records held by std::unique_ptr fields (triggers, actions, runes...).
class Serializable {
public:
    virtual ~Serializable() = default;
};

enum class TypeKind { Component, Asset, Polymorphic, Struct };

/// Problems found while reading; each names the file and the JSON path.
struct ReadIssue {
    std::string file;
    std::string path;
    std::string message;
    std::string ToString() const { return file + ": " + path + ": " + message; }
};

/// State shared by one read of one file.
class ReadContext {
public:
    /// Deepest nesting of records inside records (actions holding actions ...) a file
    /// may have; deeper is an error rather than a read that exhausts the stack.
    static constexpr int MaxRecordDepth = 64;
    std::string file;
    std::vector<ReadIssue> issues;
    /// Local ids of objects and components in this file.
    std::unordered_map<int64_t, Object*> locals;
    struct PendingRef {
        int64_t id;
        std::string path;
        const std::type_info* expected;
        bool (*accepts)(Object*);
    };
    struct PendingAssign {
        std::function<void(Object*)> assign;
        Object* (*adapt)(Object*);
    };
    std::vector<PendingRef> pendingRefs;
    std::vector<PendingAssign> pendingAssigns;
    struct PendingCall {
        PersistentCallList* calls;
        size_t index;
        int64_t id;
        std::string path;
        Json arg;
    };
    std::vector<PendingCall> pendingCalls;
    /// Set while reading a template file: its root is cached under this key on creation.
    std::string templateCacheKey;
    /// When false, unknown fields are reported; the validator and loaders keep it false.
    bool allowUnknownFields = false;

    void Error(const std::string& path, const std::string& message) { issues.push_back({file, path, message}); }
    /// Resolves {"ref": id} fields once every local object exists.
    void ResolveRefs();
};

/// Maps handles of originals to handles of their clones during Instantiate.
class CopyContext {
public:
    /// Original -> clone, for every object and component of the cloned hierarchy.
    /// Hierarchies are small, so a flat list beats a hash map here.
    std::vector<std::pair<Handle, Handle>> remap;
    void Add(Handle from, Handle to) { remap.emplace_back(from, to); }
    Handle Map(Handle h) const {
        for (auto& [from, to] : remap)
            if (from == h) return to;
        return h;
    }
};

/// The values a numeric field accepts (each element of a list or vector, too). A
/// value outside is a content error and the field keeps its previous value; the caps
/// on counts and sizes are what keep a content file from exhausting memory.
struct FieldRange {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    static constexpr FieldRange AtLeast(double lo) { return {lo, std::numeric_limits<double>::infinity()}; }
    static constexpr FieldRange Between(double lo, double hi) { return {lo, hi}; }
    bool Contains(double v) const { return v >= min && v <= max; }
    bool bounded() const { return min > -std::numeric_limits<double>::infinity() || max < std::numeric_limits<double>::infinity(); }
    std::string ToString() const;
};

struct FieldInfo {
    std::string name;
    FieldRange range;
    std::string kindName;  // for messages, e.g. "float", "asset Sprite", "list of StatChange"
    std::function<void(void* obj, const Json& j, ReadContext& ctx, const std::string& path)> read;
    std::function<Json(const void* obj)> write;
    std::function<void(void* dst, const void* src, CopyContext& ctx)> copy;
};

/// A method callable from authored events: no parameter, or one parameter that takes a
/// constant from the content or the event's own argument.
struct MethodInfo {
    std::string name;
    std::function<void(void* obj, const Json& arg)> invoke;
    /// Calls with an event argument; false when its type does not match the parameter.
    std::function<bool(void* obj, const void* arg, const std::type_info& type)> invokeDynamic;
    bool takesArgument = false;
};

struct TypeInfo {
    std::string name;
    TypeKind kind = TypeKind::Struct;
    std::type_index type = typeid(void);
    /// The registered base (linked after static initialisation), or null.
    const TypeInfo* base = nullptr;
    bool hasBase = false;
    std::type_index baseType = typeid(void);
    /// Converts a pointer to this type into a pointer to its registered base.
    void* (*toBase)(void*) = nullptr;
    /// Creates a default-constructed instance; null for abstract types.
    std::function<void*()> create;
    std::function<void(void*)> destroy;
    /// Converts an instance pointer to the root of its family (Object* or Serializable*).
    Object* (*asObject)(void*) = nullptr;
    Serializable* (*asSerializable)(void*) = nullptr;
    /// Converts a family root back to a pointer to this type (null when it isn't one).
    void* (*fromObject)(Object*) = nullptr;
    void* (*fromSerializable)(Serializable*) = nullptr;
    /// Per-frame callbacks the type overrides (components only).
    uint8_t callbackMask = 0;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    bool IsA(const TypeInfo* other) const {
        for (const TypeInfo* t = this; t; t = t->base)
            if (t == other) return true;
        return false;
    }
    const FieldInfo* FindField(const std::string& n) const;
    const MethodInfo* FindMethod(const std::string& n) const;
};

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int>> values;
    const std::string* NameOf(int v) const;
    const int* ValueOf(const std::string& n) const;
};

class TypeRegistry {
public:
    static const TypeInfo* Find(const std::string& name);
    static const TypeInfo* Find(std::type_index type);
    template <class T>
    static const TypeInfo* Of() { return Find(std::type_index(typeid(T))); }
    /// The registered type of a live object (its most derived registered class).
    static const TypeInfo* TypeOf(const Object* o);
    static const TypeInfo* TypeOf(const Serializable* s);
    static std::vector<const TypeInfo*> All();

    static const EnumInfo* FindEnum(std::type_index type);
    /// Registered name of a type, or "" — safe during static initialisation (no linking).
    static std::string NameOf(std::type_index type);

    template <class T, class Base>
    static bool Add(const char* name, void (*build)(class TypeBuilderBase&));
    static TypeInfo& Insert(TypeInfo info);
    static void InsertEnum(std::type_index type, EnumInfo info);
};

// ---------------------------------------------------------------------------
// Field traits: how each C++ type reads, writes and copies. Implemented in
// FieldTraits.h; specialise FieldTraits<T> for a new value kind.
template <class T, class Enable = void>
struct FieldTraits;

/// A registered type's name as a template argument: RefField<"PlayerPerks">(...).
template <size_t N>
struct TypeName {
    constexpr TypeName(const char (&s)[N]) {
        for (size_t i = 0; i < N; ++i) text[i] = s[i];
    }
    char text[N];
};

class TypeBuilderBase {
public:
    explicit TypeBuilderBase(TypeInfo& info) : _info(info) {}

protected:
    TypeInfo& _info;
};

template <class T>
class TypeBuilder : public TypeBuilderBase {
public:
    using TypeBuilderBase::TypeBuilderBase;

    template <class M>
    TypeBuilder& Field(const char* name, M T::*member);
    /// A numeric field (or list or vector of numbers) that accepts only values in range.
    template <class M>
    TypeBuilder& Field(const char* name, M T::*member, FieldRange range);

    /// A reference to a component of a type this file may name but not see (it belongs
    /// to a module above this one): it is checked and adapted through the registry by
    /// the type's registered name, so the type's header need not be included.
    template <TypeName Name, class C>
    TypeBuilder& RefField(const char* name, Ref<C> T::*member);

    TypeBuilder& Method(const char* name, void (T::*method)()) {
        _info.methods.push_back({name, [method](void* o, const Json&) { (static_cast<T*>(o)->*method)(); }, nullptr, false});
        return *this;
    }
    /// A method with one constant argument (bool, int, float or string), given as "arg".
    template <class A>
    TypeBuilder& Method(const char* name, void (T::*method)(A)) {
        using V = std::decay_t<A>;
        _info.methods.push_back({name,
                                 [method](void* o, const Json& arg) {
                                     V v{};
                                     if (!arg.is_null()) v = arg.get<V>();
                                     (static_cast<T*>(o)->*method)(v);
                                 },
                                 [method](void* o, const void* arg, const std::type_info& type) {
                                     if (type != typeid(V)) return false;
                                     (static_cast<T*>(o)->*method)(*static_cast<const V*>(arg));
                                     return true;
                                 },
                                 true});
        return *this;
    }
};

}  // namespace engine

#include "engine/reflect/FieldTraits.h"

#define ENGINE_REFLECT_CAT2(a, b) a##b
#define ENGINE_REFLECT_CAT(a, b) ENGINE_REFLECT_CAT2(a, b)

/// Registers Type (with registered base Base, or void) under the name "Type".
#define ENGINE_TYPE(Type, Base) ENGINE_TYPE_NAMED(#Type, Type, Base)

#define ENGINE_TYPE_NAMED(Name, Type, Base) ENGINE_TYPE_IMPL(Name, Type, Base, ENGINE_REFLECT_CAT(_engine_reg_, __COUNTER__))

#define ENGINE_TYPE_IMPL(Name, Type, Base, Id)                                                 \
    static void ENGINE_REFLECT_CAT(Id, _build)(::engine::TypeBuilder<Type> & t);               \
    [[maybe_unused]] static const bool ENGINE_REFLECT_CAT(Id, _flag) =                         \
        ::engine::TypeRegistry::Add<Type, Base>(Name, [](::engine::TypeBuilderBase& b) {       \
            ENGINE_REFLECT_CAT(Id, _build)(static_cast<::engine::TypeBuilder<Type>&>(b));      \
        });                                                                                    \
    static void ENGINE_REFLECT_CAT(Id, _build)([[maybe_unused]] ::engine::TypeBuilder<Type> & t)

/// Registers the value names of an enum: ENGINE_ENUM(E, {{"A", E::A}, ...});
#define ENGINE_ENUM(Type, ...)                                                                        \
    [[maybe_unused]] static const bool ENGINE_REFLECT_CAT(_engine_enum_, __COUNTER__) =              \
        ::engine::RegisterEnum<Type>(#Type, std::vector<std::pair<std::string, Type>> __VA_ARGS__)
