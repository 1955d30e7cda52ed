#pragma once
// The title screen's lists: character slots, gun slots and the mode and map lists,
// each entry carrying the asset it stands for and showing its name and picture.
#include "enemies/MapData.h"
#include "engine/core/Component.h"
#include "meta/CharacterData.h"
#include "player/GunData.h"
#include "ui/extensions/DataListMenu.h"
#include "ui/extensions/DataUI.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace kelvane::Title {

using CharacterListMenu = UIExtensions::DataListMenu<CharacterData*>;
using GunListMenu = UIExtensions::DataListMenu<Player::GunData*>;
/// The mode list and the map list: pressing an entry chooses it (the current index);
/// moving the selection over the others on the way to the start button does not.
class GameModeMenu : public UIExtensions::DataListMenu<MapData*> {
public:
    /// One mark per entry, shown on the chosen one only (optional).
    std::vector<engine::Ref<engine::GameObject>> chosenMarks;
    void Show() override;
    void OnSelect(int i) override { onSelect.Invoke(i); }
    void OnClick(int i) override;

private:
    void MarkChosen();
};

/// Shows an entry's name in its label and its picture in its image (either optional).
template <class T>
class NamedSlotUI : public UIExtensions::DataUI<T> {
public:
    engine::Ref<engine::Text> label;
    engine::Ref<engine::Image> picture;
    void SetProperties() override;
};

using CharacterSlotUI = NamedSlotUI<CharacterData*>;
using GunSlotUI = NamedSlotUI<Player::GunData*>;
using MapSlotUI = NamedSlotUI<MapData*>;

/// The selected character's, gun's or map's name, description and numbers.
class LoadoutDescription : public engine::Behaviour {
public:
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> body;
    engine::Ref<engine::Image> picture;
    /// The list whose selected entry is described (character, gun or map list).
    engine::Ref<UIExtensions::Menu> source;
    void Update() override;
    void ShowCharacter(CharacterData* c);
    void ShowGun(Player::GunData* g);
    void ShowMap(MapData* m);

private:
    int _shownIndex = -1;
};

}  // namespace kelvane::Title
