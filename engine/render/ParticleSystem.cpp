/*
 * Emits, ages and draws sprite particles held in one flat vector. Each Update runs Simulate, which
 * first moves and culls the living particles and then, while playing, spawns those due from bursts
 * and the steady rate through Spawn. Submit later reads the same vector and turns each particle
 * into a tinted, scaled sprite. Play rewinds the cycle clock, the fractional emission carry and
 * the burst index together, because Simulate relies on the three agreeing. Emit goes straight to
 * Spawn and works without a running cycle.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

ENGINE_TYPE(ParticleBurst, void) { t.Field("time", &ParticleBurst::time, FieldRange::AtLeast(0)).Field("count", &ParticleBurst::count, FieldRange::Between(0, 10000)); }
ENGINE_ENUM(ParticleShape, {{"Point", ParticleShape::Point}, {"Circle", ParticleShape::Circle}, {"Cone", ParticleShape::Cone}});
ENGINE_ENUM(SimulationSpace, {{"World", SimulationSpace::World}, {"Local", SimulationSpace::Local}});

ENGINE_TYPE(ParticleSystem, Renderer) {
    t.Field("duration", &ParticleSystem::duration, FieldRange::AtLeast(0))
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startRotation", &ParticleSystem::startRotation)
        .Field("angularVelocity", &ParticleSystem::angularVelocity)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("drag", &ParticleSystem::drag, FieldRange::AtLeast(0))
        .Field("rateOverTime", &ParticleSystem::rateOverTime, FieldRange::Between(0, 10000))
        .Field("bursts", &ParticleSystem::bursts)
        .Field("shape", &ParticleSystem::shape)
        .Field("radius", &ParticleSystem::radius, FieldRange::AtLeast(0))
        .Field("angle", &ParticleSystem::angle)
        .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .Field("maxParticles", &ParticleSystem::maxParticles, FieldRange::Between(0, 100000))
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
        .Field("sprite", &ParticleSystem::sprite)
        .Method("Play", &ParticleSystem::Play)
        .Method("Clear", &ParticleSystem::Clear);
}

void ParticleSystem::Awake() {
    // Own generator: effects never disturb the gameplay random sequence of seeded runs.
    _rng.Seed(0x9e3779b97f4a7c15ULL ^ GetInstanceID());
    // The clamp matters because a negative maxParticles would turn into a huge size_t.
    _particles.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    // Runs on each enable, so a re-enabled object starts a fresh cycle; Play leaves particles that
    // are still alive in place.
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    _playing = true;
    _wasPlayed = true;
    _cycleTime = 0;
    _emitCarry = 0;
    _nextBurst = 0;
}

void ParticleSystem::Stop(bool clear) {
    _playing = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { _particles.clear(); }

void ParticleSystem::Emit(int count) {
    // Lets isPlaying report true while these particles live, even if Play was never called.
    _wasPlayed = true;
    Spawn(count);
}

void ParticleSystem::Spawn(int count, float age, float step) {
    const Transform* t = transform();
    const Vector3 origin3 = t->position();
    // Local particles are stored relative to the object and Submit adds its position, so they
    // follow its movement; its rotation counts only at birth.
    const Vector2 origin = simulationSpace == SimulationSpace::World ? Vector2{origin3.x, origin3.y} : Vector2{};
    const float baseAngle = t->rotation() + 90.0f;  // cones point along the object's up axis
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < maxParticles; ++i) {
        Particle p{};
        Vector2 dir;
        Vector2 offset;
        switch (shape) {
            case ParticleShape::Point: dir = _rng.OnUnitCircle(); break;
            case ParticleShape::Circle:
                dir = _rng.OnUnitCircle();
                // The square root spreads births evenly over the disc: a draw of 0.25 lands at
                // half the radius, which encloses a quarter of the area.
                offset = dir * (radius * std::sqrt(_rng.Value()));
                break;
            case ParticleShape::Cone: {
                const float a = (baseAngle + _rng.Range(-angle, angle)) * Mathf::Deg2Rad;
                dir = {std::cos(a), std::sin(a)};
                // Shifts the start sideways, at right angles to the flight direction, so radius
                // widens the cone's base.
                offset = Vector2{-dir.y, dir.x} * _rng.Range(-radius, radius);
                break;
            }
        }
        p.position = origin + offset;
        p.velocity = dir * _rng.Range(startSpeed.x, startSpeed.y);
        // The floor keeps the age / lifetime division in Submit away from zero.
        p.lifetime = std::max(1e-3f, _rng.Range(startLifetime.x, startLifetime.y));
        p.size = _rng.Range(startSize.x, startSize.y);
        p.rotation = _rng.Range(startRotation.x, startRotation.y);
        p.spin = _rng.Range(angularVelocity.x, angularVelocity.y);
        p.color = startColor;
        // Born part-way through the step: start it where it would be by now.
        p.age = age + (count > 1 ? step * (static_cast<float>(i) + 0.5f) / static_cast<float>(count) : step * 0.5f);
        // A particle whose whole life fits before the end of the step is dropped and takes no room
        // under maxParticles.
        if (p.age >= p.lifetime) continue;
        p.position += p.velocity * p.age;
        _particles.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    // Age and move what lives.
    const float g = -9.81f * gravityModifier * dt;
    // With drag 2 and dt 0.1 a particle keeps 0.8 of its velocity; the clamp makes a very long
    // step stop it rather than reverse it.
    const float keep = drag > 0 ? std::max(0.0f, 1.0f - drag * dt) : 1.0f;
    // Survivors are packed to the front in their old order; alive never passes i, so no unread
    // particle is overwritten.
    size_t alive = 0;
    for (size_t i = 0; i < _particles.size(); ++i) {
        Particle p = _particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity.y += g;
        p.velocity *= keep;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        _particles[alive++] = p;
    }
    _particles.resize(alive);

    // Emission comes after the movement loop because Spawn already advances newborns to the end of
    // the step; earlier, they would move twice.
    if (!_playing) return;
    const float start = _cycleTime;
    _cycleTime += dt;
    // Bursts whose time falls in this step, then the steady rate.
    while (_nextBurst < static_cast<int>(bursts.size()) && bursts[static_cast<size_t>(_nextBurst)].time < _cycleTime) {
        // Bursts are taken in list order and the loop halts at the first one not yet due, so the
        // list must be sorted by ascending time.
        const ParticleBurst& b = bursts[static_cast<size_t>(_nextBurst)];
        if (b.time >= start || start == 0) Spawn(b.count, _cycleTime - std::max(b.time, start));
        ++_nextBurst;
    }
    // Only the part of the step inside the cycle emits: with duration 1, start 0.95 and dt 0.1
    // that is 0.05 s, and the newborns are at least the remaining 0.05 s old.
    const float emitting = std::min(dt, std::max(0.0f, duration - start));
    _emitCarry += rateOverTime * emitting;
    // The fraction is carried over so low rates still emit: at 10 per second and dt 0.016 each
    // step adds 0.16, and the seventh reaches 1.12, giving one particle and leaving 0.12.
    const int n = static_cast<int>(_emitCarry);
    _emitCarry -= static_cast<float>(n);
    Spawn(n, dt - emitting, emitting);
    if (_cycleTime >= duration) {
        if (looping) {
            // Keeps the overshoot, so 1.05 s into a 1 s cycle becomes 0.05; the minimum avoids
            // fmod by zero.
            _cycleTime = std::fmod(_cycleTime, std::max(duration, 1e-3f));
            _nextBurst = 0;
            // Bursts inside the overshoot must fire now: the next step starts after them, and its
            // start check would skip them.
            while (_nextBurst < static_cast<int>(bursts.size()) && bursts[static_cast<size_t>(_nextBurst)].time < _cycleTime) {
                const ParticleBurst& b = bursts[static_cast<size_t>(_nextBurst)];
                Spawn(b.count, _cycleTime - b.time);
                ++_nextBurst;
            }
        } else {
            _playing = false;
        }
    }
}

void ParticleSystem::Update() { Simulate(useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime); }

bool ParticleSystem::Submit(DrawList& list) {
    if (_particles.empty()) return false;
    const Sprite* sp = sprite ? sprite : SpriteLibrary::White();
    const Vector3 o = transform()->position();
    const Vector2 shift = simulationSpace == SimulationSpace::Local ? Vector2{o.x, o.y} : Vector2{};
    const DrawKey key = MakeKey(o.z);
    bool any = false;
    for (const Particle& p : _particles) {
        const float life = p.age / p.lifetime;
        const float size = p.size * EvaluateCurve(sizeOverLifetime, life);
        if (size <= 0) continue;
        Color c = p.color;
        if (!colorOverLifetime.empty()) c = c * EvaluateGradient(colorOverLifetime, life);
        // Scale the sprite so its larger side is `size` world units.
        const float side = static_cast<float>(std::max(sp->width, sp->height)) / sp->pixelsPerUnit;
        // A 32 by 16 pixel sprite at 16 pixels per unit is 2 units on its larger side, so size 0.5
        // gives a scale of 0.25.
        const float s = size / std::max(side, 1e-4f);
        // The non-short-circuit |= is needed so that AddSprite still runs after the first success.
        any |= list.AddSprite(key, sp, material, p.position + shift, p.rotation, {s, s}, TintRGBA(c));
    }
    return any;
}

}  // namespace engine
