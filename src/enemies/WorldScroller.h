#pragma once
// Four ground tiles kept as a 2 x 2 block around the player, so the field never ends.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace kelvane {

enum class Quadrant { TopLeft = 0, TopRight = 1, BotLeft = 2, BotRight = 3 };

class WorldScroller : public engine::Behaviour {
public:
    /// Edge length of one square tile, world units.
    float tileSize = 32;
    std::vector<engine::Ref<engine::Transform>> tiles;
    /// The player; found by its tag on the first frame when not set.
    engine::Ref<engine::Transform> player;

    void Start() override;
    void FixedUpdate() override;

    /// Whether p lies strictly inside tile t.
    bool IsOnTile(engine::Vector2 p, const engine::Transform* t) const;
    Quadrant currentQuadrant() const { return _currentQuadrant; }

private:
    engine::Transform* FindCurrentTile(engine::Vector2 p);
    Quadrant _currentQuadrant = Quadrant::TopLeft;
    engine::Ref<engine::Transform> _currentTile;
};

}  // namespace kelvane
