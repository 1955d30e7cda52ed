#pragma once
// Fades and gates a whole subtree: alpha multiplies down nested groups, and any group
// that is not interactable or does not block raycasts switches that off for all below
// it (a group with ignoreParentGroups starts afresh).
#include "engine/core/Component.h"
#include "engine/tween/TweenTargets.h"

namespace engine {

class CanvasGroup : public Behaviour, public ITweenColorTarget {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    /// Product of the alphas of the enabled groups on and above the object.
    static float GroupAlpha(const GameObject* go);
    /// False when an enabled group on or above the object is not interactable.
    static bool GroupsAllowInteraction(const GameObject* go);
    /// False when an enabled group on or above the object lets rays through.
    static bool GroupsBlockRaycasts(const GameObject* go);

    Color GetTweenColor() const override { return {1, 1, 1, alpha}; }
    void SetTweenColor(const Color& c) override { alpha = c.a; }
};

}  // namespace engine
