/*
 * Converts the target's world position to a screen point, then to a point in the canvas's own
 * plane, and back to a world position for this object. It runs on enabling, so the object does not
 * first show at an old place, and then in LateUpdate, after the frame's Update calls have moved
 * things.
 */
#include "frontend/FollowWorldTarget.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace kelvane {

ENGINE_TYPE(FollowWorldTarget, engine::Behaviour) {
    t.Field("target", &FollowWorldTarget::target).Field("worldOffset", &FollowWorldTarget::worldOffset);
}

void FollowWorldTarget::Place() {
    engine::Transform* followed = target.get();
    engine::Camera* cam = engine::Camera::main();
    engine::Canvas* canvas = GetComponentInParent<engine::Canvas>();
    engine::RectTransform* canvasRect = canvas ? canvas->rectTransform() : nullptr;
    // Without a target, a main camera or a parent canvas, the object stays where it was.
    if (!followed || !cam || !canvasRect) return;
    const engine::Vector3 screen = cam->WorldToScreenPoint(followed->position() + worldOffset);
    // Only a canvas drawn through a camera needs one for the conversion; the other modes pass
    // null.
    const engine::Camera* uiCam = canvas->renderMode == engine::RenderMode::ScreenSpaceCamera ? cam : nullptr;
    engine::Vector2 local;
    if (!engine::RectTransform::ScreenPointToLocalPointInRectangle(canvasRect, {screen.x, screen.y}, uiCam, local)) return;
    transform()->SetPosition(canvasRect->transform()->TransformPoint(engine::Vector3(local.x, local.y, 0)));
}

}  // namespace kelvane
