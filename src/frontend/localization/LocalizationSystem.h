#pragma once
// One string table per language, filled from the localization resource on the first
// lookup; the current language picks the table that answers.
#include <memory>
#include <string>
#include <unordered_map>

#include "frontend/localization/CSVLoader.h"
#include "frontend/localization/Language.h"

namespace kelvane {

class LocalizationSystem {
public:
    using Table = std::unordered_map<std::string, std::string>;

    static inline Language language = Language::English;

    static inline Table localizedEN, localizedJP, localizedCH, localizedBR, localizedTC, localizedRU, localizedSP,
        localizedGR, localizedPL, localizedIT, localizedTR, localizedFR, localizedKR, localizedHU;

    static inline bool isInit = false;
    static inline std::unique_ptr<CSVLoader> csvLoader;

    /// Loads the resource and fills every table.
    static void Init();
    /// Refills each table from its column, in the order en, jp, ch, br, tc, ru, sp, gr,
    /// pl, it, tr, fr, kr, hu.
    static void UpdateDictionaries();
    /// The key's text in the current language; empty when the table lacks the key, the
    /// key itself when the language value is out of range.
    static std::string GetLocalizedValue(const std::string& key);

    /// The header id of a language's column ("en", "jp", ...), or null when out of range.
    static const char* ColumnId(Language language);
    /// The table of a language, or null when out of range.
    static Table* TableOf(Language language);
};

}  // namespace kelvane
