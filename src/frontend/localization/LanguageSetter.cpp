/*
 * Sets the language that LocalizationSystem answers in, from the stored preference at Awake and
 * from the menu's setters afterwards. The setters all go through Set, which changes the language,
 * stores it and posts ChangedEvent so that the observing widgets look their texts up again. Awake
 * posts nothing and stores nothing.
 */
#include "frontend/localization/LanguageSetter.h"

#include "core/NotificationExtensions.h"
#include "engine/platform/Preferences.h"
#include "engine/reflect/Reflect.h"
#include "frontend/localization/LocalizationSystem.h"

namespace kelvane {

ENGINE_TYPE(LanguageSetter, engine::Behaviour) {
    t.Method("SetEN", &LanguageSetter::SetEN)
        .Method("SetJP", &LanguageSetter::SetJP)
        .Method("SetCH", &LanguageSetter::SetCH)
        .Method("SetBR", &LanguageSetter::SetBR)
        .Method("SetTC", &LanguageSetter::SetTC)
        .Method("SetFR", &LanguageSetter::SetFR)
        .Method("SetIT", &LanguageSetter::SetIT)
        .Method("SetGR", &LanguageSetter::SetGR)
        .Method("SetPL", &LanguageSetter::SetPL)
        .Method("SetSP", &LanguageSetter::SetSP)
        .Method("SetRU", &LanguageSetter::SetRU)
        .Method("SetTR", &LanguageSetter::SetTR)
        .Method("SetKR", &LanguageSetter::SetKR)
        .Method("SetHU", &LanguageSetter::SetHU);
}

namespace {
const std::string kLanguageKey = "Language";
}

void LanguageSetter::Awake() {
    // A stored number that names no language reads as English.
    const int stored = engine::Preferences::GetInt(kLanguageKey, 0);
    // The range test relies on the enum running without gaps from English (0) to Hungarian (13):
    // 13 is accepted, while -1 and 14 become English. A language added after Hungarian must move
    // the upper bound.
    const bool known = stored >= static_cast<int>(Language::English) && stored <= static_cast<int>(Language::Hungarian);
    // The player's stored choice stands: a scene that switched everyone to one fixed
    // language would throw that choice away at every load.
    LocalizationSystem::language = known ? static_cast<Language>(stored) : Language::English;
}

// The language has to change before the event is posted, because observers look up their texts
// while handling it and would otherwise redraw in the old language.
void LanguageSetter::Set(Language language) {
    LocalizationSystem::language = language;
    engine::Preferences::SetInt(kLanguageKey, static_cast<int>(language));
    PostNotification(this, ChangedEvent);
}

void LanguageSetter::SetEN() { Set(Language::English); }
void LanguageSetter::SetJP() { Set(Language::Japanese); }
void LanguageSetter::SetCH() { Set(Language::Chinese); }
void LanguageSetter::SetBR() { Set(Language::BrazilPortuguese); }
void LanguageSetter::SetTC() { Set(Language::TChinese); }
void LanguageSetter::SetFR() { Set(Language::French); }
void LanguageSetter::SetIT() { Set(Language::Italian); }
// GR stands for German here, as "gr" does among the table's column ids.
void LanguageSetter::SetGR() { Set(Language::German); }
void LanguageSetter::SetPL() { Set(Language::Polish); }
void LanguageSetter::SetSP() { Set(Language::Spanish); }
void LanguageSetter::SetRU() { Set(Language::Russian); }
void LanguageSetter::SetTR() { Set(Language::Turkish); }
void LanguageSetter::SetKR() { Set(Language::Korean); }
void LanguageSetter::SetHU() { Set(Language::Hungarian); }

}  // namespace kelvane
