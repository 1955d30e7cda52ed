/*
 * Drives an object round a circle frame by frame, and schedules camera shakes once when an object
 * starts.
 */
#include "engine/render/DemoMotions.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/CameraShake.h"

namespace engine {

ENGINE_TYPE(Orbit, engine::Behaviour) {
    t.Field("radius", &Orbit::radius).Field("degreesPerSecond", &Orbit::degreesPerSecond);
}

ENGINE_TYPE(CameraShakeEmitter, engine::Behaviour) {
    t.Field("positionStrength", &CameraShakeEmitter::positionStrength)
        .Field("rotationStrength", &CameraShakeEmitter::rotationStrength)
        .Field("duration", &CameraShakeEmitter::duration, FieldRange::AtLeast(0))
        .Field("delay", &CameraShakeEmitter::delay, FieldRange::AtLeast(0))
        .Field("period", &CameraShakeEmitter::period);
}

// The local position, so the circle moves along with the parent.
void Orbit::Awake() { _centre = transform()->localPosition(); }

void Orbit::Update() {
    _angle += degreesPerSecond * Time::deltaTime;
    const float a = _angle * Mathf::Deg2Rad;
    // With radius 1 and 180 degrees per second, half a second gives 90 degrees: one unit above the
    // centre.
    transform()->SetLocalPosition({_centre.x + std::cos(a) * radius, _centre.y + std::sin(a) * radius, _centre.z});
}

void CameraShakeEmitter::Start() {
    // Reads the strengths and duration through this at each shake, while delay and period are read
    // once, here.
    auto shake = [this] { CameraShake::ShakeExplosion2D(positionStrength, rotationStrength, duration); };
    if (period > 0)
        InvokeRepeating(shake, delay, period);
    else
        Invoke(shake, delay);
}

}  // namespace engine
