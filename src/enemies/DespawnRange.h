#pragma once
// A large area travelling with the player: ordinary enemies that fall out of it go
// back to their pool. Champions and passive enemies are never recycled this way.
#include "engine/core/Component.h"

namespace kelvane {

class DespawnRange : public engine::Behaviour {
public:
    /// True for tags that leaving the area recycles.
    static bool ShouldDespawn(const std::string& tag);

    void OnTriggerExit2D(engine::Collider2D* other) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;

private:
    void Left(engine::GameObject* other);
};

}  // namespace kelvane
