#pragma once
// Actions that wrap another action: over an area, after a delay, or repeated.
#include <cstdint>
#include <memory>

#include "perks/Action.h"
#include "perks/actions/PlayerRoutines.h"

namespace kelvane::PerkSystem::Actions {

/// Base of the actions that forward Init to an inner action.
class WrappingAction : public Action {
public:
    std::unique_ptr<Action> action;
    void Init() override;

protected:
    std::shared_ptr<bool> aliveToken() const { return _life.get(); }

private:
    LifeToken _life;
};

/// Activates the inner action on every enemy collider within range of the target.
class AreaTargetAction : public WrappingAction {
public:
    float range = 0.0f;
    void Activate(engine::GameObject* target) override;
};

/// Activates the inner action on the same target after delayTime scaled seconds.
class DelayActivateAction : public WrappingAction {
public:
    float delayTime = 0.0f;
    void Activate(engine::GameObject* target) override;
};

/// Activates the inner action numOfActivations times, waiting delayBetweenActivations
/// scaled seconds after each.
class RepeatAction : public WrappingAction {
public:
    int32_t numOfActivations = 0;
    float delayBetweenActivations = 0.0f;
    void Activate(engine::GameObject* target) override;
};

}  // namespace kelvane::PerkSystem::Actions
