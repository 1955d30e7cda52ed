#pragma once
// Small records shared by UI components.
namespace engine {

/// Insets in canvas units (layout padding) or sprite pixels (nine-slice borders).
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

/// Where content sits inside a rectangle.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
/// 0 left, 0.5 centre, 1 right.
inline float AnchorX(TextAnchor a) { return (static_cast<int>(a) % 3) * 0.5f; }
/// 0 bottom, 0.5 middle, 1 top.
inline float AnchorY(TextAnchor a) { return 1.0f - (static_cast<int>(a) / 3) * 0.5f; }

}  // namespace engine
