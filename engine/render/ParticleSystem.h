#pragma once
// Sprite particles with the usual modules: emission rate and bursts, lifetime, speed,
// size and colour over life, gravity, drag, an emitter shape, play / stop / clear,
// and simulation on scaled or real time.
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Strip.h"

namespace engine {

struct ParticleBurst {
    /// Seconds after the start of each cycle.
    float time = 0;
    int count = 10;
};

enum class ParticleShape {
    Point,
    Circle,  // anywhere inside radius, moving outwards
    Cone,    // from the centre along the object's up axis, spread by angle
};

enum class SimulationSpace { World, Local };

class ParticleSystem : public Renderer {
public:
    /// Length of one emission cycle, seconds.
    float duration = 1.0f;
    bool looping = true;
    bool playOnAwake = true;
    /// Ranges as (min, max), drawn uniformly per particle.
    Vector2 startLifetime{1.0f, 1.0f};
    Vector2 startSpeed{2.0f, 2.0f};
    Vector2 startSize{0.25f, 0.25f};
    Vector2 startRotation{0.0f, 0.0f};  // degrees
    Vector2 angularVelocity{0.0f, 0.0f};  // degrees per second
    Color startColor = Color::white();
    /// Multiples of 9.81 units/s² pulling down the world y axis.
    float gravityModifier = 0.0f;
    /// Fraction of velocity lost per second.
    float drag = 0.0f;
    /// Particles per second while emitting.
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float radius = 0.0f;
    float angle = 25.0f;  // cone half-angle, degrees
    /// Size multiplier over a particle's life (0 = birth, 1 = death). Empty: 1.
    std::vector<CurveKey> sizeOverLifetime;
    /// Colour multiplier over life. Empty: white.
    std::vector<GradientKey> colorOverLifetime;
    int maxParticles = 1000;
    SimulationSpace simulationSpace = SimulationSpace::World;
    /// Runs on real time (effects in paused menus) instead of scaled time.
    bool useUnscaledTime = false;
    /// Particle picture; null draws a small square.
    Sprite* sprite = nullptr;

    void Play();
    /// Stops emitting; living particles play out unless clear is true.
    void Stop(bool clear = false);
    /// Removes every living particle.
    void Clear();
    /// Emits count particles at once.
    void Emit(int count);

    /// Emitting, or a played cycle still has living particles.
    bool isPlaying() const { return _playing || (!_particles.empty() && _wasPlayed); }
    bool isEmitting() const { return _playing; }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    /// Seconds into the current cycle.
    float time() const { return _cycleTime; }

    /// Advances the simulation by dt seconds (Update does it with the frame time).
    void Simulate(float dt);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    bool Submit(DrawList& list) override;

private:
    struct Particle {
        Vector2 position, velocity;
        float age, lifetime, size, rotation, spin;
        Color color;
    };
    /// Spawns count particles that were born `age` seconds ago (spread over step seconds).
    void Spawn(int count, float age = 0, float step = 0);
    std::vector<Particle> _particles;
    Rng _rng;
    bool _playing = false;
    bool _wasPlayed = false;
    float _cycleTime = 0;
    float _emitCarry = 0;
    int _nextBurst = 0;
};

}  // namespace engine
