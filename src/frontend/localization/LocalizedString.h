#pragma once
// A text in data assets, held as its localization key and looked up at each read.
// Content writes it as the bare key ("nameString": "hero_name").
#include <string>
#include <utility>

#include "engine/reflect/Reflect.h"

namespace kelvane {

struct LocalizedString {
    LocalizedString() = default;
    LocalizedString(std::string key) : key(std::move(key)) {}
    LocalizedString(const char* key) : key(key) {}

    std::string key;
};

}  // namespace kelvane

namespace engine {

/// A localized string reads from a key string (or {"key": ...}) and writes the key.
template <>
struct FieldTraits<kelvane::LocalizedString> {
    static std::string Kind() { return "localized string"; }
    static void Read(kelvane::LocalizedString& v, const Json& j, ReadContext& ctx, const std::string& path) {
        if (j.is_string()) {
            v.key = j.get<std::string>();
        } else if (j.is_object() && j.size() == 1 && j.contains("key") && j["key"].is_string()) {
            v.key = j["key"].get<std::string>();
        } else {
            ctx.Error(path, "expected a localization key string, found " + reflect_detail::JsonTypeName(j));
        }
    }
    static Json Write(const kelvane::LocalizedString& v) { return v.key; }
    static void Copy(kelvane::LocalizedString& d, const kelvane::LocalizedString& s, CopyContext&) { d = s; }
};

}  // namespace engine
