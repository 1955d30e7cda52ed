#pragma once
#include <cstdint>

namespace kelvane {

/// Languages of the string tables; the value is stored under the "Language" preference.
enum class Language : int32_t {
    English = 0,
    Japanese = 1,
    Chinese = 2,
    BrazilPortuguese = 3,
    TChinese = 4,
    Russian = 5,
    Spanish = 6,
    German = 7,
    Polish = 8,
    Italian = 9,
    Turkish = 10,
    French = 11,
    Korean = 12,
    Hungarian = 13,
};

}  // namespace kelvane
