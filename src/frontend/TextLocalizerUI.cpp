/*
 * Looks up a key in the current language and writes the result to the text widget on the same
 * object, at start and after each language change. The observer added in Start must be removed in
 * OnDestroy, and _observing records whether that is due.
 */
#include "frontend/TextLocalizerUI.h"

#include "core/NotificationExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "frontend/LanguageSetter.h"
#include "frontend/LocalizationSystem.h"

namespace kelvane {

ENGINE_TYPE(TextLocalizerUI, engine::Behaviour) { t.Field("localizedString", &TextLocalizerUI::localizedString); }

void TextLocalizerUI::Start() {
    // The widget interfaces are not components, so a cross-cast finds the component behind one;
    // with neither widget present, Refresh does nothing.
    if ((tmp = GetComponent<RichTextWidget>()))
        _widget = dynamic_cast<engine::Component*>(tmp);
    else if ((tmp1 = GetComponent<PlainTextWidget>()))
        _widget = dynamic_cast<engine::Component*>(tmp1);
    Refresh();
    AddObserver(this, &TextLocalizerUI::OnLanguageChanged, LanguageSetter::ChangedEvent);
    _observing = true;
}

void TextLocalizerUI::OnDestroy() {
    // An object destroyed before its Start has no observer to remove.
    if (_observing) RemoveObserver(this, &TextLocalizerUI::OnLanguageChanged, LanguageSetter::ChangedEvent);
    _observing = false;
}

void TextLocalizerUI::OnLanguageChanged(engine::Object*, NotificationArg) { Refresh(); }

void TextLocalizerUI::Refresh() {
    if (!_widget) return;
    const std::string text = LocalizationSystem::GetLocalizedValue(localizedString.key);
    if (tmp)
        tmp->SetText(text);
    else if (tmp1)
        tmp1->SetText(text);
}

}  // namespace kelvane
