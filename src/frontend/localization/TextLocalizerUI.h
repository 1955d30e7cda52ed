#pragma once
// Keeps the text widget on its object showing its key in the current language.
#include "core/NotificationArg.h"
#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Text.h"
#include "frontend/localization/LocalizedString.h"

namespace kelvane {

class TextLocalizerUI : public engine::Behaviour {
public:
    LocalizedString localizedString;

    void Start() override;
    void OnDestroy() override;
    /// Shows another key's text from now on (and after language changes).
    void SetKey(const std::string& key);

    /// The widget found on the first frame: a text that takes markup if there is one
    /// (tmp), otherwise a plain one (tmp1).
    engine::Ref<engine::Text> tmp;
    engine::Ref<engine::Text> tmp1;

private:
    void OnLanguageChanged(engine::Object* sender, NotificationArg argument);
    void Refresh();
    engine::Subscription _languageChanges;
};

}  // namespace kelvane
