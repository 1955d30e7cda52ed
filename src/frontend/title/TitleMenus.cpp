/*
 * Puts the names, texts and pictures of characters, guns and maps on the title lists' slots and in
 * the description box, and keeps the marks of the mode and map lists on the chosen entry. Slots
 * are filled in SetProperties from the data they carry, while the description polls its source
 * menu's index in Update and redraws when that changes. GameModeMenu moves the index on a click,
 * not on a mere selection, so one press drives both marks and description.
 */
#include "frontend/title/TitleMenus.h"

#include <string>

#include "engine/reflect/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/localization/LocalizationSystem.h"

namespace kelvane::Title {

namespace {
// One overload per asset type lets the slot template read a name and picture without knowing its
// T; a null asset gives an empty name or no picture.
std::string NameOf(CharacterData* c) { return c ? c->nameString() : ""; }
std::string NameOf(Player::GunData* g) { return g ? g->nameString() : ""; }
std::string NameOf(MapData* m) { return m ? m->nameString() : ""; }
engine::Sprite* PictureOf(CharacterData* c) { return c ? c->portrait : nullptr; }
engine::Sprite* PictureOf(Player::GunData* g) { return g ? g->icon : nullptr; }
engine::Sprite* PictureOf(MapData*) { return nullptr; }

void Show(const engine::Ref<engine::Text>& title, const engine::Ref<engine::Text>& body,
          const engine::Ref<engine::Image>& picture, const std::string& name, const std::string& text,
          engine::Sprite* sprite) {
    if (engine::Text* t = title.get()) t->text = name;
    if (engine::Text* b = body.get()) b->text = text;
    if (engine::Image* p = picture.get()) {
        p->sprite = sprite;
        // Without a sprite the alpha drops to 0, so the image draws nothing while its object stays
        // active; the next entry with a sprite turns it white again.
        p->color = sprite ? engine::Color::white() : engine::Color{1, 1, 1, 0};
    }
}
}  // namespace

void GameModeMenu::Show() {
    DataListMenu<MapData*>::Show();
    MarkChosen();
}

void GameModeMenu::OnClick(int i) {
    // Stored before the listeners run, so a handler that reads the index gets the entry just
    // pressed.
    index = i;
    if (saveLastSelectionToPlayerPrefs) engine::Preferences::SetInt(playerPrefsKey, i);
    MarkChosen();
    onClick.Invoke(i);
}

void GameModeMenu::MarkChosen() {
    // With index 1 and three marks they go off, on, off; an index beyond the marks turns them all
    // off.
    for (size_t i = 0; i < chosenMarks.size(); ++i)
        if (engine::GameObject* mark = chosenMarks[i].get()) mark->SetActive(static_cast<int>(i) == index);
}

template <class T>
void NamedSlotUI<T>::SetProperties() {
    // An entry without data (the mode that leads to the map list) keeps its own label.
    if (!this->data) return;
    if (engine::Text* t = label.get()) t->text = NameOf(this->data);
    // PictureOf gives null for a map, so a map slot keeps the sprite its image already had.
    if (engine::Image* p = picture.get())
        if (engine::Sprite* s = PictureOf(this->data)) p->sprite = s;
}

// The template's body is visible only in this source file, so a slot type for another asset needs
// its own instantiation here to link.
template class NamedSlotUI<CharacterData*>;
template class NamedSlotUI<Player::GunData*>;
template class NamedSlotUI<MapData*>;

void LoadoutDescription::Update() {
    UIExtensions::Menu* m = source.get();
    if (!m || m->index == _shownIndex) return;
    // Recorded before the entry is looked up, so an entry without data is tried once per index
    // change, not on every Update.
    _shownIndex = m->index;
    if (auto* c = dynamic_cast<CharacterListMenu*>(m)) ShowCharacter((*c)[m->index]);
    else if (auto* g = dynamic_cast<GunListMenu*>(m)) ShowGun((*g)[m->index]);
    else if (auto* d = dynamic_cast<GameModeMenu*>(m)) ShowMap((*d)[m->index]);
}

void LoadoutDescription::ShowCharacter(CharacterData* c) {
    // A null character leaves the previous text standing, whereas ShowMap blanks the box.
    if (!c) return;
    const std::string hearts = LocalizationSystem::GetLocalizedValue("character_hearts") + ": " + std::to_string(c->startHP);
    Show(title, body, picture, c->nameString(), c->description() + "\n\n" + hearts, c->portrait);
}
void LoadoutDescription::ShowGun(Player::GunData* g) {
    if (!g) return;
    Show(title, body, picture, g->nameString(), g->description(), g->icon);
}
void LoadoutDescription::ShowMap(MapData* m) {
    // The mode that opens the map list describes nothing itself.
    if (!m) return Show(title, body, picture, "", "", nullptr);
    Show(title, body, picture, m->nameString(), m->description(), nullptr);
}

#define KELVANE_SLOT_FIELDS(M) \
    KELVANE_DATA_UI_FIELDS(M).Field("label", &M::label).Field("picture", &M::picture)

ENGINE_TYPE_NAMED("Title.CharacterListMenu", CharacterListMenu, UIExtensions::Menu) { KELVANE_DATA_LIST_MENU_FIELDS(CharacterListMenu); }
ENGINE_TYPE_NAMED("Title.GunListMenu", GunListMenu, UIExtensions::Menu) { KELVANE_DATA_LIST_MENU_FIELDS(GunListMenu); }
ENGINE_TYPE_NAMED("Title.GameModeMenu", GameModeMenu, UIExtensions::Menu) {
    KELVANE_DATA_LIST_MENU_FIELDS(GameModeMenu).Field("chosenMarks", &GameModeMenu::chosenMarks);
}
ENGINE_TYPE_NAMED("Title.CharacterSlotUI", CharacterSlotUI, engine::Behaviour) { KELVANE_SLOT_FIELDS(CharacterSlotUI); }
ENGINE_TYPE_NAMED("Title.GunSlotUI", GunSlotUI, engine::Behaviour) { KELVANE_SLOT_FIELDS(GunSlotUI); }
ENGINE_TYPE_NAMED("Title.MapSlotUI", MapSlotUI, engine::Behaviour) { KELVANE_SLOT_FIELDS(MapSlotUI); }
ENGINE_TYPE_NAMED("Title.LoadoutDescription", LoadoutDescription, engine::Behaviour) {
    t.Field("title", &LoadoutDescription::title).Field("body", &LoadoutDescription::body).Field("picture", &LoadoutDescription::picture)
        .Field("source", &LoadoutDescription::source);
}

}  // namespace kelvane::Title
