#pragma once
// The night: darkness laid over the world, cut open by renderers on the light sorting
// layer (the player's lit area and other soft light sprites). Lights are added into a
// low-resolution render target cleared to the ambient colour, which is then
// multiplied over everything drawn below the light layer. Layers above it (damage
// numbers, world UI) stay bright.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class LightMask : public Behaviour {
public:
    /// Colour of unlit ground at full darkness.
    Color ambientColor = Color::FromBytes(20, 22, 46);
    /// 0: no darkness at all, 1: unlit areas take the ambient colour.
    float darkness = 1.0f;
    /// Renderers on this sorting layer are lights.
    std::string lightSortingLayer = "Light";
    /// The mask is drawn at 1/divisor of the screen and smoothed when laid over it.
    int resolutionDivisor = 4;

    /// The colour the mask is cleared to: white blended towards ambientColor by darkness.
    Color clearColor() const;
    static LightMask* active();

    void OnEnable() override;
    void OnDisable() override;
    ~LightMask() override;
};

}  // namespace engine
