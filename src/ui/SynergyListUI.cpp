/*
 * Builds one list entry for each distinct powerup in the generator's pool that has prerequisites.
 * Update retries Fill each frame until the generator, its profile and the template are all
 * present; _filled then stops it.
 */
#include "ui/SynergyListUI.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/Reflect.h"
#include "powerups/PowerupGenerator.h"
#include "ui/PowerupDescription.h"

namespace kelvane::UI {

ENGINE_TYPE(SynergyListUI, engine::Behaviour) { t.Field("entryTemplate", &SynergyListUI::entryTemplate); }

void SynergyListUI::Update() {
    if (!_filled) Fill();
}

bool SynergyListUI::Fill() {
    PowerupSystem::PowerupGenerator* gen = PowerupSystem::PowerupGenerator::Instance.get();
    if (!gen || !gen->profile || !entryTemplate) return false;
    _filled = true;
    std::vector<Powerup*> seen;
    for (Powerup* p : gen->profile->powerupPool) {
        // Powerups without prerequisites are no synergies, and seen drops repeats: a pool of A, B,
        // A gives two entries.
        if (!p || p->prereqs.empty() || std::find(seen.begin(), seen.end(), p) != seen.end()) continue;
        seen.push_back(p);
        engine::GameObject* entry = engine::Instantiate(entryTemplate.get(), transform());
        // A copy of an inactive template would stay hidden without this.
        entry->SetActive(true);
        if (auto* d = entry->GetComponent<SynergyDescription>()) d->SetData(p);
        ++_count;
    }
    return true;
}

}  // namespace kelvane::UI
