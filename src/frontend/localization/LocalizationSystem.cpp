/*
 * Answers text lookups from one table per language. The first lookup runs Init, which loads the
 * resource and fills all the tables, so a later language change only picks another table and reads
 * nothing again. The kColumns list ties each language to its header id and its table, and both the
 * filling and the lookups go through it.
 */
#include "frontend/localization/LocalizationSystem.h"

#include "engine/core/ResetRegistry.h"

namespace kelvane {

namespace {
// One language's row; a new language needs a row here to be filled and found.
struct Column {
    Language language;
    const char* id;
    LocalizationSystem::Table* table;
};

// In the order the tables are filled.
const Column kColumns[] = {
    {Language::English, "en", &LocalizationSystem::localizedEN},
    {Language::Japanese, "jp", &LocalizationSystem::localizedJP},
    {Language::Chinese, "ch", &LocalizationSystem::localizedCH},
    {Language::BrazilPortuguese, "br", &LocalizationSystem::localizedBR},
    {Language::TChinese, "tc", &LocalizationSystem::localizedTC},
    {Language::Russian, "ru", &LocalizationSystem::localizedRU},
    {Language::Spanish, "sp", &LocalizationSystem::localizedSP},
    {Language::German, "gr", &LocalizationSystem::localizedGR},
    {Language::Polish, "pl", &LocalizationSystem::localizedPL},
    {Language::Italian, "it", &LocalizationSystem::localizedIT},
    {Language::Turkish, "tr", &LocalizationSystem::localizedTR},
    {Language::French, "fr", &LocalizationSystem::localizedFR},
    {Language::Korean, "kr", &LocalizationSystem::localizedKR},
    {Language::Hungarian, "hu", &LocalizationSystem::localizedHU},
};

// Null means the value has no row, and the callers pass that on as null. The pointer refers to a
// static array and stays valid.
const Column* Find(Language language) {
    for (const Column& c : kColumns)
        if (c.language == language) return &c;
    return nullptr;
}
}  // namespace

// isInit is set even when the resource could not be read: the tables are then empty and later
// lookups do not try the load again.
void LocalizationSystem::Init() {
    csvLoader = std::make_unique<CSVLoader>();
    csvLoader->LoadCSV();
    UpdateDictionaries();
    isInit = true;
}

// Needs the csvLoader that Init creates. Each table is replaced whole, so keys gone from the text
// do not linger.
void LocalizationSystem::UpdateDictionaries() {
    for (const Column& c : kColumns) *c.table = csvLoader->GetDictionaryValues(c.id);
}

// A missing key gives an empty text, not the key, so the gap shows as a blank widget.
std::string LocalizationSystem::GetLocalizedValue(const std::string& key) {
    if (!isInit) Init();
    const Table* table = TableOf(language);
    if (!table) return key;
    auto found = table->find(key);
    return found == table->end() ? std::string() : found->second;
}

const char* LocalizationSystem::ColumnId(Language language) {
    const Column* c = Find(language);
    return c ? c->id : nullptr;
}

LocalizationSystem::Table* LocalizationSystem::TableOf(Language language) {
    const Column* c = Find(language);
    return c ? c->table : nullptr;
}

// The tables, isInit and the loader are registered together: emptied tables with isInit still true
// would leave every lookup blank.
ENGINE_RESET(LocalizationSystem, language);
ENGINE_RESET(LocalizationSystem, localizedEN);
ENGINE_RESET(LocalizationSystem, localizedJP);
ENGINE_RESET(LocalizationSystem, localizedCH);
ENGINE_RESET(LocalizationSystem, localizedBR);
ENGINE_RESET(LocalizationSystem, localizedTC);
ENGINE_RESET(LocalizationSystem, localizedRU);
ENGINE_RESET(LocalizationSystem, localizedSP);
ENGINE_RESET(LocalizationSystem, localizedGR);
ENGINE_RESET(LocalizationSystem, localizedPL);
ENGINE_RESET(LocalizationSystem, localizedIT);
ENGINE_RESET(LocalizationSystem, localizedTR);
ENGINE_RESET(LocalizationSystem, localizedFR);
ENGINE_RESET(LocalizationSystem, localizedKR);
ENGINE_RESET(LocalizationSystem, localizedHU);
ENGINE_RESET(LocalizationSystem, isInit);
ENGINE_RESET(LocalizationSystem, csvLoader);

}  // namespace kelvane
