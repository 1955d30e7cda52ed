#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}

bool Has(RigidbodyConstraints2D c, RigidbodyConstraints2D bit) {
    return (static_cast<int>(c) & static_cast<int>(bit)) != 0;
}

// Differences below these are float noise from Transform round trips, not code moving
// the object; teleporting on them would only cost broad-phase work.
constexpr float kPositionTolerance = 1e-4f;
constexpr float kAngleToleranceDeg = 1e-3f;

bool PoseDiffers(b2Body* b, Vector2 p, float degrees) {
    b2Vec2 bp = b->GetPosition();
    return std::fabs(bp.x - p.x) > kPositionTolerance || std::fabs(bp.y - p.y) > kPositionTolerance ||
           std::fabs(Mathf::DeltaAngle(b->GetAngle() * Mathf::Rad2Deg, degrees)) > kAngleToleranceDeg;
}

/// Pose of a collider's transform in the frame of the body's transform (null: the world).
void RelativePose(const Transform* ct, const Transform* bt, Vector2& pos, float& rot) {
    if (!bt) {
        pos = Vector2(ct->position());
        rot = ct->rotation();
        return;
    }
    if (ct == bt) {
        pos = {};
        rot = 0.0f;
        return;
    }
    float bodyRot = bt->rotation();
    pos = (Vector2(ct->position()) - Vector2(bt->position())).Rotated(-bodyRot);
    rot = ct->rotation() - bodyRot;
}

Vector2 Scale2(const Transform* t) {
    Vector3 s = t->lossyScale();
    return {s.x, s.y};
}

Vector2 BodyVelocity(b2Body* body) { return body ? FromB2(body->GetLinearVelocity()) : Vector2{}; }

/// Our contact filter replaces Box2D's, so a shape's filter bits are free to carry its
/// collider's layer.
b2Filter LayerFilter(int layer) {
    b2Filter f;
    f.categoryBits = static_cast<uint16>(layer & 31);
    f.maskBits = 0xFFFF;
    f.groupIndex = 0;
    return f;
}

}  // namespace

PhysicsSystem& PhysicsSystem::Get() {
    static PhysicsSystem* system = new PhysicsSystem();  // never destroyed, like the runtime
    return *system;
}

PhysicsSystem::PhysicsSystem() : _world(b2Vec2(0.0f, 0.0f)) {
    _world.SetContactListener(this);
    _world.SetContactFilter(this);
    // Sweeping costs a pass over every contact each step; only continuous bodies pay it.
    _world.SetContinuousPhysics(false);
    _world.SetAutoClearForces(false);
    ReadSettings();
    _events.reserve(4096);
    Runtime::Get().AddSubsystem(this);
}

void PhysicsSystem::OnPhase(Phase phase) {
    if (phase == Phase::FixedStep) Step(Time::fixedDeltaTime);
}

// --- stepping ---

void PhysicsSystem::Step(float dt) {
    if (dt <= 0.0f || _stepping) return;
    if (_depth > 0) {
        // The pair table is being walked; a nested step would pull it from under us.
        Log::Error("Physics2D.Simulate cannot run inside a contact callback; the step is skipped.");
        return;
    }
    // Exits raised by the sync (a flipped trigger, simulation switched off) go out
    // before the step, ahead of whatever the step begins.
    SyncFromTransforms();
    BeginCallbacks();
    for (Rigidbody2D* rb : _bodies) {
        bool moves = rb->_hasMoveTarget || rb->_hasRotateTarget;
        // Only a move and a frozen axis need the pose from before the step; the rest of
        // a resting crowd is not looked at here.
        if (!moves && !Has(rb->constraints, RigidbodyConstraints2D::FreezePosition)) continue;
        b2Body* b = rb->_body;
        rb->_preStepPosition = FromB2(b->GetPosition());
        if (!moves) continue;
        if (b->GetType() == b2_kinematicBody && SensorsOnly(rb)) {
            // Nothing to push: place it directly. A velocity would also stretch its
            // broad-phase box along the way and pair it with everything it might pass.
            float angle = rb->_hasRotateTarget ? rb->_rotateTarget * Mathf::Deg2Rad : b->GetAngle();
            b2Vec2 to = rb->_hasMoveTarget ? ToB2(rb->_moveTarget) : b->GetPosition();
            StretchAhead(b, to, angle);
            b->SetTransform(to, angle);
            // Placing does not count as moving for Box2D, which would put a bullet to
            // sleep after half a second of flight; asleep, it no longer sees bodies at rest.
            b->SetAwake(true);
            rb->_hasMoveTarget = rb->_hasRotateTarget = false;
            continue;
        }
        rb->_savedVelocity = FromB2(b->GetLinearVelocity());
        rb->_savedAngularVelocity = b->GetAngularVelocity();
        rb->_moved = true;
        // Box2D damps dynamic bodies and adds gravity to them before it integrates; undo
        // both so the body lands on the target. Kinematic bodies get neither.
        bool dynamic = b->GetType() == b2_dynamicBody;
        if (rb->_hasMoveTarget) {
            Vector2 v = (rb->_moveTarget - rb->_preStepPosition) / dt;
            if (dynamic)
                v = v * (1.0f + dt * b->GetLinearDamping()) - Physics2D::gravity * (dt * b->GetGravityScale());
            b->SetLinearVelocity(ToB2(v));
        }
        if (rb->_hasRotateTarget) {
            float turn = Mathf::DeltaAngle(b->GetAngle() * Mathf::Rad2Deg, rb->_rotateTarget) * Mathf::Deg2Rad;
            b->SetAngularVelocity(turn / dt * (dynamic ? 1.0f + dt * b->GetAngularDamping() : 1.0f));
        }
        b->SetAwake(true);
        rb->_hasMoveTarget = rb->_hasRotateTarget = false;
    }
    _world.SetGravity(ToB2(Physics2D::gravity));
    ReadSettings();  // the settings may have been reloaded since the last step
    _events.clear();
    _stepping = true;
    _world.Step(dt, std::max(1, Physics2D::velocityIterations), std::max(1, Physics2D::positionIterations));
    _stepping = false;
    // Box2D would zero the forces of every body after each step; only AddForce leaves any.
    if (_forcesApplied) {
        _world.ClearForces();
        _forcesApplied = false;
    }
    PostStep();
    ProcessEvents();
    Dispatch();
    EndCallbacks();
}

void PhysicsSystem::StretchAhead(b2Body* b, b2Vec2 to, float angle) {
    if (!b->IsEnabled()) return;  // no shapes in the broad phase
    // Box2D keeps a box it refits only while the box reaches at most four margins past
    // a motionless fit; stretching less than that keeps the placement's refit a no-op.
    constexpr float kCap = 3.5f * b2_aabbExtension / b2_aabbMultiplier;
    const b2Vec2 move = to - b->GetPosition();
    const b2Vec2 ahead{std::clamp(move.x, -kCap, kCap), std::clamp(move.y, -kCap, kCap)};
    const b2Transform xf(to, b2Rot(angle));
    // The world hands out its contact manager read-only, but the broad phase is its own.
    b2BroadPhase& broadPhase = const_cast<b2ContactManager&>(_world.GetContactManager()).m_broadPhase;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        const b2Shape* shape = f->GetShape();
        for (int32 i = 0; i < shape->GetChildCount(); ++i) {
            // A fixture's box is the first member of its public proxy record.
            const auto& proxy = reinterpret_cast<const b2FixtureProxy&>(f->GetAABB(i));
            b2AABB box;
            shape->ComputeAABB(&box, xf, i);
            broadPhase.MoveProxy(proxy.proxyId, box, ahead);  // a no-op while the box still fits
        }
    }
}

void PhysicsSystem::SyncFromTransforms() {
    BeginCallbacks();
    // Listeners change only with component lists; a change during the walk (a callback
    // adding a component) makes the colliders after it look, and the next sync all.
    const uint64_t epoch = GameObject::componentListsEpoch();
    for (size_t i = 0; i < _bodies.size(); ++i) SyncBody(_bodies[i]);
    for (size_t i = 0; i < _statics.size(); ++i) {
        Collider2D* c = _statics[i];
        // Static shapes lie in world space on a shared body: a move rebuilds them.
        // Sleeping bodies would notice neither a wall that left them nor one that came.
        const bool moves = c->_transform->hasChanged && !PlacedAsBuilt(c, nullptr);
        if (moves) WakeNeighbours(c);
        SyncCollider(c, nullptr, false);
        if (moves) WakeNeighbours(c);
    }
    _receiversEpoch = epoch;
    EndCallbacks();
}

void PhysicsSystem::SyncBody(Rigidbody2D* rb) {
    b2Body* b = rb->_body;
    if (!b) return;
    ApplyBodyFields(rb);
    Transform* t = rb->_transform;
    bool changed = t->hasChanged;
    if (changed) {
        Vector3 p = t->position();
        float rot = t->rotation();
        rb->_z = p.z;
        if (PoseDiffers(b, p, rot)) {
            b->SetTransform(ToB2(p), rot * Mathf::Deg2Rad);
            if (b->GetType() != b2_staticBody) b->SetAwake(true);
            rb->_writtenPosition = p;
            rb->_writtenAngle = rot;
        }
        t->hasChanged = false;
    }
    for (Collider2D* c : rb->_colliders) SyncCollider(c, t, changed);
}

void PhysicsSystem::SyncCollider(Collider2D* c, Transform* bodyTransform, bool bodyTransformChanged) {
    if (GameObject::componentListsEpoch() != _receiversEpoch) RefreshReceivers(c);
    if (c->gameObject()->layer != c->_layer) {
        c->_layer = c->gameObject()->layer;
        for (b2Fixture* f : c->_fixtures) f->SetFilterData(LayerFilter(c->_layer));
        FindPairsNextStep(c->_body);
    }
    ApplyMaterial(c);
    bool rebuild = c->GeometryChanged() || c->isTrigger != c->_builtTrigger;
    Transform* ct = c->_transform;
    if (ct == bodyTransform) {
        if (bodyTransformChanged && Scale2(ct) != c->_builtScale) rebuild = true;
    } else if (ct->hasChanged) {
        if (!PlacedAsBuilt(c, bodyTransform)) rebuild = true;
        ct->hasChanged = false;
    }
    if (!rebuild) return;
    // A flipped trigger flag changes the kind of contact, so the old ones end; a plain
    // reshape keeps them and lets the next step decide.
    bool kindChanged = c->isTrigger != c->_builtTrigger;
    DestroyFixtures(c);
    ForgetPairs(c, kindChanged ? Forget::ExitBoth : Forget::Held);
    BuildFixtures(c);
    if (c->_attached) UpdateMass(c->_attached);
}

void PhysicsSystem::ApplyBodyFields(Rigidbody2D* rb) {
    b2Body* b = rb->_body;
    bool massDirty = false;
    if (rb->bodyType != rb->_appliedType) {
        // Box2D drops the body's contacts when its type changes.
        for (Collider2D* c : rb->_colliders) ForgetPairs(c, Forget::Held);
        b->SetType(ToB2(rb->bodyType));
        rb->_appliedType = rb->bodyType;
        massDirty = true;
    }
    if (rb->simulated != rb->_appliedSimulated) {
        for (Collider2D* c : rb->_colliders) ForgetPairs(c, rb->simulated ? Forget::Held : Forget::ExitBoth);
        b->SetEnabled(rb->simulated);
        rb->_appliedSimulated = rb->simulated;
    }
    if (rb->linearDrag != rb->_appliedLinearDrag) {
        b->SetLinearDamping(std::max(0.0f, rb->linearDrag));
        rb->_appliedLinearDrag = rb->linearDrag;
    }
    if (rb->angularDrag != rb->_appliedAngularDrag) {
        b->SetAngularDamping(std::max(0.0f, rb->angularDrag));
        rb->_appliedAngularDrag = rb->angularDrag;
    }
    if (rb->gravityScale != rb->_appliedGravity) {
        b->SetGravityScale(rb->gravityScale);
        rb->_appliedGravity = rb->gravityScale;
    }
    if (rb->constraints != rb->_appliedConstraints) {
        b->SetFixedRotation(Has(rb->constraints, RigidbodyConstraints2D::FreezeRotation));
        rb->_appliedConstraints = rb->constraints;
        massDirty = true;
    }
    if (rb->collisionDetectionMode != rb->_appliedDetection) {
        bool continuous = rb->collisionDetectionMode == CollisionDetectionMode2D::Continuous;
        b->SetBullet(continuous);
        _continuousBodies += continuous ? 1 : -1;
        _world.SetContinuousPhysics(_continuousBodies > 0);
        rb->_appliedDetection = rb->collisionDetectionMode;
    }
    if (massDirty || rb->mass != rb->_appliedMass) UpdateMass(rb);
}

void PhysicsSystem::UpdateMass(Rigidbody2D* rb) {
    b2Body* b = rb->_body;
    rb->_appliedMass = rb->mass;
    if (!b || b->GetType() != b2_dynamicBody) return;
    // The authored mass wins over the shapes' area; inertia keeps the shapes' spread.
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    float m = std::max(rb->mass, 1e-4f);
    if (md.mass > 0.0f) md.I *= m / md.mass;
    md.mass = m;
    b->SetMassData(&md);
}

void PhysicsSystem::PostStep() {
    for (Rigidbody2D* rb : _bodies) {
        b2Body* b = rb->_body;
        if (rb->_moved) {
            b->SetLinearVelocity(ToB2(rb->_savedVelocity));
            b->SetAngularVelocity(rb->_savedAngularVelocity);
            rb->_moved = false;
        }
        if (Has(rb->constraints, RigidbodyConstraints2D::FreezePosition) && b->GetType() == b2_dynamicBody) {
            b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
            if (Has(rb->constraints, RigidbodyConstraints2D::FreezePositionX)) p.x = rb->_preStepPosition.x, v.x = 0;
            if (Has(rb->constraints, RigidbodyConstraints2D::FreezePositionY)) p.y = rb->_preStepPosition.y, v.y = 0;
            b->SetTransform(p, b->GetAngle());
            b->SetLinearVelocity(v);
        }
        if (!b->IsEnabled() || b->GetType() == b2_staticBody) continue;
        Vector2 p = FromB2(b->GetPosition());
        float rot = b->GetAngle() * Mathf::Rad2Deg;
        if (p == rb->_writtenPosition && rot == rb->_writtenAngle) continue;
        Transform* t = rb->_transform;
        t->SetPosition({p.x, p.y, rb->_z});
        if (rot != rb->_writtenAngle) t->SetRotation(rot);
        t->hasChanged = false;
        rb->_writtenPosition = p;
        rb->_writtenAngle = rot;
    }
}

// --- bodies and shapes ---

bool PhysicsSystem::SensorsOnly(const Rigidbody2D* rb) {
    for (const Collider2D* c : rb->_colliders)
        if (!c->_builtTrigger) return false;
    return true;
}

Rigidbody2D* PhysicsSystem::FindRigidbody(const Collider2D* c) const { return c->GetComponentInParent<Rigidbody2D>(); }

void PhysicsSystem::AttachCollider(Collider2D* c) {
    if (c->_body || c->_pending) return;
    c->_layer = c->gameObject()->layer;
    if (Rigidbody2D* rb = FindRigidbody(c)) {
        if (rb->_body) {
            c->_attached = rb;
            c->_body = rb->_body;
            rb->_colliders.push_back(c);
            BuildFixtures(c);
            UpdateMass(rb);
            return;
        }
        // The body comes alive later in this same activation and adopts us then.
        if (rb->gameObject()->activeInHierarchy()) {
            c->_pending = true;
            return;
        }
    }
    MakeStatic(c);
    BuildFixtures(c);
}

void PhysicsSystem::DetachCollider(Collider2D* c) {
    if (c->_pending) {
        c->_pending = false;
        return;
    }
    if (!c->_body) return;
    DestroyFixtures(c);
    ReleaseBody(c);
    ForgetPairs(c, Forget::Removed);
}

void PhysicsSystem::DropCollider(Collider2D* c) {
    // The collider is being freed without having been switched off: no callbacks, just
    // make sure nothing points at it any more.
    c->_pending = false;
    if (!c->_body) return;
    DestroyFixtures(c);
    ReleaseBody(c);
    for (int id : c->_pairs) {
        Pair& p = _pairs[static_cast<size_t>(id)];
        if (!p.alive) continue;
        p.removed[p.c[0] == c ? 0 : 1] = true;
        p.entered = false;
        p.tracked = p.count = 0;
        _pendingExits.emplace_back(id, p.gen);
    }
    c->_pairs.clear();
    if (_depth == 0) FlushExits();
}

void PhysicsSystem::MakeStatic(Collider2D* c) {
    c->_transform = c->transform();
    if (_hostsWithRoom.empty()) {
        b2BodyDef def;
        def.type = b2_staticBody;
        _hosts.push_back({_world.CreateBody(&def), 0});
        _hostsWithRoom.push_back(static_cast<int>(_hosts.size()) - 1);
    }
    c->_host = _hostsWithRoom.back();
    StaticHost& host = _hosts[static_cast<size_t>(c->_host)];
    if (++host.colliders == kCollidersPerHost) _hostsWithRoom.pop_back();
    c->_body = host.body;
    c->_staticSlot = static_cast<int>(_statics.size());
    _statics.push_back(c);
}

void PhysicsSystem::WakeNeighbours(Collider2D* c) {
    // Bodies whose shapes' boxes meet ours on colliding layers (static bodies stay as they are).
    struct Wake final : b2QueryCallback {
        uint32_t mask;
        bool ReportFixture(b2Fixture* f) override {
            if (mask & (1u << (f->GetFilterData().categoryBits & 31u))) f->GetBody()->SetAwake(true);
            return true;
        }
    } wake;
    wake.mask = _layerMasks[static_cast<size_t>(c->_layer & 31)];
    for (b2Fixture* f : c->_fixtures)
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) _world.QueryAABB(&wake, f->GetAABB(i));
}

void PhysicsSystem::ReleaseBody(Collider2D* c) {
    if (c->_host >= 0) {
        StaticHost& host = _hosts[static_cast<size_t>(c->_host)];
        if (host.colliders-- == kCollidersPerHost) _hostsWithRoom.push_back(c->_host);
        c->_host = -1;
        auto slot = static_cast<size_t>(c->_staticSlot);
        _statics[slot] = _statics.back();
        _statics[slot]->_staticSlot = c->_staticSlot;
        _statics.pop_back();
        c->_staticSlot = -1;
    } else if (Rigidbody2D* rb = c->_attached) {
        auto& list = rb->_colliders;
        list.erase(std::remove(list.begin(), list.end(), c), list.end());
        UpdateMass(rb);
    }
    c->_body = nullptr;
    c->_attached = nullptr;
}

void PhysicsSystem::DestroyFixtures(Collider2D* c) {
    // Box2D reports the contacts it drops here; the listener ignores calls outside the
    // step, and the caller settles our pairs.
    for (b2Fixture* f : c->_fixtures) c->_body->DestroyFixture(f);
    c->_fixtures.clear();
}

void PhysicsSystem::BuildFixtures(Collider2D* c) {
    c->_receiversVersion = ~0u;  // a new body or object: look at the listeners again
    RefreshReceivers(c);
    Transform* ct = c->_transform = c->transform();
    Transform* bt = c->_attached ? c->_attached->_transform : nullptr;
    Vector2 relPos;
    float relRot;
    RelativePose(ct, bt, relPos, relRot);
    Vector2 scale = Scale2(ct);
    c->KeepGeometry();
    c->_builtScale = scale;
    c->_builtRelPos = relPos;
    c->_builtRelRot = relRot;
    c->_builtTrigger = c->isTrigger;
    c->_builtFriction = c->friction;
    c->_builtBounciness = c->bounciness;

    struct Sink final : Collider2D::ShapeSink {
        Collider2D* collider;
        b2FixtureDef def;
        Vector2 scale, pos;
        float rot;
        Vector2 Map(Vector2 p) const { return Vector2::Scale(p, scale).Rotated(rot) + pos; }
        void Add(const b2Shape& shape) {
            def.shape = &shape;
            collider->_fixtures.push_back(collider->_body->CreateFixture(&def));
        }
        void Circle(Vector2 center, float radius) override {
            b2CircleShape s;
            s.m_p = ToB2(Map(center));
            s.m_radius = radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
            if (s.m_radius > 0.0f) Add(s);
        }
        void Polygon(const Vector2* points, int count) override {
            if (count < 3 || count > b2_maxPolygonVertices) return;
            b2Vec2 v[b2_maxPolygonVertices];
            float area2 = 0.0f;
            for (int i = 0; i < count; ++i) v[i] = ToB2(Map(points[i]));
            for (int i = 0; i < count; ++i) area2 += b2Cross(v[i], v[(i + 1) % count]);
            // Box2D swaps a degenerate hull for a unit box; a zero-sized shape is no shape.
            if (std::fabs(area2) < 4.0f * b2_linearSlop * b2_linearSlop) return;
            b2PolygonShape s;
            s.Set(v, count);
            Add(s);
        }
    } sink;
    sink.collider = c;
    sink.scale = scale;
    sink.pos = relPos;
    sink.rot = relRot;
    sink.def.density = 1.0f;
    sink.def.friction = c->friction;
    sink.def.restitution = c->bounciness;
    sink.def.isSensor = c->isTrigger;
    sink.def.filter = LayerFilter(c->_layer);
    sink.def.userData.pointer = reinterpret_cast<uintptr_t>(c);
    c->EmitShapes(sink);
}

void PhysicsSystem::EnableBody(Rigidbody2D* rb) {
    if (rb->_body) return;
    Transform* t = rb->transform();
    rb->_transform = t;
    Vector3 p = t->position();
    float rot = t->rotation();
    b2BodyDef def;
    def.type = ToB2(rb->bodyType);
    def.position = ToB2(p);
    def.angle = rot * Mathf::Deg2Rad;
    def.linearVelocity = ToB2(rb->_velocity);
    def.angularVelocity = rb->_angularVelocity * Mathf::Deg2Rad;
    def.linearDamping = std::max(0.0f, rb->linearDrag);
    def.angularDamping = std::max(0.0f, rb->angularDrag);
    def.gravityScale = rb->gravityScale;
    def.fixedRotation = Has(rb->constraints, RigidbodyConstraints2D::FreezeRotation);
    def.enabled = rb->simulated;
    def.bullet = rb->collisionDetectionMode == CollisionDetectionMode2D::Continuous;
    def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    rb->_body = _world.CreateBody(&def);
    rb->_appliedType = rb->bodyType;
    rb->_appliedSimulated = rb->simulated;
    rb->_appliedLinearDrag = rb->linearDrag;
    rb->_appliedAngularDrag = rb->angularDrag;
    rb->_appliedGravity = rb->gravityScale;
    rb->_appliedConstraints = rb->constraints;
    rb->_appliedDetection = rb->collisionDetectionMode;
    if (def.bullet) _world.SetContinuousPhysics(++_continuousBodies > 0);
    rb->_z = p.z;
    rb->_writtenPosition = p;
    rb->_writtenAngle = rot;
    rb->_hasMoveTarget = rb->_hasRotateTarget = rb->_moved = false;
    rb->_slot = static_cast<int>(_bodies.size());
    _bodies.push_back(rb);

    // Colliders that came alive before us (or sit on a body higher up) move onto this body.
    BeginCallbacks();
    for (Collider2D* c : rb->gameObject()->GetComponentsInChildren<Collider2D>()) {
        if (!c->isLive() || c->_attached == rb || FindRigidbody(c) != rb) continue;
        if (c->_pending) {
            c->_pending = false;
        } else if (c->_body) {
            DestroyFixtures(c);
            ForgetPairs(c, Forget::Held);
            ReleaseBody(c);
        }
        c->_attached = rb;
        c->_body = rb->_body;
        rb->_colliders.push_back(c);
        BuildFixtures(c);
    }
    UpdateMass(rb);
    EndCallbacks();
}

void PhysicsSystem::DisableBody(Rigidbody2D* rb) {
    b2Body* b = rb->_body;
    if (!b) return;
    rb->_velocity = FromB2(b->GetLinearVelocity());
    rb->_angularVelocity = b->GetAngularVelocity() * Mathf::Rad2Deg;
    BeginCallbacks();
    // Nothing below runs callbacks before the list is cleared, so it is walked in place
    // and keeps its room for the body's next life (a pooled bullet's, say).
    std::vector<Collider2D*>& colliders = rb->_colliders;
    // Colliders that stay on when only the body goes (it alone was switched off or destroyed).
    auto stays = [](const Collider2D* c) {
        return c->isLive() && !c->IsDestroying() && c->gameObject()->activeInHierarchy();
    };
    for (Collider2D* c : colliders) {
        // The body takes its shapes with it below, in one pass over its contacts.
        c->_fixtures.clear();
        c->_body = nullptr;
        c->_attached = nullptr;
        ForgetPairs(c, stays(c) ? Forget::Held : Forget::Removed);
    }
    if (rb->_appliedDetection == CollisionDetectionMode2D::Continuous)
        _world.SetContinuousPhysics(--_continuousBodies > 0);
    // Even a pooled object's body goes: Box2D walks every body it holds, switched off or
    // not, several times a step, and a pool's idle copies would cost the whole run.
    _world.DestroyBody(b);
    rb->_body = nullptr;
    auto slot = static_cast<size_t>(rb->_slot);
    _bodies[slot] = _bodies.back();
    _bodies[slot]->_slot = rb->_slot;
    _bodies.pop_back();
    rb->_slot = -1;
    // Those carry on without it.
    for (Collider2D* c : colliders)
        if (stays(c)) AttachCollider(c);
    colliders.clear();
    EndCallbacks();
}

bool PhysicsSystem::PlacedAsBuilt(const Collider2D* c, const Transform* bodyTransform) {
    const Transform* ct = c->_transform;
    Vector2 pos;
    float rot;
    RelativePose(ct, bodyTransform, pos, rot);
    return Scale2(ct) == c->_builtScale && (pos - c->_builtRelPos).sqrMagnitude() <= kPositionTolerance * kPositionTolerance &&
           std::fabs(Mathf::DeltaAngle(rot, c->_builtRelRot)) <= kAngleToleranceDeg;
}

void PhysicsSystem::ApplyMaterial(Collider2D* c) {
    if (c->friction == c->_builtFriction && c->bounciness == c->_builtBounciness) return;
    for (b2Fixture* f : c->_fixtures) {
        f->SetFriction(c->friction);
        f->SetRestitution(c->bounciness);
    }
    c->_builtFriction = c->friction;
    c->_builtBounciness = c->bounciness;
}

void PhysicsSystem::RefilterAll() {
    ReadSettings();
    for (b2Body* b = _world.GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
    FindPairsNextStep(_world.GetBodyList());
}

void PhysicsSystem::FindPairsNextStep(b2Body* b) {
    // Refiltered shapes only look for partners at the end of a step, which would delay
    // the first touch by a step; an in-place teleport makes the next step look first.
    if (b) b->SetTransform(b->GetPosition(), b->GetAngle());
}

// --- Box2D callbacks (during the step only) ---

void PhysicsSystem::BeginContact(b2Contact* contact) {
    if (!_stepping) return;
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Vector2 rel = FromB2(fb->GetBody()->GetLinearVelocity() - fa->GetBody()->GetLinearVelocity());
    _events.push_back({contact, ColliderOf(fa), ColliderOf(fb), rel, true, fa->IsSensor() || fb->IsSensor()});
}

void PhysicsSystem::EndContact(b2Contact* contact) {
    if (!_stepping) return;
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    _events.push_back({contact, ColliderOf(fa), ColliderOf(fb), {}, false, false});
}

bool PhysicsSystem::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    if (!ColliderOf(a) || !ColliderOf(b)) return true;
    // The layer rides in the shape itself, which Box2D has just read; the collider
    // would be one more object to fetch for every new pair.
    return (_layerMasks[a->GetFilterData().categoryBits & 31u] >> (b->GetFilterData().categoryBits & 31u)) & 1u;
}

void PhysicsSystem::ReadSettings() {
    for (int i = 0; i < 32; ++i) _layerMasks[static_cast<size_t>(i)] = ProjectSettings::CollisionMask(i);
    // A load brings its solver passes; code may still change them until the next load.
    if (ProjectSettings::version() != _settingsVersion) {
        _settingsVersion = ProjectSettings::version();
        Physics2D::velocityIterations = ProjectSettings::velocityIterations();
        Physics2D::positionIterations = ProjectSettings::positionIterations();
    }
}

// --- contact pairs ---
// Box2D reports contacts per shape pair; callbacks speak of collider pairs. A pair
// counts the touching shape pairs between two colliders: the first one raises Enter,
// every step after it Stay, and the pair's Exit comes once the count is back to zero.

int PhysicsSystem::FindPair(const Collider2D* a, const Collider2D* b) const {
    // A bullet touches a few enemies while an enemy in a crowd touches many: walk the
    // shorter list.
    if (b->_pairs.size() < a->_pairs.size()) std::swap(a, b);
    for (int id : a->_pairs) {
        const Pair& p = _pairs[static_cast<size_t>(id)];
        if ((p.c[0] == a && p.c[1] == b) || (p.c[0] == b && p.c[1] == a)) return id;
    }
    return -1;
}

int PhysicsSystem::NewPair(Collider2D* a, Collider2D* b, bool trigger, Vector2 relVel) {
    int id;
    if (!_freePairs.empty()) {
        id = _freePairs.back();
        _freePairs.pop_back();
    } else {
        id = static_cast<int>(_pairs.size());
        _pairs.emplace_back();
        _pairContacts.emplace_back();
    }
    Pair& p = _pairs[static_cast<size_t>(id)];
    uint32_t gen = p.gen;
    p = Pair{};
    p.gen = gen;
    p.c[0] = a;
    p.c[1] = b;
    p.h[0] = a->handle();
    p.h[1] = b->handle();
    p.relVel = relVel;
    p.trigger = trigger;
    p.alive = true;
    UpdateListen(p);
    a->_pairs.push_back(id);
    b->_pairs.push_back(id);
    return id;
}

void PhysicsSystem::FreePair(int id) {
    Pair& p = _pairs[static_cast<size_t>(id)];
    for (int s = 0; s < 2; ++s) {
        if (p.removed[s] || ObjectTable::Resolve(p.h[s]) != p.c[s]) continue;
        auto& list = p.c[s]->_pairs;
        auto it = std::find(list.begin(), list.end(), id);
        if (it != list.end()) {
            *it = list.back();
            list.pop_back();
        }
    }
    p.alive = false;
    ++p.gen;
    _freePairs.push_back(id);
}

void PhysicsSystem::ForgetPairs(Collider2D* c, Forget mode) {
    for (int id : c->_pairs) {
        Pair& p = _pairs[static_cast<size_t>(id)];
        if (!p.alive) continue;
        p.tracked = 0;
        p.count = 0;
        if (mode == Forget::Held) {
            if (!p.held) _heldPairs.push_back(id);
            p.held = true;
            continue;
        }
        p.held = false;
        if (mode == Forget::Removed) {
            p.removed[p.c[0] == c ? 0 : 1] = true;
            if (!Physics2D::callbacksOnDisable) p.entered = false;
        }
        _pendingExits.emplace_back(id, p.gen);
    }
    if (mode != Forget::Held) c->_pairs.clear();
    if (_depth == 0) FlushExits();
}

void PhysicsSystem::ProcessEvents() {
    for (const Event& e : _events) {
        if (e.begin) {
            int id = FindPair(e.a, e.b);
            if (id < 0) id = NewPair(e.a, e.b, e.sensor, e.relVel);
            Pair& p = _pairs[static_cast<size_t>(id)];
            if (p.tracked < kPairContacts) _pairContacts[static_cast<size_t>(id)].c[p.tracked++] = e.contact;
            ++p.count;
            UpdateListen(p);
            _touchedPairs.push_back(id);
        } else {
            int id = FindPair(e.a, e.b);
            if (id < 0) continue;
            Pair& p = _pairs[static_cast<size_t>(id)];
            b2Contact** list = _pairContacts[static_cast<size_t>(id)].c;
            for (int k = 0; k < p.tracked; ++k) {
                if (list[k] == e.contact) {
                    list[k] = list[--p.tracked];
                    break;
                }
            }
            if (p.count > 0) --p.count;
            _touchedPairs.push_back(id);
        }
    }
    _events.clear();
    // Shapes rebuilt before this step have had their chance to touch again.
    for (int id : _heldPairs) {
        _pairs[static_cast<size_t>(id)].held = false;
        _touchedPairs.push_back(id);
    }
    _heldPairs.clear();
}

void PhysicsSystem::Dispatch() {
    // Only touched pairs can begin or end, and resting ones speak only to Stay
    // listeners; the rest of a resting crowd is not looked at. A bit per pair puts
    // the visits in table order.
    _dispatchBits.assign((_pairs.size() + 63) / 64, 0);
    auto marked = [this](int id) { return (_dispatchBits[static_cast<size_t>(id) >> 6] >> (id & 63)) & 1u; };
    auto mark = [this](int id) { _dispatchBits[static_cast<size_t>(id) >> 6] |= uint64_t{1} << (id & 63); };
    // Stay listeners first, dropping those listed twice (listening again, a reused
    // slot) or no longer listening.
    size_t kept = 0;
    for (int id : _stayPairs) {
        const Pair& p = _pairs[static_cast<size_t>(id)];
        if (!p.alive || !p.stay || marked(id)) continue;
        mark(id);
        _stayPairs[kept++] = id;
    }
    _stayPairs.resize(kept);
    for (int id : _touchedPairs) mark(id);
    _touchedPairs.clear();
    _dispatchOrder.clear();
    for (size_t w = 0; w < _dispatchBits.size(); ++w)
        for (uint64_t bits = _dispatchBits[w]; bits; bits &= bits - 1)
            _dispatchOrder.push_back(static_cast<int>(w * 64 + static_cast<size_t>(std::countr_zero(bits))));
    // Callbacks may switch colliders off; their exits queue up and go out at the end.
    _dispatching = true;
    for (int id : _dispatchOrder) {
        Pair& p = _pairs[static_cast<size_t>(id)];
        if (!p.alive || p.held) continue;
        if (p.count > 0) {
            Kind kind = p.entered ? Kind::Stay : Kind::Enter;
            p.entered = true;
            // Most resting pairs have no one listening for Stay; skip them without
            // looking at either collider.
            if (kind == Kind::Stay && !(p.listen & (p.trigger ? kTriggerStay : kCollisionStay))) continue;
            Deliver(p, static_cast<int>(id), kind);
        } else {
            FinishPair(static_cast<int>(id));
        }
    }
    _dispatching = false;
}

void PhysicsSystem::EndCallbacks() {
    if (--_depth == 0) FlushExits();
}

void PhysicsSystem::FlushExits() {
    if (_pendingExits.empty()) return;
    ++_depth;
    for (size_t i = 0; i < _pendingExits.size(); ++i) {
        auto [id, gen] = _pendingExits[i];
        const Pair& p = _pairs[static_cast<size_t>(id)];
        if (p.alive && p.gen == gen) FinishPair(id);
    }
    _pendingExits.clear();
    --_depth;
}

void PhysicsSystem::FinishPair(int id) {
    Pair copy = _pairs[static_cast<size_t>(id)];
    FreePair(id);
    if (copy.entered) Deliver(copy, id, Kind::Exit);
}

Collision2D& PhysicsSystem::Scratch() {
    while (static_cast<size_t>(_scratchDepth) >= _scratch.size()) {
        _scratch.push_back(std::make_unique<Collision2D>());
        _scratch.back()->contacts.reserve(8);
    }
    return *_scratch[static_cast<size_t>(_scratchDepth)];
}

namespace {

uint8_t MaskOf(const GameObject* g) {
    uint8_t m = 0;
    for (auto& c : g->components())
        if (!c->IsDestroying()) m |= c->callbackMask();
    return m;
}

/// Calls fn on every component of g that overrides the callback. The whole object hears
/// the event even if one of its components deactivates it on the way.
template <class F>
void Send(GameObject* g, uint8_t bit, F&& fn) {
    if (!g) return;
    Handle h = g->handle();
    if (ObjectTable::Resolve(h) != g) return;
    // Only a callback can take the object away, so look again after each one.
    for (size_t i = 0; i < g->components().size(); ++i) {
        Component* c = g->components()[i].get();
        if (!(c->callbackMask() & bit) || c->IsDestroying()) continue;
        fn(c);
        if (ObjectTable::Resolve(h) != g) return;
    }
}

}  // namespace

void PhysicsSystem::RefreshReceivers(Collider2D* c) {
    GameObject* g = c->gameObject();
    GameObject* b = c->_attached ? c->_attached->gameObject() : nullptr;
    if (b == g) b = nullptr;
    uint32_t bodyVersion = b ? b->componentVersion() : 0u;
    if (c->_receiversVersion == g->componentVersion() && c->_bodyReceiversVersion == bodyVersion) return;
    // Listeners on either object may come and go later; the sync needs to hear of it.
    g->WatchComponents();
    if (b) b->WatchComponents();
    uint8_t before = c->_receivers;
    c->_receivers = MaskOf(g) | (b ? MaskOf(b) : uint8_t{0});
    c->_receiversVersion = g->componentVersion();
    c->_bodyReceiversVersion = bodyVersion;
    if (c->_receivers == before) return;
    for (int id : c->_pairs) {
        Pair& p = _pairs[static_cast<size_t>(id)];
        if (p.alive) UpdateListen(p);
    }
}

void PhysicsSystem::UpdateListen(Pair& p) {
    // A side still in the pair is alive; one that left is not asked again.
    p.listen = 0;
    for (int s = 0; s < 2; ++s)
        if (!p.removed[s]) p.listen |= p.c[s]->_receivers;
    const bool stay = p.listen & (p.trigger ? kTriggerStay : kCollisionStay);
    if (stay && !p.stay) _stayPairs.push_back(static_cast<int>(&p - _pairs.data()));
    p.stay = stay;
}

uint8_t PhysicsSystem::Receivers(Collider2D* c) {
    // Thousands of resting pairs go by each step and most objects listen to none of it.
    // The step's sync has just looked at every collider; between steps, look again.
    if (!_dispatching) RefreshReceivers(c);
    return c->_receivers;
}

void PhysicsSystem::Deliver(const Pair& p, int id, Kind kind) {
    const uint8_t bit = p.trigger ? (kind == Kind::Stay ? kTriggerStay : kTriggerEnterExit)
                                  : (kind == Kind::Stay ? kCollisionStay : kCollisionEnterExit);
    for (int s = 0; s < 2; ++s) {
        if (p.removed[s]) continue;
        Collider2D* self = p.c[s];
        Collider2D* other = p.c[1 - s];
        // A side still in the pair is alive (leaving colliders mark themselves removed);
        // the other may be one that left, so check it before handing it out.
        if (!(Receivers(self) & bit)) continue;
        if (ObjectTable::Resolve(p.h[s]) != self || ObjectTable::Resolve(p.h[1 - s]) != other) continue;
        GameObject* g1 = self->gameObject();
        GameObject* g2 = self->_attached ? self->_attached->gameObject() : nullptr;
        if (g2 == g1) g2 = nullptr;
        // Send looks at each component's callbacks itself.
        bool w1 = g1->activeInHierarchy();
        bool w2 = g2 && g2->activeInHierarchy();
        if (!w1 && !w2) continue;
        if (p.trigger) {
            auto call = [&](Component* c) {
                switch (kind) {
                    case Kind::Enter: c->OnTriggerEnter2D(other); break;
                    case Kind::Stay: c->OnTriggerStay2D(other); break;
                    case Kind::Exit: c->OnTriggerExit2D(other); break;
                }
            };
            if (w1) Send(g1, bit, call);
            if (w2) Send(g2, bit, call);
            continue;
        }
        Collision2D& col = Scratch();
        ++_scratchDepth;
        col.gameObject = other->gameObject();
        col.transform = other->transform();
        col.collider = other;
        col.rigidbody = other->_attached;
        col.otherCollider = self;
        col.otherRigidbody = self->_attached;
        col.contacts.clear();
        if (kind == Kind::Enter)
            col.relativeVelocity = s == 0 ? p.relVel : -p.relVel;
        else
            col.relativeVelocity = BodyVelocity(other->_body) - BodyVelocity(self->_body);
        if (kind != Kind::Exit) {
            for (int k = 0; k < p.tracked; ++k) {
                b2Contact* ct = _pairContacts[static_cast<size_t>(id)].c[k];
                if (!ct->IsTouching()) continue;
                b2WorldManifold wm;
                ct->GetWorldManifold(&wm);
                // Box2D's normal points from shape A to B; ours points at the receiver.
                b2Vec2 n = ColliderOf(ct->GetFixtureA()) == self ? -wm.normal : wm.normal;
                int count = ct->GetManifold()->pointCount;
                for (int j = 0; j < count; ++j)
                    col.contacts.push_back({FromB2(wm.points[j]), FromB2(n), wm.separations[j], other, self});
            }
        }
        auto call = [&](Component* c) {
            switch (kind) {
                case Kind::Enter: c->OnCollisionEnter2D(col); break;
                case Kind::Stay: c->OnCollisionStay2D(col); break;
                case Kind::Exit: c->OnCollisionExit2D(col); break;
            }
        };
        if (w1) Send(g1, bit, call);
        if (w2) Send(g2, bit, call);
        --_scratchDepth;
    }
}

bool PhysicsSystem::IsTouching(const Collider2D* a, const Collider2D* b) const {
    if (!a || !b) return false;
    int id = FindPair(a, b);
    return id >= 0 && _pairs[static_cast<size_t>(id)].count > 0;
}

bool PhysicsSystem::IsTouchingLayers(const Collider2D* c, uint32_t mask) const {
    for (int id : c->_pairs) {
        const Pair& p = _pairs[static_cast<size_t>(id)];
        if (!p.alive || p.count == 0) continue;
        const Collider2D* other = p.c[0] == c ? p.c[1] : p.c[0];
        if (mask & (1u << (other->_layer & 31))) return true;
    }
    return false;
}

}  // namespace engine
