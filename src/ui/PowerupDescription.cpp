/*
 * Draws a powerup's icon, name and description wherever one is shown, with PowerupFace::Show doing
 * the work for the card, the widget and the synergy entry. Bound classes reach it through Refresh,
 * the widget through SetProperties. A null powerup blanks the display rather than leaving the
 * previous one up.
 */
#include "ui/PowerupDescription.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "powerups/Powerup.h"

namespace kelvane::UI {

ENGINE_TYPE(PowerupFace, void) {
    t.Field("icon", &PowerupFace::icon)
        .Field("nameText", &PowerupFace::nameText)
        .Field("descriptionText", &PowerupFace::descriptionText);
}

using PowerupBinding = DataUIBinding<Powerup*>;
ENGINE_TYPE_NAMED("DataUIBinding.Powerup", PowerupBinding, engine::Behaviour) {
    KELVANE_DATA_UI_BINDING_FIELDS(PowerupBinding);
}
ENGINE_TYPE(PowerupDescription, PowerupBinding) { t.Field("face", &PowerupDescription::face); }
ENGINE_TYPE(SynergyDescription, PowerupBinding) {
    t.Field("face", &SynergyDescription::face).Field("prereqsText", &SynergyDescription::prereqsText);
}

using PowerupToggleGroupMenu = ToggleGroupMenu<Powerup*>;
ENGINE_TYPE_NAMED("ToggleGroupMenu.Powerup", PowerupToggleGroupMenu, engine::Behaviour) {
    KELVANE_TOGGLE_GROUP_MENU_FIELDS(PowerupToggleGroupMenu);
}
ENGINE_TYPE(PowerupMenu, PowerupToggleGroupMenu) {}

ENGINE_TYPE(PowerupWidget, engine::Behaviour) { t.Field("face", &PowerupWidget::face); }

std::string WithLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        // Near the end of the text compare looks at fewer than four characters and cannot match,
        // so no bounds check is needed. The tag in any other spelling is copied through unchanged.
        if (text.compare(i, 4, "<br>") == 0) {
            out += '\n';
            i += 4;
        } else {
            out += text[i++];
        }
    }
    return out;
}

void PowerupFace::Show(const Powerup* p) const {
    if (engine::Image* i = icon.get()) {
        i->sprite = p ? p->icon : nullptr;
        i->SetEnabled(p && p->icon);
    }
    if (engine::Text* t = nameText.get()) t->SetText(p ? p->nameString() : std::string());
    if (engine::Text* t = descriptionText.get()) t->SetText(p ? WithLineBreaks(p->description()) : std::string());
}

void SynergyDescription::Refresh() {
    face.Show(_data);
    if (engine::Text* t = prereqsText.get()) t->SetText(PrereqNames(_data));
}

std::string SynergyDescription::PrereqNames(const Powerup* p) {
    std::string out;
    if (!p) return out;
    for (const Powerup* pre : p->prereqs) {
        if (!pre) continue;
        // Testing out rather than the loop position keeps the separator right when nulls are
        // skipped: null, A, B gives "A + B".
        if (!out.empty()) out += " + ";
        out += pre->nameString();
    }
    return out;
}

}  // namespace kelvane::UI
