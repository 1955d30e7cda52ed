#pragma once
// World settings and queries. Queries see the bodies where the last step (or
// SyncTransforms) left them.
#include <limits>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

/// The first collider a ray meets. Converts to false when nothing was hit.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Transform* transform = nullptr;
    /// Where the ray meets the surface, and the surface normal there.
    Vector2 point;
    Vector2 normal;
    /// Distance from the origin in world units, and as a fraction of the ray's length.
    float distance = 0.0f;
    float fraction = 0.0f;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    static constexpr int AllLayers = -1;
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;

    /// World gravity in units per second², scaled per body by gravityScale; none by default.
    static inline Vector2 gravity{0.0f, 0.0f};
    /// Solver iterations per step; more is stiffer and slower. Each load of the project
    /// settings sets them from there (from the next step on).
    static inline int velocityIterations = 8;
    static inline int positionIterations = 3;
    /// Whether queries report trigger colliders.
    static inline bool queriesHitTriggers = true;
    /// Whether a ray starting inside a collider reports it (at the origin).
    static inline bool queriesStartInColliders = true;
    /// Whether disabling a collider raises the exits of its current contacts.
    static inline bool callbacksOnDisable = true;

    /// A collider overlapping the circle, or null.
    static Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask = AllLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius, int layerMask = AllLayers);
    /// Fills results with up to results.size() colliders overlapping the circle and
    /// returns how many it wrote. Allocates nothing.
    static int OverlapCircleNonAlloc(Vector2 point, float radius, std::span<Collider2D*> results,
                                     int layerMask = AllLayers);
    /// Box of the given size centred on point, turned by angle degrees.
    static Collider2D* OverlapBox(Vector2 point, Vector2 size, float angle, int layerMask = AllLayers);
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 point, Vector2 size, float angle, int layerMask = AllLayers);
    static int OverlapBoxNonAlloc(Vector2 point, Vector2 size, float angle, std::span<Collider2D*> results,
                                  int layerMask = AllLayers);
    /// A collider containing the point, or null.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = AllLayers);
    /// The closest collider along the ray within distance world units.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                                float distance = std::numeric_limits<float>::infinity(),
                                int layerMask = DefaultRaycastLayers);

    /// Turns collisions between two layers off (or back on) and refilters live shapes.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    /// Brings bodies up to date with Transforms moved since the last step.
    static void SyncTransforms();
    /// Runs one step of step seconds now, with contact callbacks (tools and tests; the
    /// engine steps on its own inside the fixed step).
    static void Simulate(float step);
    /// Bodies in the world (static colliders included).
    static int bodyCount();
    /// Shape pairs whose boxes overlap right now (touching or not).
    static int contactCount();
};

}  // namespace engine
