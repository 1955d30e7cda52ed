#pragma once
// Orthographic 2D camera. World y points up. Screen points are pixels with the origin
// at the bottom-left corner and y up (the input and UI modules use the same
// convention); z of a world point is kept as the distance along the view axis.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Behaviour {
public:
    /// Half the view height in world units.
    float orthographicSize = 5.0f;
    Color backgroundColor = Color::FromBytes(11, 10, 18);
    /// Among cameras that are not tagged "MainCamera", the lowest depth is the main one.
    /// (The world is drawn through the main camera only.)
    int depth = 0;

    /// The camera gameplay aims with: enabled, tagged "MainCamera" if any, else the first enabled.
    static Camera* main();
    /// Output size in pixels (set by the render system from its device; 1280 × 720 before).
    static void SetScreenSize(int width, int height);
    static Vector2Int screenSize();

    int pixelWidth() const { return screenSize().x; }
    int pixelHeight() const { return screenSize().y; }
    float aspect() const;
    /// Pixels per world unit at the current screen size.
    float pixelsPerUnit() const;

    /// Screen pixel (bottom-left origin) to world point; z of the result is the input z.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    /// World point to screen pixel (bottom-left origin); z passes through.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// World rectangle the camera sees (without shake).
    Rect ViewRect() const;

    /// Offset the render system adds at draw time (camera shake); gameplay never sees it.
    Vector2 renderOffset;
    float renderRotation = 0.0f;

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;
};

}  // namespace engine
