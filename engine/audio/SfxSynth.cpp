/*
 * Turns a JSON sound description into a mono clip. RenderText runs Parse, which overwrites the
 * defaults in an SfxParams with checked values, and calls Render only if that succeeds. Render
 * builds one sample at a time: frequency first, then the oscillator, the two filters, and last the
 * envelope and volume. The oscillator and filters keep state between samples, so samples have to
 * be made in order.
 */
#include "engine/audio/SfxSynth.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SynthJson.h"

namespace engine {

bool ParseWave(const std::string& text, Wave& out) {
    static const std::pair<const char*, Wave> names[] = {
        {"square", Wave::Square}, {"saw", Wave::Saw}, {"triangle", Wave::Triangle},
        {"sine", Wave::Sine},     {"noise", Wave::Noise}};
    for (auto& [n, w] : names)
        if (text == n) {
            out = w;
            return true;
        }
    return false;
}

bool SfxSynth::Parse(const std::string& text, SfxParams& p, std::vector<std::string>& problems) {
    // With exceptions turned off, malformed text comes back as a discarded value and gets the same
    // message as a valid array or number.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        problems.push_back("not a JSON object");
        return false;
    }
    synth_json::Reader r(j, "", problems);
    r.WaveKey("wave", p.wave);
    r.Float("attack", p.attack, 0, 10);
    r.Float("sustain", p.sustain, 0, 10);
    r.Float("punch", p.punch, 0, 4);
    r.Float("decay", p.decay, 0, 10);
    r.Float("frequency", p.frequency, 1, 20000);
    r.Float("minFrequency", p.minFrequency, 0, 20000);
    r.Float("slide", p.slide, -200, 200);
    r.Float("deltaSlide", p.deltaSlide, -2000, 2000);
    r.Float("vibratoDepth", p.vibratoDepth, 0, 24);
    r.Float("vibratoSpeed", p.vibratoSpeed, 0, 200);
    r.Float("duty", p.duty, 0, 1);
    r.Float("dutySweep", p.dutySweep, -20, 20);
    r.Float("arpeggioTime", p.arpeggioTime, 0, 10);
    r.Float("arpeggioMultiplier", p.arpeggioMultiplier, 0.01f, 100);
    r.Float("repeat", p.repeat, 0, 10);
    r.Float("lowPassCutoff", p.lowPassCutoff, 0, 24000);
    r.Float("lowPassSweep", p.lowPassSweep, -100, 100);
    r.Float("lowPassResonance", p.lowPassResonance, 0, 1);
    r.Float("highPassCutoff", p.highPassCutoff, 0, 24000);
    r.Float("highPassSweep", p.highPassSweep, -100, 100);
    r.Float("volume", p.volume, 0, 1);
    r.Int("sampleRate", p.sampleRate, 8000, 96000);
    int seed = static_cast<int>(p.seed);
    r.Int("seed", seed, 1, 2147483647);
    p.seed = static_cast<uint32_t>(seed);
    r.Known("comment");
    // Runs after the last key is read, since a key not yet asked for would be reported as unknown.
    // An unknown key alone does not make Parse fail.
    r.Finish();
    if (p.attack + p.sustain + p.decay <= 0) r.Problem("sustain", "the sound has no length (attack + sustain + decay is 0)");
    return !r.failed();
}

ClipData SfxSynth::Render(const SfxParams& p) {
    ClipData out;
    out.channels = 1;
    out.frequency = p.sampleRate;
    const double sr = p.sampleRate;
    const double total = p.attack + p.sustain + p.decay;
    const size_t n = static_cast<size_t>(total * sr);
    out.samples.reserve(n);

    Oscillator osc(p.seed);
    ResonantLowPass lp;
    OnePoleHighPass hp;
    const double twoPi = 2.0 * 3.14159265358979323846;
    for (size_t i = 0; i < n; ++i) {
        const double t = i / sr;
        // Slide and arpeggio follow tr, which starts over each period; vibrato, duty, envelope and
        // filter sweeps follow t and run on through a repeat.
        const double tr = p.repeat > 0 ? std::fmod(t, static_cast<double>(p.repeat)) : t;

        // The exponent is in octaves: 440 Hz with slide -2 and no deltaSlide is 440 * 2^-1 = 220
        // Hz at 0.5 s.
        double f = p.frequency * std::exp2(p.slide * tr + 0.5 * p.deltaSlide * tr * tr);
        if (p.arpeggioTime > 0 && tr >= p.arpeggioTime) f *= p.arpeggioMultiplier;
        if (p.vibratoDepth > 0 && p.vibratoSpeed > 0)
            f *= std::exp2(p.vibratoDepth / 12.0 * std::sin(twoPi * p.vibratoSpeed * t));
        // Tested before the clamp below, which could hide a low value. It ends the whole sound,
        // not just the current repeat; if the first sample is already under the limit, the clip is
        // empty.
        if (p.minFrequency > 0 && f < p.minFrequency) {
            break;
        }
        f = std::clamp(f, 1.0, sr * 0.5);

        const float duty = std::clamp(p.duty + p.dutySweep * static_cast<float>(t), 0.02f, 0.98f);
        float s = osc.Next(p.wave, f, p.sampleRate, duty);

        // Each division is reached only when its stage is longer than 0. With sustain 0.1 and
        // punch 0.5 the level is 1.5 as the sustain starts, 1.25 halfway and close to 1 at its
        // end.
        double env;
        if (t < p.attack)
            env = t / p.attack;
        else if (t < p.attack + p.sustain)
            env = 1.0 + p.punch * (1.0 - (t - p.attack) / p.sustain);
        else
            env = p.decay > 0 ? std::max(0.0, 1.0 - (t - p.attack - p.sustain) / p.decay) : 0.0;

        if (p.lowPassCutoff > 0) {
            const double fc = p.lowPassCutoff * std::exp2(p.lowPassSweep * t);
            s = lp.Run(s, std::clamp(fc, 20.0, sr * 0.5), p.lowPassResonance, p.sampleRate);
        }
        if (p.highPassCutoff > 0) {
            const double fc = p.highPassCutoff * std::exp2(p.highPassSweep * t);
            s = hp.Run(s, std::clamp(fc, 1.0, sr * 0.5), p.sampleRate);
        }
        out.samples.push_back(std::clamp(static_cast<float>(s * env * p.volume), -1.0f, 1.0f));
    }
    // Every sound ends with a 5 ms fade, so a cut (minFrequency, no decay) never clicks.
    const size_t fade = std::min(out.samples.size(), static_cast<size_t>(0.005 * sr));
    // At 44100 Hz fade is 220, so the factors run from 219/220 down to 0 on the last sample. An
    // empty clip gives fade 0 and skips the loop.
    for (size_t k = 0; k < fade; ++k) out.samples[out.samples.size() - fade + k] *= 1.0f - float(k + 1) / fade;
    return out;
}

bool SfxSynth::RenderText(const std::string& text, ClipData& out, std::vector<std::string>& problems) {
    SfxParams p;
    if (!Parse(text, p, problems)) return false;
    out = Render(p);
    return true;
}

}  // namespace engine
