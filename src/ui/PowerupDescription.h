#pragma once
// The faces of a powerup on screen: a card, the chest's reveal, the halo, the
// synergy list. Each shows the icon, the name and the description it has room for.
#include <string>

#include "engine/core/Component.h"
#include "ui/DataUIBinding.h"
#include "ui/ToggleGroupMenu.h"
#include "ui/Widget.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace kelvane::PowerupSystem {
class Powerup;
}

namespace kelvane::UI {

using PowerupSystem::Powerup;

/// The text with each rich-text line break ("<br>") made a newline, which our labels break on.
std::string WithLineBreaks(const std::string& text);

/// The widgets one powerup is shown in; a missing one is skipped.
struct PowerupFace {
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> descriptionText;

    /// Shows p (a hidden icon and empty texts for none).
    void Show(const Powerup* p) const;
};

/// A card of the level-up and devil-deal menus, or the halo's powerup (set in content).
class PowerupDescription : public DataUIBinding<Powerup*> {
public:
    PowerupFace face;
    void Refresh() override { face.Show(_data); }
};

/// A synergy with what it grows from: "Ember Rounds + Twin Barrels".
class SynergyDescription : public DataUIBinding<Powerup*> {
public:
    PowerupFace face;
    engine::Ref<engine::Text> prereqsText;
    void Refresh() override;
    /// The prerequisites' names joined by " + ".
    static std::string PrereqNames(const Powerup* p);
};

/// The choice of cards at a level-up or a devil deal.
class PowerupMenu : public ToggleGroupMenu<Powerup*> {};

/// What the chest's powerup widget is given.
struct PowerupProperties {
    Powerup* powerup = nullptr;
};

class PowerupWidget : public Widget<PowerupProperties> {
public:
    PowerupFace face;
    void SetProperties(PowerupProperties properties) override { face.Show(properties.powerup); }
};

}  // namespace kelvane::UI
