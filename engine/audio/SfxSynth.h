#pragma once
// Sound effects synthesized from a parameter set (a ".sfx.json" file): one oscillator
// with an attack/sustain/decay envelope, a frequency that slides in octaves per
// second, vibrato, an arpeggio jump, repeats, and resonant low-pass / high-pass
// filters that can sweep. Units are physical (seconds, Hz, octaves) so a designer can
// read a file; content/audio/README.md documents every key.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/ClipData.h"
#include "engine/audio/Oscillator.h"

namespace engine {

struct SfxParams {
    Wave wave = Wave::Square;
    float attack = 0.0f;   // s, rise from silence
    float sustain = 0.1f;  // s at full level
    float punch = 0.0f;    // extra level at the start of the sustain, fading over it
    float decay = 0.2f;    // s, fall to silence
    float frequency = 440.0f;    // Hz at the start
    float minFrequency = 0.0f;   // Hz; a falling tone ends when it drops below (0 = off)
    float slide = 0.0f;          // octaves per second
    float deltaSlide = 0.0f;     // octaves per second, per second
    float vibratoDepth = 0.0f;   // semitones
    float vibratoSpeed = 0.0f;   // Hz
    float duty = 0.5f;           // square: fraction of the cycle that is high
    float dutySweep = 0.0f;      // change of duty per second
    float arpeggioTime = 0.0f;   // s after the start (0 = off)
    float arpeggioMultiplier = 1.0f;  // frequency factor from then on
    float repeat = 0.0f;         // s; restarts slide and arpeggio each period (0 = off)
    float lowPassCutoff = 0.0f;  // Hz (0 = off)
    float lowPassSweep = 0.0f;   // octaves per second
    float lowPassResonance = 0.0f;  // 0..1
    float highPassCutoff = 0.0f;    // Hz (0 = off)
    float highPassSweep = 0.0f;     // octaves per second
    float volume = 0.5f;
    int sampleRate = 44100;
    uint32_t seed = 1;  // noise pattern; the same seed gives the same sound
};

class SfxSynth {
public:
    /// Reads parameters from JSON text. Unknown keys and bad values are listed in
    /// problems; false when the text is not a JSON object or a value is unusable.
    static bool Parse(const std::string& text, SfxParams& out, std::vector<std::string>& problems);
    /// Renders mono samples at params.sampleRate.
    static ClipData Render(const SfxParams& params);
    /// Parse + Render.
    static bool RenderText(const std::string& text, ClipData& out, std::vector<std::string>& problems);
};

}  // namespace engine
