/*
 * Picks, at compile time, a FieldTraits specialisation for a field's C++ type, with the same four
 * static functions in each: Kind, Read, Write and Copy. TypeBuilder::Field wraps them in lambdas
 * that take the owning object as a void pointer and stores these in the type's TypeInfo, so a
 * field can be handled without knowing its type. Lists, records and owned objects recurse into
 * what they hold, and lists extend the JSON path so that errors name the element. Reads report bad
 * input to the ReadContext, and a refused scalar keeps its earlier value. TypeRegistry::Add
 * creates the TypeInfo that the builder fills.
 */
#pragma once
// How each C++ field type reads from JSON, writes to JSON and copies (with references
// remapped). Included by Reflect.h; not meant to be included alone.
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/reflect/Asset.h"

namespace engine {

class GameObject;

namespace reflect_detail {
// These detectors are false by default and true only for the matching template. The record trait
// uses all four to step aside for types with a trait of their own; InRange uses IsVector to walk
// lists.
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsUniquePtr : std::false_type {};
template <class T>
struct IsUniquePtr<std::unique_ptr<T>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsEvent : std::false_type {};
template <class... A>
struct IsEvent<Event<A...>> : std::true_type {};

std::string JsonTypeName(const Json& j);
}  // namespace reflect_detail

/// Hooks the asset and template loaders install (engine/assets).
struct ReflectHooks {
    /// Loads (or returns the cached) asset at a content path; null with ctx errors on failure.
    static inline Asset* (*loadAsset)(const std::string& path, ReadContext& ctx, const std::string& jsonPath) = nullptr;
    /// Loads a template by content path and returns its root object.
    static inline GameObject* (*loadTemplate)(const std::string& path, ReadContext& ctx, const std::string& jsonPath) = nullptr;
};

// Shared helpers, defined in Reflect.cpp.
void ReadFields(const TypeInfo* type, void* obj, const Json& j, ReadContext& ctx, const std::string& path);
Json WriteFields(const TypeInfo* type, const void* obj);
void CopyFields(const TypeInfo* type, void* dst, const void* src, CopyContext& ctx);
/// Reads a {"type": ...} object into a new instance of a subclass of base.
Serializable* ReadPolymorphic(const TypeInfo* base, const Json& j, ReadContext& ctx, const std::string& path);
// The caller owns the returned object; the unique_ptr trait puts it straight into its field.
Serializable* ClonePolymorphic(const Serializable* src, CopyContext& ctx);
Json WritePolymorphic(const Serializable* s);
// accepts and adapt are plain function pointers and cannot carry captured state. assign is a
// std::function, so it can capture the field that receives the object.
void ReadRef(const Json& j, ReadContext& ctx, const std::string& path, const std::type_info& expected,
             bool (*accepts)(Object*), Object* (*adapt)(Object*), std::function<void(Object*)> assign);
Json WriteRef(Handle h);
void ReadEventCalls(PersistentCallList& calls, const Json& j, ReadContext& ctx, const std::string& path);
Json WriteEventCalls(const PersistentCallList& calls);
const TypeInfo* RequireType(std::type_index t);
/// "out of range: 1e+39 is not in 0..1000" for a value a field's range refuses.
std::string OutOfRangeMessage(double value, const FieldRange& range);
/// A JSON number as a double, or false (with the error) when it is not finite or does
/// not fit in a float when the field is one.
bool ReadFiniteNumber(double& out, const Json& j, ReadContext& ctx, const std::string& path, bool asFloat);

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_same_v<T, bool>>> {
    static std::string Kind() { return "bool"; }
    // Only JSON true and false are taken; 0 and 1 are refused and leave v as it was.
    static void Read(T& v, const Json& j, ReadContext& ctx, const std::string& path) {
        if (!j.is_boolean()) return ctx.Error(path, "expected a bool, found " + reflect_detail::JsonTypeName(j));
        v = j.get<bool>();
    }
    static Json Write(const T& v) { return v; }
    static void Copy(T& d, const T& s, CopyContext&) { d = s; }
};

// C++ counts bool as an integral type, so it is excluded here; otherwise both this specialisation
// and the one above would match it.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static std::string Kind() { return "integer"; }
    // Handles the three ways the JSON library stores a number and assigns v only after the range
    // check. For a uint8_t field, 300 is reported as not fitting 0..255 and the old value stays.
    static void Read(T& v, const Json& j, ReadContext& ctx, const std::string& path) {
        using L = std::numeric_limits<T>;
        const auto outOfType = [&](const std::string& value) {
            ctx.Error(path, "integer " + value + " does not fit this field (" + std::to_string(L::min()) + ".." +
                                std::to_string(L::max()) + ")");
        };
        // Must be tested before is_number_integer, which is also true for unsigned numbers: a
        // value above the int64_t maximum would not survive get<int64_t>.
        if (j.is_number_unsigned()) {
            const uint64_t u = j.get<uint64_t>();
            if (u > static_cast<uint64_t>(L::max())) return outOfType(std::to_string(u));
            v = static_cast<T>(u);
        } else if (j.is_number_integer()) {
            const int64_t i = j.get<int64_t>();
            // in_range compares by value whatever the signedness, so -1 is refused for an unsigned
            // field instead of wrapping round to a huge number.
            if (!std::in_range<T>(i)) return outOfType(std::to_string(i));
            v = static_cast<T>(i);
        } else if (j.is_number_float()) {
            double d = 0;
            if (!ReadFiniteNumber(d, j, ctx, path, false)) return;
            // A whole number written with a decimal point is accepted: 3.0 reads as 3, while 3.5
            // is an error.
            if (d != std::trunc(d)) return ctx.Error(path, "expected an integer, found a number");
            // 2^digits is exactly one past the largest value and is exact as a double.
            const double end = std::ldexp(1.0, L::digits);
            // For int8_t, digits is 7 and end is 128, so -128 passes and 128 does not. Comparing
            // with L::max() as a double would fail for int64_t: its maximum rounds up to 2^63,
            // which would then slip through to an undefined cast.
            if (d < (L::is_signed ? -end : 0.0) || d >= end) return outOfType(j.dump());
            v = static_cast<T>(d);
        } else {
            ctx.Error(path, "expected an integer, found " + reflect_detail::JsonTypeName(j));
        }
    }
    static Json Write(const T& v) { return v; }
    static void Copy(T& d, const T& s, CopyContext&) { d = s; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static std::string Kind() { return "number"; }
    static void Read(T& v, const Json& j, ReadContext& ctx, const std::string& path) {
        if (!j.is_number()) return ctx.Error(path, "expected a number, found " + reflect_detail::JsonTypeName(j));
        double d = 0;
        // The helper has already reported the error when it returns false. The last argument is
        // true only for float fields, so 1e39 is refused for a float but fits a double.
        if (!ReadFiniteNumber(d, j, ctx, path, std::is_same_v<T, float>)) return;
        v = static_cast<T>(d);
    }
    static Json Write(const T& v) { return v; }
    static void Copy(T& d, const T& s, CopyContext&) { d = s; }
};

template <>
struct FieldTraits<std::string> {
    static std::string Kind() { return "string"; }
    static void Read(std::string& v, const Json& j, ReadContext& ctx, const std::string& path) {
        if (!j.is_string()) return ctx.Error(path, "expected a string, found " + reflect_detail::JsonTypeName(j));
        v = j.get<std::string>();
    }
    static Json Write(const std::string& v) { return v; }
    static void Copy(std::string& d, const std::string& s, CopyContext&) { d = s; }
};

// Vector types: [x, y(, z)] arrays or {"x":..,"y":..} objects.
void ReadFloats(float* out, int n, int minN, const Json& j, ReadContext& ctx, const std::string& path, const char* what);

template <>
struct FieldTraits<Vector2> {
    static std::string Kind() { return "Vector2"; }
    static void Read(Vector2& v, const Json& j, ReadContext& ctx, const std::string& path) {
        // Passes &v.x as the start of an array, so x and y must stay adjacent floats in this
        // order. The Vector3 and Rect traits rely on the same kind of layout.
        ReadFloats(&v.x, 2, 2, j, ctx, path, "Vector2");
    }
    static Json Write(const Vector2& v) { return Json::array({v.x, v.y}); }
    static void Copy(Vector2& d, const Vector2& s, CopyContext&) { d = s; }
};

template <>
struct FieldTraits<Vector3> {
    static std::string Kind() { return "Vector3"; }
    static void Read(Vector3& v, const Json& j, ReadContext& ctx, const std::string& path) {
        // At least two numbers are needed out of three, so z may be left out of the JSON.
        ReadFloats(&v.x, 3, 2, j, ctx, path, "Vector3");
    }
    static Json Write(const Vector3& v) { return Json::array({v.x, v.y, v.z}); }
    static void Copy(Vector3& d, const Vector3& s, CopyContext&) { d = s; }
};

template <>
struct FieldTraits<Vector2Int> {
    static std::string Kind() { return "Vector2Int"; }
    static void Read(Vector2Int& v, const Json& j, ReadContext& ctx, const std::string& path) {
        // ReadFloats fills floats only, so the integer components go through a temporary that
        // starts from their current values.
        float f[2] = {static_cast<float>(v.x), static_cast<float>(v.y)};
        // ReadFloats returns nothing; a longer issue list afterwards is the sign that it failed,
        // and v is then left alone.
        const size_t before = ctx.issues.size();
        ReadFloats(f, 2, 2, j, ctx, path, "Vector2Int");
        if (ctx.issues.size() != before) return;
        // Casting a float beyond the range of int is undefined in C++. The limit is 2^31 because
        // the largest int, 2147483647, has no exact float. Both components are checked before v is
        // assigned, so v never ends up half changed.
        for (float c : f)
            if (std::fabs(c) >= std::ldexp(1.0f, 31)) return ctx.Error(path, "a Vector2Int component does not fit an integer");
        v = {static_cast<int>(f[0]), static_cast<int>(f[1])};
    }
    static Json Write(const Vector2Int& v) { return Json::array({v.x, v.y}); }
    static void Copy(Vector2Int& d, const Vector2Int& s, CopyContext&) { d = s; }
};

template <>
struct FieldTraits<Rect> {
    static std::string Kind() { return "Rect"; }
    static void Read(Rect& v, const Json& j, ReadContext& ctx, const std::string& path) {
        // All four numbers are required, in the order Write emits them: x, y, width, height.
        ReadFloats(&v.x, 4, 4, j, ctx, path, "Rect");
    }
    static Json Write(const Rect& v) { return Json::array({v.x, v.y, v.width, v.height}); }
    static void Copy(Rect& d, const Rect& s, CopyContext&) { d = s; }
};

/// Colours: "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1.
template <>
struct FieldTraits<Color> {
    static std::string Kind() { return "Color"; }
    static void Read(Color& v, const Json& j, ReadContext& ctx, const std::string& path);
    static Json Write(const Color& v);
    static void Copy(Color& d, const Color& s, CopyContext&) { d = s; }
};

void ReadEnum(int& v, const EnumInfo* info, const Json& j, ReadContext& ctx, const std::string& path);
Json WriteEnum(int v, const EnumInfo* info);

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    static std::string Kind() {
        // Field stores this text when the field is registered, so an enum that is not yet in the
        // registry at that moment is described as plain "enum".
        const EnumInfo* e = TypeRegistry::FindEnum(typeid(T));
        return e ? "enum " + e->name : std::string("enum");
    }
    static void Read(T& v, const Json& j, ReadContext& ctx, const std::string& path) {
        // Starts from the current value, so if ReadEnum leaves i untouched the field does not
        // change.
        int i = static_cast<int>(v);
        ReadEnum(i, TypeRegistry::FindEnum(typeid(T)), j, ctx, path);
        v = static_cast<T>(i);
    }
    static Json Write(const T& v) { return WriteEnum(static_cast<int>(v), TypeRegistry::FindEnum(typeid(T))); }
    static void Copy(T& d, const T& s, CopyContext&) { d = s; }
};

// Assets: shared, referenced by content path.
template <class T>
struct FieldTraits<T*, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static std::string Kind() { return "asset path"; }
    // The field does not own the asset. JSON null clears the pointer, while any failure reports an
    // error and keeps the earlier one.
    static void Read(T*& v, const Json& j, ReadContext& ctx, const std::string& path) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_string()) return ctx.Error(path, "expected an asset path, found " + reflect_detail::JsonTypeName(j));
        if (!ReflectHooks::loadAsset) return ctx.Error(path, "no asset loader is installed");
        Asset* a = ReflectHooks::loadAsset(j.get<std::string>(), ctx, path);
        if (!a) return;  // the loader reported why
        // The loader returns a plain Asset, so the cast checks that its real type suits the field
        // before the pointer is stored.
        T* t = dynamic_cast<T*>(a);
        if (!t) return ctx.Error(path, "asset '" + j.get<std::string>() + "' has the wrong type for this field");
        v = t;
    }
    static Json Write(T* const& v) { return v ? Json(v->path) : Json(nullptr); }
    // Only the pointer is copied: the original and the copy share one asset.
    static void Copy(T*& d, T* const& s, CopyContext&) { d = s; }
};

// Object references: {"ref": localId} inside the file, or a template path.
template <class T>
struct FieldTraits<Ref<T>> {
    static std::string Kind() { return "object reference"; }
    // An object is acceptable exactly when Adapt can turn it into a T, so the two cannot disagree.
    static bool Accepts(Object* o) { return Adapt(o) != nullptr; }
    /// A reference to a component may name its object, and one to an object may name
    /// one of its components, as an editor would allow.
    static Object* Adapt(Object* o) {
        if (!o) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            if (auto* g = dynamic_cast<GameObject*>(o)) return g;
            if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject();
            return nullptr;
        } else if constexpr (std::is_base_of_v<Component, T>) {
            // Tries the object itself, then the T on the named GameObject, then the T next to the
            // named component. A Ref<Transform> that names some other component thus gets the
            // Transform of that component's object.
            if (auto* t = dynamic_cast<T*>(o)) return t;
            if (auto* g = dynamic_cast<GameObject*>(o)) return g->GetComponent<T>();
            if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject()->GetComponent<T>();
            return nullptr;
        } else {
            return dynamic_cast<T*>(o);
        }
    }
    static void Read(Ref<T>& v, const Json& j, ReadContext& ctx, const std::string& path) {
        // The callback captures v by reference, so the field must stay at the same address for as
        // long as the callback can still run. Adapting again inside it is harmless, since adapting
        // a T gives the same T.
        ReadRef(j, ctx, path, typeid(T), &Accepts, &Adapt,
                [&v](Object* o) { v = Ref<T>(static_cast<T*>(Adapt(o))); });
    }
    static Json Write(const Ref<T>& v) { return WriteRef(v.handle()); }
    // The handle goes through the context's map, not straight across, so that a reference can be
    // redirected to the copied object.
    static void Copy(Ref<T>& d, const Ref<T>& s, CopyContext& ctx) { d = Ref<T>::FromHandle(ctx.Map(s.handle())); }
};

// Owned polymorphic records.
template <class T>
struct FieldTraits<std::unique_ptr<T>, std::enable_if_t<std::is_base_of_v<Serializable, T>>> {
    static std::string Kind() { return "object with a \"type\""; }
    // Unlike the scalar traits, this one does not keep the old record when reading fails: a null
    // result from ReadPolymorphic empties the field.
    static void Read(std::unique_ptr<T>& v, const Json& j, ReadContext& ctx, const std::string& path) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        Serializable* s = ReadPolymorphic(RequireType(typeid(T)), j, ctx, path);
        v.reset(s ? dynamic_cast<T*>(s) : nullptr);
        // When the object is not a T, the cast gives null and the unique_ptr never takes
        // ownership, so the new object has to be deleted here.
        if (s && !v) delete s;
    }
    static Json Write(const std::unique_ptr<T>& v) { return v ? WritePolymorphic(v.get()) : Json(nullptr); }
    static void Copy(std::unique_ptr<T>& d, const std::unique_ptr<T>& s, CopyContext& ctx) {
        if (!s) {
            d.reset();
            return;
        }
        // Clones through the object's real type, so a field declared with a base class keeps the
        // derived record.
        Serializable* c = ClonePolymorphic(s.get(), ctx);
        d.reset(c ? dynamic_cast<T*>(c) : nullptr);
    }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static std::string Kind() { return "list of " + FieldTraits<T>::Kind(); }
    // JSON that is not a list leaves v unchanged. Once a list is found, the old elements are
    // dropped, and an element that fails to read stays as resize made it, so indices still match
    // the JSON.
    static void Read(std::vector<T>& v, const Json& j, ReadContext& ctx, const std::string& path) {
        if (!j.is_array()) return ctx.Error(path, "expected a list, found " + reflect_detail::JsonTypeName(j));
        v.clear();
        // Sized once before any element is read. Growing the vector step by step would move its
        // elements and break the references that Ref reads hold to them.
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            // std::vector<bool> packs its elements and has no bool& to hand out, so each one is
            // read into a local first.
            if constexpr (std::is_same_v<T, bool>) {
                bool b = false;
                FieldTraits<bool>::Read(b, j[i], ctx, path + "[" + std::to_string(i) + "]");
                v[i] = b;
            } else {
                FieldTraits<T>::Read(v[i], j[i], ctx, path + "[" + std::to_string(i) + "]");
            }
        }
    }
    static Json Write(const std::vector<T>& v) {
        Json a = Json::array();
        for (size_t i = 0; i < v.size(); ++i) {
            if constexpr (std::is_same_v<T, bool>)
                a.push_back(static_cast<bool>(v[i]));
            else
                a.push_back(FieldTraits<T>::Write(v[i]));
        }
        return a;
    }
    // Copies element by element instead of assigning the vector: unique_ptr elements cannot be
    // copy-assigned, and references must pass through the context.
    static void Copy(std::vector<T>& d, const std::vector<T>& s, CopyContext& ctx) {
        d.clear();
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) {
            if constexpr (std::is_same_v<T, bool>)
                d[i] = static_cast<bool>(s[i]);
            else
                FieldTraits<T>::Copy(d[i], s[i], ctx);
        }
    }
};

template <class... A>
struct FieldTraits<Event<A...>> {
    static std::string Kind() { return "event calls"; }
    // Read, Write and Copy deal with persistentCalls only; anything else the event holds is
    // neither saved nor copied.
    static void Read(Event<A...>& v, const Json& j, ReadContext& ctx, const std::string& path) {
        ReadEventCalls(v.persistentCalls, j, ctx, path);
    }
    static Json Write(const Event<A...>& v) { return WriteEventCalls(v.persistentCalls); }
    static void Copy(Event<A...>& d, const Event<A...>& s, CopyContext& ctx) {
        d.persistentCalls = s.persistentCalls;
        // The assignment above brought over the source's targets, so each is mapped afterwards, as
        // for a Ref field.
        for (auto& c : d.persistentCalls) c.target = ctx.Map(c.target);
    }
};

// Registered plain structs held by value.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_class_v<T> && !reflect_detail::IsVector<T>::value &&
                                       !reflect_detail::IsUniquePtr<T>::value && !reflect_detail::IsRef<T>::value &&
                                       !reflect_detail::IsEvent<T>::value && !std::is_same_v<T, std::string> &&
                                       !std::is_same_v<T, Vector2> && !std::is_same_v<T, Vector3> &&
                                       !std::is_same_v<T, Vector2Int> && !std::is_same_v<T, Rect> &&
                                       !std::is_same_v<T, Color>>> {
    // This trait takes class types that the ones above do not. A new trait for another class
    // template needs an exclusion in the condition above, or both would compete for the same type.
    static std::string Kind() {
        std::string n = TypeRegistry::NameOf(typeid(T));
        return n.empty() ? std::string("record") : n;
    }
    static void Read(T& v, const Json& j, ReadContext& ctx, const std::string& path) {
        if (!j.is_object()) return ctx.Error(path, "expected an object, found " + reflect_detail::JsonTypeName(j));
        // The field list is looked up for T itself, so T has to be registered for its values to be
        // read, written or copied.
        ReadFields(RequireType(typeid(T)), &v, j, ctx, path);
    }
    static Json Write(const T& v) { return WriteFields(RequireType(typeid(T)), &v); }
    static void Copy(T& d, const T& s, CopyContext& ctx) { CopyFields(RequireType(typeid(T)), &d, &s, ctx); }
};

// ---------------------------------------------------------------------------

namespace reflect_detail {
/// True when every number in v lies in range; reports the first one that does not.
template <class M>
bool InRange(const M& v, const FieldRange& range, ReadContext& ctx, const std::string& path) {
    // The path is passed separately so that the message can name a component or element, such as
    // "points[1].y".
    const auto check = [&](double x, const std::string& p) {
        if (range.Contains(x)) return true;
        ctx.Error(p, OutOfRangeMessage(x, range));
        return false;
    };
    if constexpr (std::is_arithmetic_v<M> && !std::is_same_v<M, bool>) {
        return check(static_cast<double>(v), path);
    } else if constexpr (std::is_same_v<M, Vector2> || std::is_same_v<M, Vector2Int>) {
        // && stops at the first failure, so a vector with two bad components yields one error.
        return check(v.x, path + ".x") && check(v.y, path + ".y");
    } else if constexpr (std::is_same_v<M, Vector3>) {
        return check(v.x, path + ".x") && check(v.y, path + ".y") && check(v.z, path + ".z");
    } else if constexpr (IsVector<M>::value) {
        // Recurses, so lists of vectors and lists of lists are checked down to their numbers.
        for (size_t i = 0; i < v.size(); ++i)
            if (!InRange(v[i], range, ctx, path + "[" + std::to_string(i) + "]")) return false;
        return true;
    } else {
        // Of the types that get this far only bool compiles, and a range has no effect on it.
        static_assert(std::is_arithmetic_v<M>, "a range applies to numbers, vectors and lists of them");
        return true;
    }
}
}  // namespace reflect_detail

template <class T>
template <class M>
TypeBuilder<T>& TypeBuilder<T>::Field(const char* name, M T::*member, FieldRange range) {
    // The plain overload adds the field with its write and copy functions; only read is replaced
    // below. The reference to back() is valid just until another field is added.
    Field(name, member);
    FieldInfo& f = _info.fields.back();
    f.range = range;
    f.read = [member, range](void* o, const Json& j, ReadContext& ctx, const std::string& path) {
        M& value = static_cast<T*>(o)->*member;
        // Kept so that a refused value can be undone as a whole. With a range of 0..1000, the list
        // [5, 2000] reports element 1 and restores the entire previous list, not just that
        // element.
        M before = value;
        FieldTraits<M>::Read(value, j, ctx, path);
        if (!reflect_detail::InRange(value, range, ctx, path)) value = std::move(before);
    };
    return *this;
}

template <class T>
template <class M>
TypeBuilder<T>& TypeBuilder<T>::Field(const char* name, M T::*member) {
    FieldInfo f;
    f.name = name;
    f.kindName = FieldTraits<M>::Kind();
    // The lambda keeps the member pointer, not an object, so one FieldInfo serves all instances.
    // The cast from void* adjusts nothing: o must be the address of the T itself, not of a derived
    // object.
    f.read = [member](void* o, const Json& j, ReadContext& ctx, const std::string& path) {
        FieldTraits<M>::Read(static_cast<T*>(o)->*member, j, ctx, path);
    };
    f.write = [member](const void* o) { return FieldTraits<M>::Write(static_cast<const T*>(o)->*member); };
    f.copy = [member](void* d, const void* s, CopyContext& ctx) {
        FieldTraits<M>::Copy(static_cast<T*>(d)->*member, static_cast<const T*>(s)->*member, ctx);
    };
    // Fields are stored in the order they are registered.
    _info.fields.push_back(std::move(f));
    return *this;
}

namespace reflect_detail {
/// Resolves a reference by a registered type's name: an object stands for its first
/// component of that type, as Ref<T> fields allow.
Object* AdaptToNamedType(Object* o, const char* typeName);

// ReadRef takes plain function pointers, which cannot capture a name. Making the name a template
// argument gives each name its own pair of functions instead.
template <TypeName Name>
struct NamedRef {
    static Object* Adapt(Object* o) { return AdaptToNamedType(o, Name.text); }
    static bool Accepts(Object* o) { return Adapt(o) != nullptr; }
};
}  // namespace reflect_detail

template <class T>
template <TypeName Name, class C>
TypeBuilder<T>& TypeBuilder<T>::RefField(const char* name, Ref<C> T::*member) {
    using Adapter = reflect_detail::NamedRef<Name>;
    FieldInfo f;
    f.name = name;
    f.kindName = std::string("object reference to ") + Name.text;
    f.read = [member](void* o, const Json& j, ReadContext& ctx, const std::string& path) {
        Ref<C>& v = static_cast<T*>(o)->*member;
        // C is never cast to or searched for here; the type check rests on the registered name.
        // The callback stores the handle of the object it is given without adapting it, and a null
        // target clears the reference.
        ReadRef(j, ctx, path, typeid(Component), &Adapter::Accepts, &Adapter::Adapt,
                [&v](Object* target) { v = Ref<C>::FromHandle(target ? target->handle() : Handle{}); });
    };
    f.write = [member](const void* o) { return WriteRef((static_cast<const T*>(o)->*member).handle()); };
    f.copy = [member](void* d, const void* s, CopyContext& ctx) {
        static_cast<T*>(d)->*member = Ref<C>::FromHandle(ctx.Map((static_cast<const T*>(s)->*member).handle()));
    };
    _info.fields.push_back(std::move(f));
    return *this;
}

// Fills the type-erased functions for T, stores the entry, then lets build add the fields. A
// function that T cannot support is left unset, so it has to be tested before use.
template <class T, class Base>
bool TypeRegistry::Add(const char* name, void (*build)(TypeBuilderBase&)) {
    TypeInfo info;
    info.name = name;
    info.type = std::type_index(typeid(T));
    if constexpr (std::is_base_of_v<Component, T>)
        info.kind = TypeKind::Component;
    else if constexpr (std::is_base_of_v<Asset, T>)
        info.kind = TypeKind::Asset;
    else if constexpr (std::is_base_of_v<Serializable, T>)
        info.kind = TypeKind::Polymorphic;
    else
        info.kind = TypeKind::Struct;
    if constexpr (!std::is_void_v<Base>) {
        static_assert(std::is_base_of_v<Base, T>, "ENGINE_TYPE: the base must be a base class of the type");
        // Goes through T* because a base may lie at a different address inside T, and a void*
        // carries no type from which to work out the offset.
        info.toBase = [](void* p) -> void* { return static_cast<Base*>(static_cast<T*>(p)); };
        info.baseType = std::type_index(typeid(Base));
        info.hasBase = true;
    }
    // Abstract types and those without a default constructor can be registered, but get no create
    // function.
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        info.create = []() -> void* { return new T(); };
    }
    // p must point to the T itself, as create returns it; a void* to a base part would give delete
    // the wrong address.
    info.destroy = [](void* p) { delete static_cast<T*>(p); };
    if constexpr (std::is_base_of_v<Object, T>) info.asObject = [](void* p) -> Object* { return static_cast<T*>(p); };
    if constexpr (std::is_base_of_v<Serializable, T>)
        info.asSerializable = [](void* p) -> Serializable* { return static_cast<T*>(p); };
    // The reverse of asObject, but checked: the result is null when the object is not a T.
    if constexpr (std::is_base_of_v<Object, T>)
        info.fromObject = [](Object* o) -> void* { return dynamic_cast<T*>(o); };
    if constexpr (std::is_base_of_v<Serializable, T>)
        info.fromSerializable = [](Serializable* s) -> void* { return dynamic_cast<T*>(s); };
    if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T>) info.callbackMask = CallbackMask<T>();
    // Inserted before build runs, so the builder writes its fields into the registry's own entry
    // and not into the moved-from local.
    TypeInfo& stored = Insert(std::move(info));
    TypeBuilder<T> builder(stored);
    build(builder);
    return true;
}

template <class E>
bool RegisterEnum(const char* name, std::vector<std::pair<std::string, E>> values) {
    EnumInfo info;
    info.name = name;
    // Values are kept as int, the same form the enum trait uses to pass them to ReadEnum and
    // WriteEnum.
    for (auto& [n, v] : values) info.values.push_back({n, static_cast<int>(v)});
    TypeRegistry::InsertEnum(typeid(E), std::move(info));
    return true;
}

}  // namespace engine
