/*
 * Writes the text for a localization key into a text widget on the same object. Start picks the
 * widget, shows the text and begins listening for language changes; each change or new key runs
 * Refresh again.
 */
#include "frontend/localization/TextLocalizerUI.h"

#include "core/NotificationExtensions.h"
#include "engine/core/GameObject.h"
#include "frontend/localization/LanguageSetter.h"
#include "frontend/localization/LocalizationSystem.h"

namespace kelvane {

ENGINE_TYPE(TextLocalizerUI, engine::Behaviour) { t.Field("localizedString", &TextLocalizerUI::localizedString); }

void TextLocalizerUI::Start() {
    for (engine::Text* text : GetComponents<engine::Text>())
        if (text->supportRichText) {
            tmp = text;
            break;
        }
    if (!tmp) tmp1 = GetComponent<engine::Text>();
    Refresh();
    _languageChanges = Observe(this, &TextLocalizerUI::OnLanguageChanged, LanguageSetter::ChangedEvent);
}

// Works before Start too: with no widget picked yet only the key is kept, and Start shows it.
void TextLocalizerUI::SetKey(const std::string& key) {
    localizedString.key = key;
    Refresh();
}

void TextLocalizerUI::OnDestroy() { _languageChanges.Reset(); }

void TextLocalizerUI::OnLanguageChanged(engine::Object*, NotificationArg) { Refresh(); }

void TextLocalizerUI::Refresh() {
    engine::Text* widget = tmp ? tmp.get() : tmp1.get();
    if (widget) widget->SetText(LocalizationSystem::GetLocalizedValue(localizedString.key));
}

}  // namespace kelvane
