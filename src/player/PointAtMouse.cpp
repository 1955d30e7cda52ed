/*
 * Rotates its object to the cursor's world point each frame, holding still during a pause or
 * without a cursor.
 */
#include "player/PointAtMouse.h"

#include <cmath>

#include "core/PauseController.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "player/ShootingCursor.h"

namespace kelvane::Player {

ENGINE_TYPE(PointAtMouse, engine::Behaviour) {}

void PointAtMouse::Start() { SC = ShootingCursor::Instance; }

void PointAtMouse::Update() {
    if (PauseController::isPaused()) return;
    ShootingCursor* cursor = SC.get();
    if (!cursor) return;
    engine::Vector3 target = cursor->WorldPoint();
    engine::Vector3 here = transform()->position();
    float angle = std::atan2(target.y - here.y, target.x - here.x) * engine::Mathf::Rad2Deg;
    transform()->SetRotation(angle);
    // Mirroring y undoes the upside-down look of a turn past vertical: 135 degrees gives scale (1,
    // -1, 1), 45 gives (1, 1, 1).
    transform()->SetLocalScale(angle > -90.0f && angle <= 90.0f ? engine::Vector3(1, 1, 1) : engine::Vector3(1, -1, 1));
}

}  // namespace kelvane::Player
