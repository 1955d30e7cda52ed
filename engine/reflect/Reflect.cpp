/*
 * Keeps a registry of types and enums and uses it to read, write and copy objects field by field.
 * Each of these walks starts at the concrete type and follows the base links, converting the
 * object pointer at every step. Reading runs in two stages: ReadRef and ReadEventCalls queue
 * references by id in the ReadContext, and ResolveRefs must run once the file's objects are in
 * locals to assign fields and bind event methods. Bad input is reported through the context with
 * its path, and reading mostly goes on, so one pass can show several errors.
 */
#include "engine/reflect/Reflect.h"

#include <fmt/format.h>

#include <cmath>
#include <deque>
#include <limits>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// The maps and the base links hold pointers into types. A deque keeps those valid as entries are
// added at the end, where a vector would move them when it grows.
struct Registry {
    std::deque<TypeInfo> types;
    std::unordered_map<std::string, TypeInfo*> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
    std::unordered_map<std::type_index, EnumInfo> enums;
    // Cleared by each Insert, so that the next lookup through Linked connects the bases again.
    bool linked = false;
};

// A local static is built on first call, so registrations made during static initialisation find
// it ready whichever source file runs first.
Registry& Reg() {
    static Registry r;
    return r;
}

// Bases may register after their subclasses (static initialisation order), so the
// links are made on first use.
Registry& Linked() {
    Registry& r = Reg();
    if (!r.linked) {
        r.linked = true;
        for (TypeInfo& t : r.types) {
            if (!t.hasBase) continue;
            auto it = r.byType.find(t.baseType);
            // A type whose base is missing is still usable, but is not linked here, so walks over
            // its fields do not reach that base.
            if (it == r.byType.end()) {
                Log::Error("Type '{}' names a base that is not registered.", t.name);
                continue;
            }
            t.base = it->second;
        }
    }
    return r;
}

}  // namespace

namespace reflect_detail {
// The phrases carry their own article because callers put them straight after "found ".
std::string JsonTypeName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a bool";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "an integer";
        case Json::value_t::number_float: return "a number";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "a list";
        case Json::value_t::object: return "an object";
        default: return "an unsupported value";
    }
}
}  // namespace reflect_detail

// Searches from the concrete type upwards, so a field declared in a subclass hides one of the same
// name in a base. The pointer refers to the registry's own entry.
const FieldInfo* TypeInfo::FindField(const std::string& n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const MethodInfo& m : t->methods)
            if (m.name == n) return &m;
    return nullptr;
}

// If several names share a value, the first in values is returned, so that is the name WriteEnum
// puts out.
const std::string* EnumInfo::NameOf(int v) const {
    for (auto& [n, x] : values)
        if (x == v) return &n;
    return nullptr;
}

const int* EnumInfo::ValueOf(const std::string& n) const {
    for (auto& [name, x] : values)
        if (name == n) return &x;
    return nullptr;
}

// A repeated name leaves the first entry in the maps and returns it. The same C++ type under a
// second name is accepted: both names can then be found, while lookup by type gives the later
// entry.
TypeInfo& TypeRegistry::Insert(TypeInfo info) {
    Registry& r = Reg();
    r.linked = false;
    if (auto it = r.byName.find(info.name); it != r.byName.end()) {
        Log::Error("Type name '{}' is registered twice; the second registration is ignored.", info.name);
        return *it->second;
    }
    r.types.push_back(std::move(info));
    // info has been moved from, so the map keys must be taken from the stored entry.
    TypeInfo& t = r.types.back();
    r.byName[t.name] = &t;
    r.byType[t.type] = &t;
    return t;
}

void TypeRegistry::InsertEnum(std::type_index type, EnumInfo info) { Reg().enums[type] = std::move(info); }

const TypeInfo* TypeRegistry::Find(const std::string& name) {
    Registry& r = Linked();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    Registry& r = Linked();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

// Needs no base links, so it reads the registry directly and can be called while types are still
// being registered without linking them early.
std::string TypeRegistry::NameOf(std::type_index type) {
    auto& r = Reg();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? std::string() : it->second->name;
}

// typeid on the dereferenced object gives its dynamic type, and the lookup is exact: an instance
// of an unregistered subclass yields null even if its base is registered.
const TypeInfo* TypeRegistry::TypeOf(const Object* o) { return o ? Find(std::type_index(typeid(*o))) : nullptr; }

const TypeInfo* TypeRegistry::TypeOf(const Serializable* s) { return s ? Find(std::type_index(typeid(*s))) : nullptr; }

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (TypeInfo& t : Linked().types) out.push_back(&t);
    return out;
}

// Works without linking, as enums have no bases. The pointer stays valid when more enums are
// added, because unordered_map does not move its elements; registering the same enum again
// replaces the contents behind it.
const EnumInfo* TypeRegistry::FindEnum(std::type_index type) {
    auto& e = Reg().enums;
    auto it = e.find(type);
    return it == e.end() ? nullptr : &it->second;
}

// Logs a missing registration but still returns null, which callers have to handle;
// ReadPolymorphic does so by returning null.
const TypeInfo* RequireType(std::type_index t) {
    const TypeInfo* info = TypeRegistry::Find(t);
    if (!info) Log::Error("Type '{}' is used in a serialized field but not registered.", t.name());
    return info;
}

// --- fields ---

namespace {
// These four keys are accepted on records of any type, whether or not a field has that name.
bool KnownKey(const TypeInfo* type, const std::string& key) {
    if (key == "type" || key == "id" || key == "enabled" || key == "//") return true;
    return type->FindField(key) != nullptr;
}
}  // namespace

// A key that is absent leaves the field as it was, so a new object keeps its constructor's value.
// A null type or object is skipped without an error.
void ReadFields(const TypeInfo* type, void* obj, const Json& j, ReadContext& ctx, const std::string& path) {
    if (!type || !obj) return;
    // Records nest through fields of their own kind; the count spans every file being read.
    static thread_local int depth = 0;
    if (depth >= ReadContext::MaxRecordDepth) {
        ctx.Error(path, "records nest more than " + std::to_string(ReadContext::MaxRecordDepth) + " deep");
        return;
    }
    // The destructor lowers the count on each way out, exceptions included. It is declared after
    // the limit check, so a refused record never raises the count.
    struct Deeper {
        Deeper() { ++depth; }
        ~Deeper() { --depth; }
    } deeper;
    if (!j.is_object()) {
        ctx.Error(path, "expected an object, found " + reflect_detail::JsonTypeName(j));
        return;
    }
    if (!ctx.allowUnknownFields) {
        // An unknown key is reported but does not stop the known fields from being read.
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!KnownKey(type, it.key())) ctx.Error(path + "." + it.key(), "unknown field '" + it.key() + "' for type " + type->name);
    }
    void* p = obj;
    for (const TypeInfo* t = type; t; t = t->base) {
        for (const FieldInfo& f : t->fields) {
            auto it = j.find(f.name);
            if (it != j.end()) f.read(p, *it, ctx, path + "." + f.name);
        }
        // Accessors at each level expect a pointer to the class that declared them. With multiple
        // inheritance the base part can lie at another address, so p is converted before moving
        // up.
        if (t->base && t->toBase) p = t->toBase(p);
    }
}

// Starts from an empty object, so a null type or object gives {} and not null.
Json WriteFields(const TypeInfo* type, const void* obj) {
    Json j = Json::object();
    if (!type || !obj) return j;
    void* p = const_cast<void*>(obj);
    for (const TypeInfo* t = type; t; t = t->base) {
        for (const FieldInfo& f : t->fields) j[f.name] = f.write(p);
        if (t->base && t->toBase) p = t->toBase(p);
    }
    return j;
}

// dst and src must both point to an object of exactly this type. The two pointers climb together,
// so each copy function receives the matching part of both.
void CopyFields(const TypeInfo* type, void* dst, const void* src, CopyContext& ctx) {
    if (!type || !dst || !src) return;
    void* d = dst;
    void* s = const_cast<void*>(src);
    for (const TypeInfo* t = type; t; t = t->base) {
        for (const FieldInfo& f : t->fields) f.copy(d, s, ctx);
        if (t->base && t->toBase) {
            d = t->toBase(d);
            s = t->toBase(s);
        }
    }
}

// The caller takes ownership of the returned object. Null means that none was made; errors inside
// single fields are reported, but the object is returned all the same.
Serializable* ReadPolymorphic(const TypeInfo* base, const Json& j, ReadContext& ctx, const std::string& path) {
    if (!base) return nullptr;
    if (!j.is_object()) {
        ctx.Error(path, "expected an object with a \"type\", found " + reflect_detail::JsonTypeName(j));
        return nullptr;
    }
    auto it = j.find("type");
    if (it == j.end() || !it->is_string()) {
        ctx.Error(path, "missing \"type\" (expected a kind of " + base->name + ")");
        return nullptr;
    }
    const TypeInfo* t = TypeRegistry::Find(it->get<std::string>());
    if (!t) {
        ctx.Error(path + ".type", "unknown type '" + it->get<std::string>() + "'");
        return nullptr;
    }
    // Checked before anything is created, because the caller will treat the result as a kind of
    // base.
    if (!t->IsA(base)) {
        ctx.Error(path + ".type", "type '" + t->name + "' is not a kind of " + base->name);
        return nullptr;
    }
    if (!t->create || !t->asSerializable) {
        ctx.Error(path + ".type", "type '" + t->name + "' cannot be created (abstract)");
        return nullptr;
    }
    void* obj = t->create();
    ReadFields(t, obj, j, ctx, path);
    // obj points to the concrete class as void*, so it needs the type's own conversion to reach
    // its Serializable part.
    return t->asSerializable(obj);
}

// Looks up the dynamic type, so a subclass held through a base pointer is copied whole. The caller
// owns the result.
Serializable* ClonePolymorphic(const Serializable* src, CopyContext& ctx) {
    const TypeInfo* t = TypeRegistry::TypeOf(src);
    if (!t || !t->create) {
        Log::Error("Cannot copy an object of unregistered type '{}'.", typeid(*src).name());
        return nullptr;
    }
    void* obj = t->create();
    CopyFields(t, obj, t->fromSerializable(const_cast<Serializable*>(src)), ctx);
    return t->asSerializable(obj);
}

Json WritePolymorphic(const Serializable* s) {
    const TypeInfo* t = TypeRegistry::TypeOf(s);
    if (!t) return nullptr;
    Json j = WriteFields(t, t->fromSerializable(const_cast<Serializable*>(s)));
    // Added after the fields so that it wins over a field called "type"; ReadPolymorphic needs it
    // to choose the class.
    j["type"] = t->name;
    return j;
}

// --- references ---

void ReadRef(const Json& j, ReadContext& ctx, const std::string& path, const std::type_info& expected,
             bool (*accepts)(Object*), Object* (*adapt)(Object*), std::function<void(Object*)> assign) {
    // An explicit null clears the field at once, unlike a missing key, for which ReadFields never
    // gets here.
    if (j.is_null()) {
        assign(nullptr);
        return;
    }
    if (j.is_string()) {
        if (!ReflectHooks::loadTemplate) return ctx.Error(path, "no template loader is installed");
        GameObject* root = ReflectHooks::loadTemplate(j.get<std::string>(), ctx, path);
        if (!root) return;
        // A template path gives its root object, while the field may want one of its components;
        // adapt makes that choice and returns null if there is none.
        Object* o = adapt(root);
        if (!o) return ctx.Error(path, "template '" + j.get<std::string>() + "' has no " + expected.name());
        assign(o);
        return;
    }
    if (j.is_object() && j.contains("ref") && j["ref"].is_number_integer()) {
        int64_t id = j["ref"].get<int64_t>();
        // Resolved once the whole file is read; the setter is kept until then.
        ctx.pendingRefs.push_back({id, path, &expected, accepts});
        // Pushed together with the entry above: ResolveRefs pairs the two lists by index, so
        // neither may grow without the other.
        ctx.pendingAssigns.push_back({std::move(assign), adapt});
        return;
    }
    ctx.Error(path, "expected {\"ref\": id}, a template path or null, found " + reflect_detail::JsonTypeName(j));
}

namespace reflect_detail {
// Takes o itself if it is of the wanted type, and otherwise the first fitting component on the
// same object. A reference to an object can thus fill a component field, and one component can
// stand for a sibling.
Object* AdaptToNamedType(Object* o, const char* typeName) {
    const TypeInfo* wanted = TypeRegistry::Find(typeName);
    if (!o || !wanted) return nullptr;
    auto isWanted = [wanted](Object* x) {
        const TypeInfo* t = TypeRegistry::TypeOf(x);
        return t && t->IsA(wanted);
    };
    if (isWanted(o)) return o;
    GameObject* go = dynamic_cast<GameObject*>(o);
    if (!go)
        if (auto* c = dynamic_cast<Component*>(o)) go = c->gameObject();
    if (!go) return nullptr;
    for (auto& comp : go->components())
        if (isWanted(comp.get())) return comp.get();
    return nullptr;
}
}  // namespace reflect_detail

// A handle that no longer resolves is written as null, which ReadRef takes as no reference.
Json WriteRef(Handle h) {
    if (!ObjectTable::Resolve(h)) return nullptr;
    return Json{{"ref", h.index}};
}

// Replaces the calls already in the list, but leaves them alone if j is not a list. The queued
// entries keep the address of calls, so the list must stay where it is, with its order unchanged,
// until ResolveRefs has run.
void ReadEventCalls(PersistentCallList& calls, const Json& j, ReadContext& ctx, const std::string& path) {
    if (!j.is_array()) return ctx.Error(path, "expected a list of calls, found " + reflect_detail::JsonTypeName(j));
    calls.clear();
    calls.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        std::string p = path + "[" + std::to_string(i) + "]";
        const Json& c = j[i];
        if (!c.is_object() || !c.contains("target") || !c.contains("method") || !c["method"].is_string()) {
            ctx.Error(p, "expected {\"target\": {\"ref\": id}, \"method\": name}");
            continue;
        }
        // Extra keys are reported, yet the call itself is kept.
        for (auto it = c.begin(); it != c.end(); ++it)
            if (it.key() != "target" && it.key() != "method" && it.key() != "arg")
                ctx.Error(p + "." + it.key(), "unknown field '" + it.key() + "' in an event call");
        const Json& target = c["target"];
        if (!target.is_object() || !target.contains("ref") || !target["ref"].is_number_integer()) {
            ctx.Error(p + ".target", "expected {\"ref\": id}");
            continue;
        }
        PersistentCall call;
        call.method = c["method"].get<std::string>();
        calls.push_back(std::move(call));
        // The index is the place in calls, not i, since malformed entries are skipped. If the
        // second of three is bad, the third has path [2] but index 1. A missing "arg" is stored as
        // null, which BindMethod reads as no fixed argument.
        ctx.pendingCalls.push_back({&calls, calls.size() - 1, target["ref"].get<int64_t>(), p,
                                    c.contains("arg") ? c["arg"] : Json(nullptr)});
    }
}

Json WriteEventCalls(const PersistentCallList& calls) {
    Json a = Json::array();
    for (auto& c : calls) a.push_back({{"target", WriteRef(c.target)}, {"method", c.method}});
    return a;
}

namespace {
/// Finds a method on an object's registered type and binds it for later calls.
std::function<void(Object*, const void*, const std::type_info*)> BindMethod(Object* target, const std::string& name,
                                                                           const Json& arg, std::string& error) {
    // On failure the result is an empty function and error says why. A subclass method is found
    // before a base method of the same name.
    const TypeInfo* type = TypeRegistry::TypeOf(target);
    if (!type) {
        error = "the target's type is not registered";
        return nullptr;
    }
    // Walk to the class that declares the method, remembering how far to convert.
    int depth = 0;
    const MethodInfo* method = nullptr;
    for (const TypeInfo* t = type; t && !method; t = t->base, ++depth)
        for (const MethodInfo& m : t->methods)
            if (m.name == name) {
                method = &m;
                break;
            }
    if (!method) {
        error = "type " + type->name + " has no method '" + name + "'";
        return nullptr;
    }
    // The loop raises depth once more after the match. A method on the direct base leaves it at 2,
    // and the one conversion needed is what remains after this step; a method on the type itself
    // ends at 0.
    --depth;
    // A method that takes an argument, with none fixed in the file, gets the value the event
    // passes when it fires. In the other cases arg is used.
    const bool dynamic = method->takesArgument && arg.is_null();
    std::string methodName = name;
    // Everything is captured by value, so the function outlives this call; type and method point
    // into registry entries, which are not removed. The target is passed in at each call and must
    // be of the type bound here.
    return [type, depth, method, arg, dynamic, methodName](Object* o, const void* eventArg, const std::type_info* eventType) {
        void* p = type->fromObject(o);
        const TypeInfo* t = type;
        for (int i = 0; i < depth && p; ++i, t = t->base) p = t->toBase(p);
        if (!p) return;
        if (!dynamic) {
            method->invoke(p, arg);
        } else if (!eventType || !method->invokeDynamic(p, eventArg, *eventType)) {
            Log::Error("Event call '{}' needs an argument of its parameter's type; the event gives none that fits.", methodName);
        }
    };
}
}  // namespace

// Run this once locals holds all the objects of the file. An entry that fails is reported and
// skipped, so its field keeps the value it had and the others are still resolved.
void ReadContext::ResolveRefs() {
    for (size_t i = 0; i < pendingRefs.size(); ++i) {
        auto& r = pendingRefs[i];
        auto it = locals.find(r.id);
        if (it == locals.end()) {
            Error(r.path, "dangling reference: no object or component with id " + std::to_string(r.id) + " in this file");
            continue;
        }
        // Tested before adapt so that a wrong kind of target is reported and never reaches the
        // setter.
        if (!r.accepts(it->second)) {
            Error(r.path, "reference to id " + std::to_string(r.id) + " has the wrong type (expected " + r.expected->name() + ")");
            continue;
        }
        // Same index as pendingRefs, including after skipped entries, because nothing is removed
        // until both loops' work on the pair is done.
        auto& a = pendingAssigns[i];
        a.assign(a.adapt(it->second));
    }
    pendingRefs.clear();
    pendingAssigns.clear();
    for (auto& c : pendingCalls) {
        auto it = locals.find(c.id);
        if (it == locals.end()) {
            Error(c.path + ".target", "dangling reference: no object or component with id " + std::to_string(c.id) + " in this file");
            continue;
        }
        PersistentCall& call = (*c.calls)[c.index];
        std::string error;
        Object* target = it->second;
        call.invoke = BindMethod(target, call.method, c.arg, error);
        // A call aimed at an object goes to the first of its components that has the
        // method, as a component reference may name its object.
        if (auto* go = dynamic_cast<GameObject*>(target); go && !call.invoke) {
            for (auto& comp : go->components()) {
                // Messages from the components are dropped, so if none of them has the method, the
                // report names the type of the object that the file pointed at.
                std::string ignored;
                if ((call.invoke = BindMethod(comp.get(), call.method, c.arg, ignored))) {
                    target = comp.get();
                    break;
                }
            }
        }
        if (!call.invoke) {
            Error(c.path + ".method", error);
            continue;
        }
        // Stored last, as target may have changed from the object to one of its components; invoke
        // was bound for that type and must be given that same target.
        call.target = target->handle();
    }
    pendingCalls.clear();
}

// --- values ---

std::string FieldRange::ToString() const {
    // An infinite bound counts as open: 0.5 to infinity gives ">= 0.5", minus infinity to 1.5
    // gives "<= 1.5", and two finite bounds give "0.5..1.5".
    constexpr double inf = std::numeric_limits<double>::infinity();
    if (max == inf) return fmt::format(">= {}", min);
    if (min == -inf) return fmt::format("<= {}", max);
    return fmt::format("{}..{}", min, max);
}

std::string OutOfRangeMessage(double value, const FieldRange& range) {
    return fmt::format("out of range: {} (expected {})", value, range.ToString());
}

// j must already be known to be a number, as ReadFloats checks. On failure out is left untouched.
bool ReadFiniteNumber(double& out, const Json& j, ReadContext& ctx, const std::string& path, bool asFloat) {
    const double d = j.get<double>();
    if (!std::isfinite(d)) {
        ctx.Error(path, "expected a finite number, found " + j.dump());
        return false;
    }
    // A double can be finite and still not fit: 1e39 is above the largest float, about 3.4e38, so
    // the later cast could not hold it.
    if (asFloat && std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
        ctx.Error(path, "number " + j.dump() + " is too large for this field");
        return false;
    }
    out = d;
    return true;
}

// Values are stored as they are read, so those before a bad one stay changed. A list may have minN
// to n numbers, and places beyond its end keep what the caller put there.
void ReadFloats(float* out, int n, int minN, const Json& j, ReadContext& ctx, const std::string& path, const char* what) {
    static const char* names[] = {"x", "y", "z", "w"};
    if (j.is_array()) {
        if (static_cast<int>(j.size()) < minN || static_cast<int>(j.size()) > n) {
            ctx.Error(path, std::string("expected a ") + what + " of " + std::to_string(minN) +
                                (minN == n ? "" : " to " + std::to_string(n)) + " numbers");
            return;
        }
        for (size_t i = 0; i < j.size(); ++i) {
            const std::string p = path + "[" + std::to_string(i) + "]";
            if (!j[i].is_number()) return ctx.Error(p, "expected a number");
            double d = 0;
            if (!ReadFiniteNumber(d, j[i], ctx, p, true)) return;
            out[i] = static_cast<float>(d);
        }
        return;
    }
    // names has four entries, hence the limit on n. minN does not apply to this form: {"y": 2}
    // sets only out[1] and leaves the rest.
    if (j.is_object() && n <= 4) {
        for (int i = 0; i < n; ++i) {
            auto it = j.find(names[i]);
            if (it == j.end()) continue;
            const std::string p = path + "." + names[i];
            if (!it->is_number()) return ctx.Error(p, "expected a number");
            double d = 0;
            if (!ReadFiniteNumber(d, *it, ctx, p, true)) return;
            out[i] = static_cast<float>(d);
        }
        return;
    }
    ctx.Error(path, std::string("expected a ") + what + ", found " + reflect_detail::JsonTypeName(j));
}

void FieldTraits<Color>::Read(Color& v, const Json& j, ReadContext& ctx, const std::string& path) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (!s.empty() && s[0] == '#') s.erase(0, 1);
        // The length and digit checks come before any conversion, since stoi throws on text
        // without digits and would quietly stop at a stray character.
        if ((s.size() != 6 && s.size() != 8) || s.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            return ctx.Error(path, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        auto byte = [&](size_t i) { return static_cast<uint8_t>(std::stoi(s.substr(i, 2), nullptr, 16)); };
        // "#FF8000" gives the bytes 255, 128 and 0, with alpha 255 because there is no fourth
        // pair.
        v = Color::FromBytes(byte(0), byte(2), byte(4), s.size() == 8 ? byte(6) : 255);
        return;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Alpha starts at 1 and not at the old v.a, so a list of three numbers means an opaque
        // colour.
        float f[4] = {v.r, v.g, v.b, 1.0f};
        ReadFloats(f, 4, 3, j, ctx, path, "Color");
        v = {f[0], f[1], f[2], f[3]};
        return;
    }
    ctx.Error(path, "expected a colour \"#RRGGBB\" or [r, g, b, a], found " + reflect_detail::JsonTypeName(j));
}

// Written as four numbers, a form that Read accepts, so channels are not rounded to bytes.
Json FieldTraits<Color>::Write(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }

void ReadEnum(int& v, const EnumInfo* info, const Json& j, ReadContext& ctx, const std::string& path) {
    if (!info) return ctx.Error(path, "enum type is not registered");
    if (j.is_string()) {
        if (const int* x = info->ValueOf(j.get<std::string>())) {
            v = *x;
            return;
        }
        return ctx.Error(path, "unknown " + info->name + " value '" + j.get<std::string>() + "'");
    }
    if (j.is_number_integer()) {
        // Numbers are allowed for values an editor wrote out, but only ones the enum has.
        const bool fits = j.is_number_unsigned() ? j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                                                 : std::in_range<int>(j.get<int64_t>());
        // The range test must come first, as the casts could turn a huge number into a valid one:
        // 18446744073709551615 read as int64_t becomes -1, which the enum might have.
        if (!fits || !info->NameOf(static_cast<int>(j.get<int64_t>())))
            return ctx.Error(path, "no " + info->name + " value is " + j.dump());
        v = static_cast<int>(j.get<int64_t>());
        return;
    }
    ctx.Error(path, "expected a " + info->name + " name, found " + reflect_detail::JsonTypeName(j));
}

// Falls back to the plain number if the enum is not registered or has no name for v.
Json WriteEnum(int v, const EnumInfo* info) {
    if (info)
        if (const std::string* n = info->NameOf(v)) return *n;
    return v;
}

}  // namespace engine
