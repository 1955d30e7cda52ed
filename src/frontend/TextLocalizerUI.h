#pragma once
// Keeps the text widget on its object showing its key in the current language.
#include "core/NotificationArg.h"
#include "engine/core/Component.h"
#include "frontend/LocalizedString.h"
#include "frontend/TextWidgets.h"

namespace kelvane {

class TextLocalizerUI : public engine::Behaviour {
public:
    LocalizedString localizedString;

    void Start() override;
    void OnDestroy() override;

    /// The widget found on the first frame: the rich one if there is one, else the plain one.
    RichTextWidget* tmp = nullptr;
    PlainTextWidget* tmp1 = nullptr;

private:
    void OnLanguageChanged(engine::Object* sender, NotificationArg argument);
    void Refresh();
    bool _observing = false;
    // The component behind tmp or tmp1, so a widget destroyed on its own is not written to.
    engine::Ref<engine::Component> _widget;
};

}  // namespace kelvane
