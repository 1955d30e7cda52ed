/*
 * Checks the object's place in the camera's view each frame and moves it to the opposite edge once
 * it is well outside. Wraps are counted up to numWraps, and disabling resets the count, so a
 * reused object starts with its full allowance.
 */
#include "enemies/WrapAroundScreen.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"

namespace kelvane {

ENGINE_TYPE(WrapAroundScreen, engine::Behaviour) { t.Field("numWraps", &WrapAroundScreen::numWraps); }

namespace {
// Outside [-0.1, 1.1] of the view a coordinate jumps to the opposite edge.
constexpr float kLow = -0.1f;
constexpr float kHigh = 1.1f;
}  // namespace

void WrapAroundScreen::Start() {
    if (!mainCamera) mainCamera = engine::Camera::main();
}

void WrapAroundScreen::Update() {
    if (_ctr >= numWraps) return;
    const engine::Camera* cam = mainCamera.get();
    if (!cam) return;
    const float w = static_cast<float>(cam->pixelWidth());
    const float h = static_cast<float>(cam->pixelHeight());
    if (w <= 0 || h <= 0) return;
    const engine::Vector3 world = transform()->position();
    const engine::Vector3 screen = cam->WorldToScreenPoint(world);
    // Dividing by the pixel size makes the limits independent of resolution: at width 1920, a
    // screen x of -240 gives -0.125, which is below kLow and becomes 1, or pixel 1920.
    float x = screen.x / w;
    float y = screen.y / h;
    bool wrapped = false;
    if (x < kLow) {
        // The edge itself lies inside the margin, so the new position does not trigger a wrap
        // back.
        x = 1;
        wrapped = true;
    } else if (x > kHigh) {
        x = 0;
        wrapped = true;
    }
    if (y < kLow) {
        y = 1;
        wrapped = true;
    } else if (y > kHigh) {
        y = 0;
        wrapped = true;
    }
    if (!wrapped) return;
    engine::Vector3 to = cam->ScreenToWorldPoint({x * w, y * h, world.z});
    // Restores the original depth, so wrapping changes x and y alone.
    to.z = world.z;
    transform()->SetPosition(to);
    // Leaving past a corner moves both axes but counts as one wrap.
    _ctr += 1;
}

void WrapAroundScreen::OnDisable() { _ctr = 0; }

}  // namespace kelvane
