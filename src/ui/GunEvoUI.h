#pragma once
// A card of the level-20 screen: the icon, name and description of one gun evolution.
#include "engine/core/Object.h"
#include "ui/Widget.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace kelvane::PowerupSystem {
class GunEvolution;
}

namespace kelvane::UI {

/// What the evolution menu hands each of its entries.
struct GunEvoProperties {
    const PowerupSystem::GunEvolution* gunEvolution = nullptr;
};

class GunEvoUI : public Widget<GunEvoProperties> {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> descriptionText;
    /// The evolution shown, or null.
    const PowerupSystem::GunEvolution* gunEvolution = nullptr;

    void SetProperties(GunEvoProperties properties) override;
};

}  // namespace kelvane::UI
