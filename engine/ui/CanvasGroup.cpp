/*
 * Folds the settings of the enabled groups on and above an object into one answer. Each query
 * hands ForGroups a callback that visits groups from the object towards the root, and nothing is
 * cached, so a changed field counts on the next call.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"

namespace engine {

ENGINE_TYPE(CanvasGroup, Behaviour) {
    t.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

namespace {
// Walks the groups from the object up, stopping after one that ignores its parents.
template <class F>
void ForGroups(const GameObject* go, F&& f) {
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        bool stop = false;
        for (auto& c : t->gameObject()->components()) {
            auto* g = dynamic_cast<CanvasGroup*>(c.get());
            if (!g || !g->enabled() || g->IsDestroying()) continue;
            if (!f(*g)) return;
            // The flag is acted on only after the component loop, so every group on this object
            // still counts before its parents are skipped.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::GroupAlpha(const GameObject* go) {
    float a = 1.0f;
    ForGroups(go, [&](const CanvasGroup& g) {
        // Alphas of 0.5 on a child and 0.4 on its parent give 0.2; a null object gives 1.
        a *= g.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject* go) {
    bool ok = true;
    // The assigned value is also the callback's result, so the first group that says no ends the
    // walk.
    ForGroups(go, [&](const CanvasGroup& g) { return ok = g.interactable; });
    return ok;
}

bool CanvasGroup::GroupsBlockRaycasts(const GameObject* go) {
    bool ok = true;
    ForGroups(go, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts; });
    return ok;
}

}  // namespace engine
