/*
 * Registers a character's data fields by name with the reflection system and turns its two text
 * ids into display text through LocalizationSystem.
 */
#include "meta/CharacterData.h"

#include "engine/reflect/Reflect.h"
#include "frontend/localization/LocalizationSystem.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Sprite.h"
#include "powerups/Powerup.h"

namespace kelvane {

ENGINE_TYPE(CharacterData, engine::Asset) {
    t.Field("nameStringID", &CharacterData::nameStringID)
        .Field("descriptionStringID", &CharacterData::descriptionStringID)
        .Field("animController", &CharacterData::animController)
        .Field("uiAnimController", &CharacterData::uiAnimController)
        .Field("portrait", &CharacterData::portrait)
        .Field("icon", &CharacterData::icon)
        .Field("startHP", &CharacterData::startHP)
        .Field("passivePrefab", &CharacterData::passivePrefab)
        .Field("exclusivePowerups", &CharacterData::exclusivePowerups);
}

// Both getters build a new string from the key and store nothing, so a screen that keeps the text
// has to ask again after a language change.
std::string CharacterData::nameString() const { return LocalizationSystem::GetLocalizedValue(nameStringID.key); }
std::string CharacterData::description() const { return LocalizationSystem::GetLocalizedValue(descriptionStringID.key); }

}  // namespace kelvane
