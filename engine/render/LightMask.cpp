/*
 * Keeps a list of enabled masks, in the order they were enabled, and reports the first as the
 * active one; disabling it hands the role to the next.
 */
#include "engine/render/LightMask.h"

#include <algorithm>
#include <vector>

#include "engine/reflect/Reflect.h"

namespace engine {

ENGINE_TYPE(LightMask, engine::Behaviour) {
    t.Field("ambientColor", &LightMask::ambientColor)
        .Field("darkness", &LightMask::darkness)
        .Field("lightSortingLayer", &LightMask::lightSortingLayer)
        .Field("resolutionDivisor", &LightMask::resolutionDivisor);
}

namespace {
std::vector<LightMask*>& Masks() {
    static std::vector<LightMask*> list;
    return list;
}
}  // namespace

Color LightMask::clearColor() const {
    // With darkness 0.5 and an ambient red of 20/255, red becomes about 0.54.
    Color c = Color::Lerp(Color::white(), ambientColor, Mathf::Clamp01(darkness));
    c.a = 1;
    return c;
}

LightMask* LightMask::active() { return Masks().empty() ? nullptr : Masks().front(); }

void LightMask::OnEnable() {
    if (std::find(Masks().begin(), Masks().end(), this) == Masks().end()) Masks().push_back(this);
}
void LightMask::OnDisable() { Masks().erase(std::remove(Masks().begin(), Masks().end(), this), Masks().end()); }
// Destroying an enabled mask must also unlist it, or active() could return a dangling pointer.
LightMask::~LightMask() { OnDisable(); }

}  // namespace engine
