/*
 * Answers overlap and ray queries against the Box2D world and forwards the other calls to the
 * PhysicsSystem or the project settings. For an overlap, the world reports fixtures whose boxes
 * meet the query box, and OverlapQuery filters them and collects their colliders in a fixed buffer
 * or a growing vector. A raycast can first test its origin with a point query, then lets
 * ClosestRay narrow the ray to the nearest shape. Overlap queries mark the colliders they find
 * with a stamp, so each query takes a new one.
 */
#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/ResetRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {
namespace {

// Rays need an end point; this is far beyond any arena.
constexpr float kLongestRay = 1.0e5f;

// The fixture's user data holds the collider pointer; callers check for null before using it.
Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

}  // namespace

/// Walks the shapes whose boxes meet the query box, keeps those that really overlap the
/// query shape, once per collider, and stops when the buffer is full.
class OverlapQuery final : public b2QueryCallback {
public:
    // When grow is given, results go there and out and capacity are ignored.
    OverlapQuery(const b2Shape* shape, b2Transform xf, int layerMask, Collider2D** out, int capacity,
                 std::vector<Collider2D*>* grow)
        : _shape(shape), _xf(xf), _mask(static_cast<uint32_t>(layerMask)), _out(out), _capacity(capacity),
          _grow(grow), _stamp(PhysicsSystem::Get().NextQueryStamp()) {}

    /// For point queries: no shape, the point itself.
    OverlapQuery(b2Vec2 point, int layerMask, Collider2D** out, int capacity)
        : _point(point), _mask(static_cast<uint32_t>(layerMask)), _out(out), _capacity(capacity),
          _stamp(PhysicsSystem::Get().NextQueryStamp()) {}

    // Returning true asks Box2D for the next fixture; false ends the query.
    bool ReportFixture(b2Fixture* f) override {
        // The shape's filter carries its collider's layer: most misses in a crowd are
        // on other layers and are turned away without touching the collider.
        if (!(_mask & (1u << (f->GetFilterData().categoryBits & 31u)))) return true;
        Collider2D* c = ColliderOf(f);
        // A collider may own several fixtures. The stamp is written only after a hit, so a miss on
        // one fixture still lets the others be tested.
        if (!c || c->_queryStamp == _stamp) return true;
        if (f->IsSensor() && !Physics2D::queriesHitTriggers) return true;
        bool hit;
        if (_shape && _shape->GetType() == b2Shape::e_circle && f->GetType() == b2Shape::e_circle) {
            // Circle against circle is the crowd's common case: the same answer as
            // b2TestOverlap (distance between the surfaces below 10 epsilon) without GJK.
            const auto* other = static_cast<const b2CircleShape*>(f->GetShape());
            // This c is the vector between the two centres and hides the collider pointer c inside
            // this block.
            const b2Vec2 c = b2Mul(f->GetBody()->GetTransform(), other->m_p) - b2Mul(_xf, static_cast<const b2CircleShape*>(_shape)->m_p);
            const float reach = _shape->m_radius + other->m_radius + 10.0f * b2_epsilon;
            // Comparing squares avoids a root: radii 1 and 0.5 with centres 1.4 apart give 1.96 <
            // 2.25, a hit.
            hit = b2Dot(c, c) < reach * reach;
        } else {
            hit = _shape ? b2TestOverlap(_shape, 0, f->GetShape(), 0, _xf, f->GetBody()->GetTransform()) : f->TestPoint(_point);
        }
        if (!hit) return true;
        c->_queryStamp = _stamp;
        if (_grow) {
            // _count is not advanced here, so count() stays 0 for growing queries and the callers
            // read the vector instead.
            _grow->push_back(c);
            return true;
        }
        // The write comes before the capacity test, so a fixed buffer needs room for at least one
        // entry; RunCircle and RunBox return early otherwise, and OverlapPoint passes 1.
        _out[_count++] = c;
        return _count < _capacity;
    }

    int count() const { return _count; }

private:
    const b2Shape* _shape = nullptr;
    b2Transform _xf;
    b2Vec2 _point{0, 0};
    uint32_t _mask;
    Collider2D** _out;
    int _capacity;
    std::vector<Collider2D*>* _grow = nullptr;
    uint32_t _stamp;
    int _count = 0;
};

namespace {

int RunCircle(Vector2 point, float radius, int layerMask, Collider2D** out, int capacity,
              std::vector<Collider2D*>* grow) {
    if (capacity <= 0 && !grow) return 0;
    b2CircleShape circle;
    // A negative radius is treated as 0.
    circle.m_radius = std::max(radius, 0.0f);
    b2Transform xf;
    xf.Set({point.x, point.y}, 0.0f);
    b2AABB box;
    circle.ComputeAABB(&box, xf, 0);
    OverlapQuery q(&circle, xf, layerMask, out, capacity, grow);
    PhysicsSystem::Get().world().QueryAABB(&q, box);
    return q.count();
}

int RunBox(Vector2 point, Vector2 size, float angle, int layerMask, Collider2D** out, int capacity,
           std::vector<Collider2D*>* grow) {
    if (capacity <= 0 && !grow) return 0;
    b2PolygonShape rect;
    // SetAsBox takes half extents. The floor of b2_linearSlop keeps a zero width or height from
    // making a degenerate polygon, and a negative size counts as positive.
    rect.SetAsBox(std::max(std::fabs(size.x) * 0.5f, b2_linearSlop), std::max(std::fabs(size.y) * 0.5f, b2_linearSlop));
    b2Transform xf;
    // The angle comes in degrees, while Box2D works in radians.
    xf.Set({point.x, point.y}, angle * Mathf::Deg2Rad);
    b2AABB box;
    rect.ComputeAABB(&box, xf, 0);
    OverlapQuery q(&rect, xf, layerMask, out, capacity, grow);
    PhysicsSystem::Get().world().QueryAABB(&q, box);
    return q.count();
}

}  // namespace

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int layerMask) {
    Collider2D* hit = nullptr;
    // With room for one result the search stops at the first hit, which is whichever the world
    // reports first and not necessarily the nearest.
    RunCircle(point, radius, layerMask, &hit, 1, nullptr);
    return hit;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, int layerMask) {
    std::vector<Collider2D*> all;
    RunCircle(point, radius, layerMask, nullptr, 0, &all);
    return all;
}

int Physics2D::OverlapCircleNonAlloc(Vector2 point, float radius, std::span<Collider2D*> results, int layerMask) {
    // Returns how many entries were written, at most the span's size; entries past that count are
    // left untouched.
    return RunCircle(point, radius, layerMask, results.data(), static_cast<int>(results.size()), nullptr);
}

Collider2D* Physics2D::OverlapBox(Vector2 point, Vector2 size, float angle, int layerMask) {
    Collider2D* hit = nullptr;
    RunBox(point, size, angle, layerMask, &hit, 1, nullptr);
    return hit;
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 point, Vector2 size, float angle, int layerMask) {
    std::vector<Collider2D*> all;
    RunBox(point, size, angle, layerMask, nullptr, 0, &all);
    return all;
}

int Physics2D::OverlapBoxNonAlloc(Vector2 point, Vector2 size, float angle, std::span<Collider2D*> results,
                                  int layerMask) {
    return RunBox(point, size, angle, layerMask, results.data(), static_cast<int>(results.size()), nullptr);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    Collider2D* hit = nullptr;
    OverlapQuery q({point.x, point.y}, layerMask, &hit, 1);
    b2AABB box;
    // The small box only gathers candidates; TestPoint on the exact point decides.
    box.lowerBound = {point.x - b2_linearSlop, point.y - b2_linearSlop};
    box.upperBound = {point.x + b2_linearSlop, point.y + b2_linearSlop};
    PhysicsSystem::Get().world().QueryAABB(&q, box);
    return hit;
}

namespace {

class ClosestRay final : public b2RayCastCallback {
public:
    explicit ClosestRay(uint32_t mask) : _mask(mask) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider2D* c = ColliderOf(f);
        // Returning -1 makes Box2D ignore this fixture and carry on with the ray unchanged.
        if (!c || !(_mask & (1u << (c->gameObject()->layer & 31)))) return -1.0f;
        if (f->IsSensor() && !Physics2D::queriesHitTriggers) return -1.0f;
        hit = c;
        this->point = point;
        this->normal = normal;
        this->fraction = fraction;
        // Box2D reports fixtures in no particular order, but after clipping each later report is
        // nearer, so the last one stored is the closest hit.
        return fraction;  // clip the ray: only closer shapes matter now
    }
    Collider2D* hit = nullptr;
    b2Vec2 point{0, 0}, normal{0, 0};
    float fraction = 0.0f;

private:
    uint32_t _mask;
};

RaycastHit2D MakeHit(Collider2D* c, Vector2 point, Vector2 normal, float distance, float fraction) {
    RaycastHit2D h;
    h.collider = c;
    h.rigidbody = c->attachedRigidbody();
    h.transform = c->transform();
    h.point = point;
    h.normal = normal;
    h.distance = distance;
    h.fraction = fraction;
    return h;
}

}  // namespace

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    Vector2 dir = direction.normalized();
    // A zero direction gives no hit. The negated comparison also turns away a NaN distance, which
    // a plain distance < 0 would let through.
    if (dir == Vector2{} || !(distance >= 0.0f)) return {};
    // The cap turns an infinite distance into a usable end point.
    float length = std::min(distance, kLongestRay);
    if (queriesStartInColliders) {
        // Box2D's ray test does not report a shape that contains the start, so this case is
        // answered separately, with distance 0 and a normal facing back along the ray.
        if (Collider2D* inside = OverlapPoint(origin, layerMask)) return MakeHit(inside, origin, -dir, 0.0f, 0.0f);
    }
    // A zero distance is allowed as far as the start test above, but Box2D needs a ray of non-zero
    // length.
    if (length <= 0.0f) return {};
    ClosestRay ray(static_cast<uint32_t>(layerMask));
    Vector2 end = origin + dir * length;
    PhysicsSystem::Get().world().RayCast(&ray, {origin.x, origin.y}, {end.x, end.y});
    if (!ray.hit) return {};
    // The fraction is relative to the capped length: 0.25 of a ray of length 8 is a distance of 2.
    return MakeHit(ray.hit, {ray.point.x, ray.point.y}, {ray.normal.x, ray.normal.y}, ray.fraction * length,
                   ray.fraction);
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
        Log::Error("IgnoreLayerCollision: layers must be 0..31 (got {} and {}).", layerA, layerB);
        return;
    }
    // The setting is stored before refiltering so that the refilter works from the new value. The
    // settings record which layers collide, hence the negation here and in the getter.
    ProjectSettings::SetLayersCollide(layerA, layerB, !ignore);
    PhysicsSystem::Get().RefilterAll();
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) { return !ProjectSettings::LayersCollide(layerA, layerB); }

void Physics2D::SyncTransforms() { PhysicsSystem::Get().SyncFromTransforms(); }

void Physics2D::Simulate(float step) { PhysicsSystem::Get().Step(step); }

int Physics2D::bodyCount() { return PhysicsSystem::Get().liveBodyCount(); }

int Physics2D::contactCount() { return PhysicsSystem::Get().world().GetContactCount(); }

ENGINE_RESET(Physics2D, gravity);
ENGINE_RESET(Physics2D, velocityIterations);
ENGINE_RESET(Physics2D, positionIterations);
ENGINE_RESET(Physics2D, queriesHitTriggers);
ENGINE_RESET(Physics2D, queriesStartInColliders);
ENGINE_RESET(Physics2D, callbacksOnDisable);

}  // namespace engine
