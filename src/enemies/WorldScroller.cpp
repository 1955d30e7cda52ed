/*
 * Rearranges the ground tiles around the one the player stands on. FixedUpdate finds that tile,
 * works out which quarter of it holds the player, and on a change of quarter moves the other tiles
 * to the sides and corner nearest to the player.
 */
#include "enemies/WorldScroller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_ENUM(Quadrant, {{"TopLeft", Quadrant::TopLeft},
                       {"TopRight", Quadrant::TopRight},
                       {"BotLeft", Quadrant::BotLeft},
                       {"BotRight", Quadrant::BotRight}});

ENGINE_TYPE(WorldScroller, engine::Behaviour) {
    t.Field("tileSize", &WorldScroller::tileSize).Field("tiles", &WorldScroller::tiles).Field("player", &WorldScroller::player);
}

void WorldScroller::Start() {
    if (!player)
        if (engine::GameObject* p = engine::GameObject::FindWithTag("Player")) player = p->transform();
}

bool WorldScroller::IsOnTile(engine::Vector2 p, const engine::Transform* t) const {
    const engine::Vector3 c = t->position();
    const float h = tileSize / 2;
    return c.x - h < p.x && p.x < c.x + h && c.y - h < p.y && p.y < c.y + h;
}

// Falls back to the first tile when none contains p. That entry may be null, which FixedUpdate
// checks for.
engine::Transform* WorldScroller::FindCurrentTile(engine::Vector2 p) {
    for (auto& t : tiles)
        if (t && IsOnTile(p, t.get())) return t.get();
    engine::Log::Error("Player is not on any current tile");
    return tiles.empty() ? nullptr : tiles.front().get();
}

void WorldScroller::FixedUpdate() {
    if (!player || tiles.empty()) return;
    const engine::Vector2 p = player->position();
    // The remembered tile is tested first, so the list is searched only once the player has left
    // it.
    if (!_currentTile || !IsOnTile(p, _currentTile.get())) _currentTile = FindCurrentTile(p);
    engine::Transform* current = _currentTile.get();
    if (!current) return;
    const engine::Vector3 c = current->position();
    const bool right = !(p.x < c.x);
    const bool top = !(p.y < c.y);
    const Quadrant q = top ? (right ? Quadrant::TopRight : Quadrant::TopLeft) : (right ? Quadrant::BotRight : Quadrant::BotLeft);
    // Crossing into a neighbouring tile also changes the quarter: leaving by the right edge goes
    // from a right half to a left half, so the layout is redone then too.
    if (q == _currentQuadrant) return;
    _currentQuadrant = q;
    const float s = tileSize;
    const float dx = right ? s : -s;
    const float dy = top ? s : -s;
    // With a tile of size 32 at (0, 0) and the player at (5, -3), the quarter is BotRight and the
    // targets are (32, 0), (0, -32) and (32, -32).
    const engine::Vector3 targets[3] = {{c.x + dx, c.y, 0}, {c.x, c.y + dy, 0}, {c.x + dx, c.y + dy, 0}};
    int k = 0;
    for (auto& t : tiles) {
        // The tile under the player stays put; the others fill the targets in list order.
        if (!t || t.get() == current) continue;
        if (k < 3) t->SetPosition(targets[k++]);
    }
}

}  // namespace kelvane
