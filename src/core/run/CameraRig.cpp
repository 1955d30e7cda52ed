/*
 * Offsets the rig from its parent each frame by a fraction of the distance to the cursor. The
 * parent is taken in Awake and the cursor in Start; while paused, or without a cursor, the last
 * offset stays.
 */
#include "core/run/CameraRig.h"

#include "core/PauseController.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "player/ShootingCursor.h"

namespace kelvane {

ENGINE_TYPE(CameraRig, engine::Behaviour) { t.Field("maxLookDistance", &CameraRig::maxLookDistance); }

void CameraRig::Awake() { parent = transform()->parent(); }

void CameraRig::Start() { SC = Player::ShootingCursor::Instance; }

void CameraRig::Update() {
    if (PauseController::isPaused()) return;
    Player::ShootingCursor* cursor = SC.get();
    if (!cursor) return;
    if (cursor->autoAim || cursor->usingGamepad()) {
        transform()->SetLocalPosition({0, 0, 0});
        return;
    }
    engine::Transform* p = parent.get();
    engine::Vector3 from = p ? p->position() : engine::Vector3{};
    engine::Vector3 cursorWorld = cursor->WorldPoint();
    // A cursor 24 units to the right gives a lean of 2; at 60 units the 5 is cut to the default
    // limit of 3.
    engine::Vector2 offset = engine::Vector2{cursorWorld.x - from.x, cursorWorld.y - from.y} / 12.0f;
    if (offset.magnitude() > maxLookDistance) offset = offset.normalized() * maxLookDistance;
    transform()->SetLocalPosition({offset.x, offset.y, 0});
}

}  // namespace kelvane
