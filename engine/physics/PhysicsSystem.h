#pragma once
// The Box2D world behind the physics components (module-internal). Steps once per
// fixed step: Transforms moved by code teleport their bodies, the world steps, body
// poses go back to the Transforms, and the contacts Box2D reported during the step are
// dispatched to the components of both objects.
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collision2D.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

class PhysicsSystem final : public Subsystem, public b2ContactListener, public b2ContactFilter {
public:
    static PhysicsSystem& Get();

    void OnPhase(Phase phase) override;
    /// One whole step: sync, Box2D step, write-back, contact dispatch.
    void Step(float dt);
    /// Teleports bodies to Transforms moved by code and applies edited fields.
    void SyncFromTransforms();

    b2World& world() { return _world; }
    /// Bodies in the world, leaving out those kept for switched-off objects; a collider
    /// without a body counts as one of its own.
    int liveBodyCount() const { return static_cast<int>(_bodies.size() + _statics.size()); }

    // Components call these from their lifecycle.
    void AttachCollider(Collider2D* c);
    void DetachCollider(Collider2D* c);
    /// For a collider freed while still in the world (never switched off).
    void DropCollider(Collider2D* c);
    void EnableBody(Rigidbody2D* rb);
    void DisableBody(Rigidbody2D* rb);
    /// Re-runs the contact filter on every shape (after a layer matrix change).
    void RefilterAll();

    bool IsTouching(const Collider2D* a, const Collider2D* b) const;
    bool IsTouchingLayers(const Collider2D* c, uint32_t mask) const;
    uint32_t NextQueryStamp() { return ++_queryStamp; }
    /// A force waits on some body until the end of the next step.
    void NoteForce() { _forcesApplied = true; }

private:
    PhysicsSystem();

    // b2ContactListener / b2ContactFilter
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

    enum class Forget {
        Held,      // shapes rebuilt: keep the pair; the next step decides whether it goes on
        ExitBoth,  // contact ends for both sides (simulation off, trigger flag flipped)
        Removed,   // the collider left: only the other side hears the exit
    };

    static constexpr int kPairContacts = 8;
    // The walk over all pairs each step reads these; the contact lists live apart.
    struct Pair {
        Collider2D* c[2] = {nullptr, nullptr};
        Handle h[2];
        int tracked = 0;  // contacts listed in the pair's PairContacts
        int count = 0;    // touching shape pairs, listed or not
        Vector2 relVel;   // velocity of c[1] relative to c[0] when it began
        uint32_t gen = 0;
        uint8_t listen = 0;  // callbacks the sides' objects override (at least those)
        bool alive = false, trigger = false, entered = false, held = false;
        bool stay = false;  // someone listens for Stay on this pair (it is in _stayPairs)
        bool removed[2] = {false, false};
    };
    struct PairContacts {
        b2Contact* c[kPairContacts];
    };
    struct Event {
        b2Contact* contact;
        Collider2D* a;
        Collider2D* b;
        Vector2 relVel;
        bool begin;
        bool sensor;
    };
    enum class Kind { Enter, Stay, Exit };

    void SyncBody(Rigidbody2D* rb);
    /// bodyTransform is null for a collider without a body.
    void SyncCollider(Collider2D* c, Transform* bodyTransform, bool bodyTransformChanged);
    void ApplyBodyFields(Rigidbody2D* rb);
    void UpdateMass(Rigidbody2D* rb);
    void BuildFixtures(Collider2D* c);
    void DestroyFixtures(Collider2D* c);
    /// Whether the collider still sits on its body (null: in the world) where and at the
    /// scale its shapes were built.
    static bool PlacedAsBuilt(const Collider2D* c, const Transform* bodyTransform);
    /// Writes changed friction and bounciness onto the built shapes.
    static void ApplyMaterial(Collider2D* c);
    /// Puts a collider without a body on a shared static body, its shapes in world space.
    void MakeStatic(Collider2D* c);
    /// Wakes the bodies near a static collider's shapes that could touch them: called
    /// before and after a move, for those it leaves and those it comes to.
    void WakeNeighbours(Collider2D* c);
    void ReleaseBody(Collider2D* c);
    Rigidbody2D* FindRigidbody(const Collider2D* c) const;
    void PostStep();
    /// The layer matrix, and the solver passes after a settings load.
    void ReadSettings();
    static bool SensorsOnly(const Rigidbody2D* rb);
    /// Box2D stretches a moving body's broad-phase box ahead of it, so a steady mover is
    /// refitted only now and then; a placed body reports no motion and would be refitted
    /// on almost every step. This refits a body about to be placed at `to` with its box
    /// reaching ahead along the move, as far as Box2D keeps such a box.
    void StretchAhead(b2Body* b, b2Vec2 to, float angle);
    void FindPairsNextStep(b2Body* b);

    int FindPair(const Collider2D* a, const Collider2D* b) const;
    int NewPair(Collider2D* a, Collider2D* b, bool trigger, Vector2 relVel);
    void FreePair(int id);
    void ForgetPairs(Collider2D* c, Forget mode);
    void ProcessEvents();
    void Dispatch();
    void FlushExits();
    void FinishPair(int id);
    void Deliver(const Pair& p, int id, Kind kind);
    void BeginCallbacks() { ++_depth; }
    void EndCallbacks();
    Collision2D& Scratch();
    uint8_t Receivers(Collider2D* c);
    void RefreshReceivers(Collider2D* c);
    void UpdateListen(Pair& p);

    b2World _world;
    bool _stepping = false;
    std::vector<Rigidbody2D*> _bodies;
    std::vector<Collider2D*> _statics;
    // Colliders without a body share static Box2D bodies: each step walks every body
    // several times, and thousands of resting pickups each on a body of their own made
    // up much of that walk. A few dozen colliders a body keep Box2D's per-body lists,
    // searched whenever a shape goes, short.
    static constexpr int kCollidersPerHost = 32;
    struct StaticHost {
        b2Body* body;
        int colliders;
    };
    std::vector<StaticHost> _hosts;
    std::vector<int> _hostsWithRoom;
    std::vector<Pair> _pairs;
    std::vector<PairContacts> _pairContacts;
    std::vector<int> _freePairs;
    std::vector<int> _heldPairs;  // pairs whose held flag is set
    // The dispatch after a step visits only the pairs that can have something to say:
    // those the step's events or a rebuild touched, and those with Stay listeners.
    std::vector<int> _touchedPairs;
    std::vector<int> _stayPairs;  // may hold ids that stopped listening or were freed
    std::vector<uint64_t> _dispatchBits;
    std::vector<int> _dispatchOrder;
    std::vector<Event> _events;
    std::vector<std::pair<int, uint32_t>> _pendingExits;
    std::vector<std::unique_ptr<Collision2D>> _scratch;
    int _depth = 0;
    int _scratchDepth = 0;
    uint32_t _queryStamp = 0;
    bool _dispatching = false;
    int _continuousBodies = 0;
    bool _forcesApplied = false;
    std::array<uint32_t, 32> _layerMasks{};
    uint32_t _settingsVersion = 0;
    /// The component-lists epoch the last sync looked at every collider's listeners in.
    uint64_t _receiversEpoch = ~uint64_t{0};
};

}  // namespace engine
