/*
 * Scalar helpers and small value types for vectors, colours and rectangles, computed in plain
 * float arithmetic. The types build on Mathf for clamping, signs and degree conversion: angles go
 * in and out in degrees and become radians only around the trigonometric calls. Nothing here
 * reports an error; vectors too short to have a direction give a zero vector or a zero angle,
 * while dividing by a scalar is unchecked. Vector2 and Vector3 convert into each other implicitly,
 * which drops z one way and sets it to 0 the other.
 */
#pragma once
// Small value types for a 2D world that still carries a z for draw order.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace Mathf {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1e-6f;
// The upper bound is applied last, so it wins if the bounds are swapped: Clamp(5, 10, 3) gives 3.
inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline int Clamp(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// Extrapolates outside 0 to 1: from 10 to 20 with t = 1.5 gives 25, where Lerp stops at 20.
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends return 0 instead of dividing by zero. A descending range works as well: a = 10, b =
// 0, v = 2.5 gives -7.5 / -10 = 0.75.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
inline float MoveTowards(float cur, float target, float maxDelta) {
    // Returning the target itself avoids overshooting and lets callers compare for arrival
    // exactly.
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}
/// Wraps an angle in degrees into (-180, 180].
inline float DeltaAngle(float from, float to) {
    // fmod keeps the sign of the difference and stays within 360 either way, so a single
    // correction is enough. From 350 to 10 the difference is -340, which becomes 20.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}
inline bool Approximately(float a, float b) {
    // The tolerance grows with the larger value but never drops below 1e-6: near 1000 it is about
    // 0.001, and near zero the fixed minimum applies.
    return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
// Rounds down for negatives too, so -0.5 gives -1 where a bare cast would give 0. As in the two
// functions below, the result must fit an int.
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
// Follows the current rounding mode; by default halves go to the even neighbour, so 2.5 gives 2
// and 3.5 gives 4.
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
// Zero counts as positive. SignedAngle depends on this: for opposite directions the cross product
// is 0, and the result is 180 rather than 0.
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
}  // namespace Mathf

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 right() { return {1, 0}; }
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Compares components exactly, with no tolerance, so computed positions rarely suit it.
    constexpr bool operator==(const Vector2&) const = default;
    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector2 normalized() const {
        float m = magnitude();
        // Below this length the direction would be mostly noise or a division by zero, so callers
        // get a zero vector and must not count on unit length.
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { t = Mathf::Clamp01(t); return a + (b - a) * t; }
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 ClampMagnitude(Vector2 v, float maxLen) {
        float m2 = v.sqrMagnitude();
        // Comparing squares saves the root for vectors already short enough. (3, 4) limited to 2
        // has 25 > 4 and becomes (0.6, 0.8) * 2 = (1.2, 1.6).
        return m2 > maxLen * maxLen ? v.normalized() * maxLen : v;
    }
    static Vector2 MoveTowards(Vector2 cur, Vector2 target, float maxDelta) {
        Vector2 d = target - cur;
        float m = d.magnitude();
        // The second test matters when maxDelta is negative: with both points equal, the division
        // below would be 0 / 0.
        if (m <= maxDelta || m < 1e-9f) return target;
        return cur + d / m * maxDelta;
    }
    /// Unsigned angle in degrees between two directions.
    static float Angle(Vector2 a, Vector2 b) {
        float den = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
        if (den < 1e-15f) return 0.0f;
        // Rounding can push the ratio slightly past 1 for parallel vectors, where acos would
        // return NaN, hence the clamp.
        return std::acos(Mathf::Clamp(Dot(a, b) / den, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    /// Signed angle in degrees from a to b, counter-clockwise positive.
    static float SignedAngle(Vector2 a, Vector2 b) {
        // The sign is that of the 2D cross product: from (1, 0) to (0, 1) it is 1 * 1 - 0 * 0 = 1,
        // giving +90.
        return Angle(a, b) * Mathf::Sign(a.x * b.y - a.y * b.x);
    }
    /// Rotates counter-clockwise by degrees.
    Vector2 Rotated(float degrees) const {
        float r = degrees * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
        return {x * c - y * s, x * s + y * c};
    }
};
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    constexpr operator Vector2() const { return {x, y}; }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vector3&) const = default;
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { t = Mathf::Clamp01(t); return a + (b - a) * t; }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
};
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Vector2Int {
    int x = 0, y = 0;
    constexpr bool operator==(const Vector2Int&) const = default;
};

/// Linear RGBA colour with components in [0, 1].
struct Color {
    // Opaque white by default, so multiplying by an untouched Color changes nothing.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static Color Lerp(Color x, Color y, float t) {
        t = Mathf::Clamp01(t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    /// From 0xRRGGBB or 0xRRGGBBAA-style bytes.
    static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        // Dividing by 255 rather than 256 makes a full byte exactly 1.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const Rect&) const = default;
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
    // The left and lower bounds are inside, the far ones outside, so a point on the edge shared by
    // two adjoining rectangles belongs to one of them. A zero or negative width or height contains
    // nothing.
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

}  // namespace engine
