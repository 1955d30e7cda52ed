/*
 * Fills an evolution card's icon, name and description from the properties it is handed, blanking
 * them for a null evolution.
 */
#include "ui/GunEvoUI.h"

#include <string>

#include "engine/reflect/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "powerups/GunEvolution.h"
#include "ui/PowerupDescription.h"

namespace kelvane::UI {

ENGINE_TYPE(GunEvoUI, engine::Behaviour) {
    t.Field("icon", &GunEvoUI::icon).Field("nameText", &GunEvoUI::nameText).Field("descriptionText", &GunEvoUI::descriptionText);
}

void GunEvoUI::SetProperties(GunEvoProperties properties) {
    gunEvolution = properties.gunEvolution;
    const PowerupSystem::GunEvolution* e = gunEvolution;
    if (engine::Image* i = icon.get()) {
        i->sprite = e ? e->icon : nullptr;
        // Disables the image both for a null evolution and for one without an icon; in the second
        // case the texts still show.
        i->SetEnabled(e && e->icon);
    }
    if (engine::Text* t = nameText.get()) t->SetText(e ? e->nameString() : std::string());
    if (engine::Text* t = descriptionText.get()) t->SetText(e ? WithLineBreaks(e->description()) : std::string());
}

}  // namespace kelvane::UI
