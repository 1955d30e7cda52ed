/*
 * Mirrors the player's three heart counts as a row of prefab copies. Start finds the health
 * component, subscribes to its three change events, copies the present counts and builds the row;
 * after that each event stores its one count and rebuilds everything. Rebuild reads only hp, mhp
 * and shp, so a count must be stored before it is called.
 */
#include "frontend/HealthUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/Reflect.h"
#include "player/PlayerController.h"
#include "player/PlayerHealth.h"

namespace kelvane {

ENGINE_TYPE(HealthUI, engine::Behaviour) {
    t.Field("playerHealth", &HealthUI::playerHealth)
        .Field("heartPrefab", &HealthUI::heartPrefab)
        .Field("emptyHeartPrefab", &HealthUI::emptyHeartPrefab)
        .Field("soulHeartPrefab", &HealthUI::soulHeartPrefab);
}

void HealthUI::Start() {
    if (!playerHealth)
        if (Player::PlayerController* p = Player::PlayerController::Instance.get())
            playerHealth = p->gameObject()->GetComponentInChildren<Player::PlayerHealth>(true);
    // Remembers which component was subscribed to, apart from the public field, which can be
    // reassigned.
    _listened = playerHealth;
    Player::PlayerHealth* h = _listened.get();
    if (!h) return;
    _healthListeners += h->onHealthChangedTo.Subscribe(this, &HealthUI::OnHealthChangedTo);
    _healthListeners += h->onMaxHPChangedTo.Subscribe(this, &HealthUI::OnMaxHPChangedTo);
    _healthListeners += h->onSoulHPChangedTo.Subscribe(this, &HealthUI::OnSoulHPChangedTo);
    // The HUD appears after the hearts were set up, so it starts from what they hold.
    hp = h->hp();
    mhp = h->maxHP();
    shp = h->shp();
    Rebuild();
}

void HealthUI::OnDestroy() {
    _healthListeners.Clear();
    _listened.Reset();
}

void HealthUI::OnHealthChangedTo(int value) {
    hp = value;
    Rebuild();
}

void HealthUI::OnMaxHPChangedTo(int value) {
    mhp = value;
    Rebuild();
}

void HealthUI::OnSoulHPChangedTo(int value) {
    shp = value;
    Rebuild();
}

void HealthUI::Add(engine::GameObject* prefab) {
    if (!prefab) return;
    engine::GameObject* heart = engine::Instantiate(prefab, transform());
    // Sets the local scale to one, so the heart follows the row's scale whatever the prefab was
    // saved with.
    heart->transform()->SetLocalScale({1, 1, 1});
    hearts.emplace_back(heart);
}

void HealthUI::Rebuild() {
    // A heart destroyed elsewhere reads as null here and is passed over.
    for (auto& heart : hearts)
        if (engine::GameObject* go = heart.get()) {
            // Out of the row at once: the destroy itself waits for the end of the frame.
            go->SetActive(false);
            engine::Object::Destroy(go);
        }
    hearts.clear();
    // The order of the loops is the order of the row. With hp 3, mhp 5 and shp 2 it holds three
    // full hearts, two empty ones and two soul hearts; when hp reaches mhp the middle loop adds
    // none.
    for (int32_t i = 0; i < hp; ++i) Add(heartPrefab.get());
    for (int32_t i = hp; i < mhp; ++i) Add(emptyHeartPrefab.get());
    for (int32_t i = 0; i < shp; ++i) Add(soulHeartPrefab.get());
}

}  // namespace kelvane
