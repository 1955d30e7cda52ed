#pragma once
// The options screen opened from the pause menu; its first entry and cancel go back.
#include "core/run/GameState.h"
#include "engine/core/Subscription.h"

namespace kelvane {
namespace UIExtensions {
class Menu;
}

class OptionsState : public GameState {
public:
    void Enter() override;
    void Exit() override;
    void OnDestroy() override;

    void OnClick(int index);
    void OnCancel();

private:
    void StopListening();
    engine::Ref<UIExtensions::Menu> _menu;
    engine::Subscriptions _listeners;
};

}  // namespace kelvane
