#pragma once
// The magazine. Shots spend rounds through a call bound in the scene to the gun's
// OnShoot; observers of ShouldConsumeAmmoCheck may veto the spending.
#include <cstdint>
#include <string>

#include "core/BoolToggle.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace kelvane {
class StatMod;
class StatsHolder;
}  // namespace kelvane

namespace kelvane::Player {

class Gun;

class Ammo : public engine::Behaviour {
public:
    static inline const std::string ShouldConsumeAmmoCheck = "Ammo.ShouldConsumeAmmo";

    engine::Ref<Gun> gun;
    /// Raised after every Reload, after OnAmmoChanged.
    engine::Event<> OnReload;
    /// Raised after every GainAmmo, after OnAmmoChanged.
    engine::Event<> OnAmmoGained;
    /// Carries the new amount.
    engine::Event<int32_t> OnAmmoChanged;
    /// Carries the new maximum.
    engine::Event<int32_t> OnMaxAmmoChanged;
    /// While held, rounds are never spent. Lives as long as the component, so holders
    /// that take it before the first frame keep their hold.
    BoolToggle infiniteAmmo{false};
    int32_t amount = 0;

    bool outOfAmmo() const { return amount == 0; }
    bool fullOnAmmo() const { return amount == max(); }
    /// The gun's magazine size.
    int32_t max() const;

    /// Fills the magazine.
    void Reload();
    /// Spends a rounds unless ammunition is infinite or an observer vetoes it.
    void UseAmmo(int32_t a);
    /// Adds v rounds, never past the maximum.
    void GainAmmo(int32_t v);

    void Start() override;
    void OnDestroy() override;

private:
    void OnMaxAmmoStatChanged(StatMod* mod);
    engine::Ref<StatsHolder> _stats;
    engine::Subscription _maxAmmoStat;
};

}  // namespace kelvane::Player
