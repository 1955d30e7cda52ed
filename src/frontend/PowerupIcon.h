#pragma once
// One taken powerup in the HUD's list: its icon.
#include "engine/core/Component.h"
#include "ui/DataUIBinding.h"

namespace engine {
class Image;
}

namespace kelvane::PowerupSystem {
class Powerup;
}

namespace kelvane {

class PowerupIcon : public UI::DataUIBinding<PowerupSystem::Powerup*> {
public:
    /// Shows the icon; the image on this object when not set.
    engine::Ref<engine::Image> image;

    /// Shows the bound powerup's icon, or hides the image when there is none.
    void Refresh() override;
};

}  // namespace kelvane
