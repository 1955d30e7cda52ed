#pragma once
// A text in data assets, held as its localization key and looked up at each read.
#include <string>
#include <utility>

namespace kelvane {

struct LocalizedString {
    LocalizedString() = default;
    LocalizedString(std::string key) : key(std::move(key)) {}
    LocalizedString(const char* key) : key(key) {}

    std::string key;
};

}  // namespace kelvane
