#include "combat/CombatPlayer.h"

namespace kelvane {

namespace {
engine::Ref<engine::Component>& Controller() {
    static engine::Ref<engine::Component> controller;
    return controller;
}
}  // namespace

void SetCombatPlayer(engine::Component* controller) { Controller() = controller; }

engine::GameObject* CombatPlayerObject() {
    if (engine::Component* pc = Controller().get()) return pc->gameObject();
    // Scenes without the full player (tests, tools) mark a stand-in by its tag. It is
    // remembered: a field of gems being collected would scan the scene once per gem.
    static engine::Ref<engine::GameObject> standIn;
    if (engine::GameObject* g = standIn.get(); g && g->CompareTag("Player")) return g;
    engine::GameObject* g = engine::GameObject::FindWithTag("Player");
    standIn = g;
    return g;
}

}  // namespace kelvane
