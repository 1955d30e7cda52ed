#pragma once
// Tooltips: one panel per screen shows a short text beside what the pointer is over;
// each widget with a ToolTipText fills it on pointer enter and hides it on exit.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/EventData.h"
#include "frontend/localization/LocalizedString.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace kelvane {

class Tooltip : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> text;

    void Start() override;
    /// Shows the text just below and right of the screen rectangle it is for.
    void Show(const std::string& value, const engine::RectTransform* over);
    void Hide();
    bool shown() const;
};

class ToolTipText : public engine::Behaviour, public engine::IPointerEnterHandler, public engine::IPointerExitHandler {
public:
    /// Show tooltipString (looked up in the player's language) rather than tooltip.
    bool setToolTip = false;
    LocalizedString tooltipString;
    std::string tooltip;
    /// The panel; the screen's own when not set.
    engine::Ref<Tooltip> TP;

    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnDisable() override;

private:
    bool _showing = false;
};

}  // namespace kelvane
