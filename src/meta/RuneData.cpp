/*
 * Describes the rune asset's fields to reflection, looks up its texts and brings its effect into a
 * run. Apply copies the template, finds the Rune on the copy and hands it the player and the
 * bought level.
 */
#include "meta/RuneData.h"

#include "engine/core/Log.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Sprite.h"
#include "frontend/localization/LocalizationSystem.h"
#include "meta/Rune.h"
#include "player/PlayerController.h"

namespace kelvane {

ENGINE_TYPE(RuneData, engine::Asset) {
    t.Field("icon", &RuneData::icon)
        .Field("nameStringID", &RuneData::nameStringID)
        .Field("descriptionStringID", &RuneData::descriptionStringID)
        .Field("costPerLevel", &RuneData::costPerLevel, engine::FieldRange::AtLeast(0))
        .Field("runePrefab", &RuneData::runePrefab)
        .Field("level", &RuneData::level, engine::FieldRange::Between(0, RuneData::kMaxLevel));
}

std::string RuneData::nameString() const { return LocalizationSystem::GetLocalizedValue(nameStringID.key); }
std::string RuneData::description() const { return LocalizationSystem::GetLocalizedValue(descriptionStringID.key); }

void RuneData::Apply(Player::PlayerController* player) {
    if (!player) return;
    const engine::GameObject* prefab = runePrefab.get();
    if (!prefab) {
        engine::Log::Error("Rune '{}' has no rune template.", name);
        return;
    }
    // The player and level go to this copy, so the shared template keeps its authored state for
    // the next run.
    engine::GameObject* copy = engine::Instantiate(prefab);
    RuneSystem::Rune* rune = copy->GetComponent<RuneSystem::Rune>();
    if (!rune) {
        engine::Log::Error("Rune template '{}' carries no rune effect.", prefab->name);
        // The copy already exists at this point, so it is destroyed instead of staying behind
        // without an effect.
        engine::Object::Destroy(copy);
        return;
    }
    rune->Attach(player, level);
}

}  // namespace kelvane
