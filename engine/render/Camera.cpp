/*
 * Keeps a list of the enabled cameras and converts points between screen pixels and world units.
 * OnEnable adds a camera and sorts the list by depth, OnDisable removes it, and main picks from
 * that order. The conversions rest on pixelsPerUnit, which joins the shared screen size to the
 * camera's own orthographicSize.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ResetRegistry.h"
#include "engine/reflect/Reflect.h"

namespace engine {

ENGINE_TYPE(Camera, engine::Behaviour) {
    t.Field("orthographicSize", &Camera::orthographicSize, FieldRange::AtLeast(0))
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("depth", &Camera::depth);
}

namespace {
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> list;
    return list;
}
Vector2Int& Screen() {
    static Vector2Int size{1280, 720};
    return size;
}
}  // namespace

Camera* Camera::main() {
    Camera* first = nullptr;
    // In depth order the first untagged camera met is the lowest, while a tagged one wins wherever
    // it stands. Null when no camera is enabled.
    for (Camera* c : Cameras()) {
        if (c->gameObject()->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

// At least 1 by 1, so aspect never divides by zero.
void Camera::SetScreenSize(int width, int height) { Screen() = {std::max(width, 1), std::max(height, 1)}; }
Vector2Int Camera::screenSize() { return Screen(); }

float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

// A screen 720 pixels high and a size of 5 give 720 / 10 = 72. The floor keeps a size of 0 from
// dividing by zero.
float Camera::pixelsPerUnit() const { return pixelHeight() / (2.0f * std::max(orthographicSize, 1e-4f)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector3 c = transform()->position();
    float ppu = pixelsPerUnit();
    // At 1280 x 720 and 72 pixels per unit, the corner (1280, 720) lies (8.89, 5) from the centre
    // before rotation.
    Vector2 local{(screen.x - pixelWidth() * 0.5f) / ppu, (screen.y - pixelHeight() * 0.5f) / ppu};
    Vector2 w = local.Rotated(transform()->rotation());
    return {c.x + w.x, c.y + w.y, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 c = transform()->position();
    float ppu = pixelsPerUnit();
    Vector2 local = Vector2{world.x - c.x, world.y - c.y}.Rotated(-transform()->rotation());
    return {local.x * ppu + pixelWidth() * 0.5f, local.y * ppu + pixelHeight() * 0.5f, world.z};
}

Rect Camera::ViewRect() const {
    Vector3 c = transform()->position();
    float h = orthographicSize, w = orthographicSize * aspect();
    return {c.x - w, c.y - h, 2 * w, 2 * h};
}

void Camera::OnEnable() {
    auto& l = Cameras();
    if (std::find(l.begin(), l.end(), this) == l.end()) l.push_back(this);
    std::stable_sort(l.begin(), l.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
}

void Camera::OnDisable() {
    auto& l = Cameras();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

// Drops the pointer from the list even if OnDisable has not run; a second removal finds nothing to
// erase.
Camera::~Camera() { OnDisable(); }

[[maybe_unused]] const bool engine_reset_camera_screen = ResetRegistry::Add(ResetOf("Camera screen size", Screen()));

}  // namespace engine
