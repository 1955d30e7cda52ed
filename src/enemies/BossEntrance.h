#pragma once
// What makes a boss's arrival its own: the name the banner shows, and the moment the
// boss spawner brings it in, when the template's entrance (a burst of minions, a
// shake, a hit stop, its own cry) plays.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "frontend/localization/LocalizedString.h"

namespace kelvane {

class BossEntrance : public engine::Behaviour {
public:
    /// Key of the banner's text ("The Warden wakes!").
    LocalizedString bannerString;
    engine::Event<> onEntrance;

    /// Plays the entrance on the boss's next frame, once its own parts have started;
    /// the boss spawner calls it when the boss is active.
    void Enter();
    void Update() override;
    void OnDisable() override { _pending = false; }
    int entrances() const { return _entrances; }

private:
    bool _pending = false;
    int _entrances = 0;
};

}  // namespace kelvane
