#pragma once
// Muffles the audio source on the same object: frequencies above the cutoff are cut
// by 12 dB per octave. Switch it on and off with SetEnabled (menus over the fight).
#include "engine/core/Component.h"

namespace engine {

class AudioLowPassFilter : public Behaviour {
public:
    float cutoffFrequency = 5000.0f;  // Hz
    /// Resonance at the cutoff; 1 is a gentle bump, 0.707 none.
    float lowpassResonanceQ = 1.0f;
};

}  // namespace engine
