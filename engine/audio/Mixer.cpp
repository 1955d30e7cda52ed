/*
 * Mixes playing clips into one stereo float stream, or just moves them on in time. Play adds a
 * voice and returns its id; the other calls look the voice up by that id, and an id that is gone
 * is ignored or reads as inactive. Render resamples, filters and pans each running voice into the
 * output, then drops the finished ones, while Advance does only the position work. One mutex
 * guards the voice list and master volume, because control calls and rendering can come from
 * different threads.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <vector>

namespace engine {

namespace {
constexpr double kPi = 3.14159265358979323846;

// Linear gains for a pan position; the centre keeps both sides at full volume.
void PanGains(float volume, float pan, float& l, float& r) {
    pan = std::clamp(pan, -1.0f, 1.0f);
    // Panning only lowers the far side: at pan 0.5 the left gain is half the volume and the right
    // gain stays at full volume.
    l = volume * std::min(1.0f, 1.0f - pan);
    r = volume * std::min(1.0f, 1.0f + pan);
}
}  // namespace

// Standard second-order low-pass (bilinear transform of the analogue prototype).
void Mixer::Biquad::Design(float fc, float quality, int rate) {
    // The rate is not part of this test, which is why SetSampleRate has to reset the stored cutoff
    // to force a new design.
    if (fc == cutoff && quality == q) return;
    cutoff = fc;
    q = quality;
    const double nyquist = rate * 0.5;
    // Keeps w0 strictly between 0 and pi, so alpha stays positive. At 48000 Hz the highest usable
    // cutoff is 23760 Hz.
    const double f = std::clamp(static_cast<double>(fc), 10.0, nyquist * 0.99);
    const double w0 = 2.0 * kPi * f / rate;
    const double alpha = std::sin(w0) / (2.0 * std::max(0.1, static_cast<double>(quality)));
    const double c = std::cos(w0);
    const double a0 = 1.0 + alpha;
    // Dividing by a0 here saves Run from doing it per sample. The result passes a constant signal
    // at unchanged level.
    b0 = static_cast<float>((1.0 - c) * 0.5 / a0);
    b1 = static_cast<float>((1.0 - c) / a0);
    b2 = b0;
    a1 = static_cast<float>(-2.0 * c / a0);
    a2 = static_cast<float>((1.0 - alpha) / a0);
}

Mixer::Mixer(int sampleRate) : _rate(std::max(1000, sampleRate)) {}

void Mixer::SetSampleRate(int rate) {
    std::lock_guard lock(_mutex);
    _rate = std::max(1000, rate);
    for (Voice& v : _voices) v.filter.cutoff = -1;  // redesign at the new rate
}

Mixer::VoiceId Mixer::Play(std::shared_ptr<const ClipData> clip, const VoiceSettings& settings, double startSeconds) {
    // Later code counts on at least one frame: MixSpan computes count - 1 and MoveOn takes a
    // remainder by the frame count.
    if (!clip || clip->frames() == 0 || clip->channels < 1) return 0;
    std::lock_guard lock(_mutex);
    Voice v;
    v.id = _nextId++;
    // The counter skips 0 when it wraps, since 0 means no voice.
    if (_nextId == 0) _nextId = 1;
    v.clip = std::move(clip);
    v.settings = settings;
    v.position = std::clamp(startSeconds * v.clip->frequency, 0.0, static_cast<double>(v.clip->frames()));
    _voices.push_back(std::move(v));
    return _voices.back().id;
}

// Call with the mutex held. The pointer is good only until the voice list changes, so callers use
// it under that same lock.
Mixer::Voice* Mixer::Find(VoiceId id) {
    if (id == 0) return nullptr;
    for (Voice& v : _voices)
        if (v.id == id) return &v;
    return nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceId id) const { return const_cast<Mixer*>(this)->Find(id); }

void Mixer::Update(VoiceId id, const VoiceSettings& settings) {
    std::lock_guard lock(_mutex);
    if (Voice* v = Find(id)) v->settings = settings;
}

void Mixer::Stop(VoiceId id) {
    std::lock_guard lock(_mutex);
    std::erase_if(_voices, [id](const Voice& v) { return v.id == id; });
}

void Mixer::StopAll() {
    std::lock_guard lock(_mutex);
    _voices.clear();
}

bool Mixer::IsActive(VoiceId id) const {
    std::lock_guard lock(_mutex);
    const Voice* v = Find(id);
    return v && !v->finished;
}

double Mixer::TimeOf(VoiceId id) const {
    std::lock_guard lock(_mutex);
    const Voice* v = Find(id);
    return v ? v->position / v->clip->frequency : 0.0;
}

void Mixer::Seek(VoiceId id, double seconds) {
    std::lock_guard lock(_mutex);
    if (Voice* v = Find(id))
        v->position = std::clamp(seconds * v->clip->frequency, 0.0, static_cast<double>(v->clip->frames()));
}

int Mixer::activeVoiceCount() const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return !v.finished; }));
}

void Mixer::SetMasterVolume(float volume) {
    std::lock_guard lock(_mutex);
    _master = std::max(0.0f, volume);
}

float Mixer::masterVolume() const {
    std::lock_guard lock(_mutex);
    return _master;
}

void Mixer::MoveOn(Voice& v, double clipFrames) {
    const double frames = static_cast<double>(v.clip->frames());
    v.position += clipFrames;
    // The small tolerance absorbs rounding built up over many steps. A looping 100-frame clip at
    // 95 that moves 20 frames lands on 15.
    if (v.position >= frames - 1e-6) {
        if (v.settings.loop)
            v.position = std::fmod(v.position, frames);
        else
            v.finished = true;
    }
}

namespace {
// The inner loop, specialised for channel count and filter so the per-sample work has
// no branches beyond the end-of-clip test. Returns false when a non-looping clip ran out.
template <int Channels, bool Filtered, class Filter>
bool MixSpan(const float* data, size_t count, bool loop, double& pos, double step, float gL, float gR, float dL,
             float dR, Filter& filter, float* out, int frames) {
    const double end = static_cast<double>(count);
    const size_t last = count - 1;
    for (int i = 0; i < frames; ++i) {
        if (pos >= end - 1e-6) {
            if (!loop) return false;
            // Subtracting keeps the fractional overshoot, so the loop stays in time. Because of
            // the tolerance pos can end up a hair below zero, which the cast below still truncates
            // to frame 0.
            pos -= end;
            if (pos >= end) pos = std::fmod(pos, end);  // pitch so high it skips a whole clip
        }
        const size_t i0 = static_cast<size_t>(pos);
        // The last frame blends towards frame 0 when looping, which joins the seam, and towards
        // itself otherwise, so nothing past the end is read.
        const size_t i1 = i0 < last ? i0 + 1 : (loop ? 0 : last);
        const float frac = static_cast<float>(pos - static_cast<double>(i0));
        float l, r;
        if constexpr (Channels == 1) {
            const float a = data[i0], b = data[i1];
            l = r = a + (b - a) * frac;
        } else {
            const float* a = data + i0 * Channels;
            const float* b = data + i1 * Channels;
            l = a[0] + (b[0] - a[0]) * frac;
            r = a[1] + (b[1] - a[1]) * frac;
        }
        if constexpr (Filtered) {
            l = filter.Run(l, 0);
            // A mono clip has the same signal on both sides: filter it once.
            r = Channels == 1 ? l : filter.Run(r, 1);
        }
        // Stepping before use makes the last frame of the block land on the target gain.
        gL += dL;
        gR += dR;
        out[2 * i] += l * gL;
        out[2 * i + 1] += r * gR;
        pos += step;
    }
    // Tests again after the last step, so a clip that ends exactly on the block edge is finished
    // now and not one block later.
    return !(pos >= end - 1e-6 && !loop);
}
}  // namespace

void Mixer::MixVoice(Voice& v, float* out, int frames) {
    const ClipData& clip = *v.clip;
    // Clip frames per output frame: a 44100 Hz clip at pitch 1 on a 48000 Hz output steps 0.91875.
    // Pitch 0 holds the position still.
    const double step = static_cast<double>(clip.frequency) / _rate * std::max(0.0f, v.settings.pitch);

    float targetL, targetR;
    PanGains(v.settings.volume * _master, v.settings.pan, targetL, targetR);
    if (v.fresh) {
        v.gainL = targetL;
        v.gainR = targetR;
        v.fresh = false;
    }
    // Gain changes ramp over the block so volume moves never click.
    const float dL = (targetL - v.gainL) / frames;
    const float dR = (targetR - v.gainR) / frames;

    const bool filter = v.settings.lowPass;
    if (filter) {
        // Drops history from an earlier filtered stretch, which would otherwise leak into the
        // sound when the filter is switched back on.
        if (!v.filterOn) v.filter.Clear();
        v.filter.Design(v.settings.cutoffFrequency, v.settings.resonanceQ, _rate);
    }
    v.filterOn = filter;

    const float* data = clip.samples.data();
    const size_t count = clip.frames();
    const bool loop = v.settings.loop;
    const bool stereo = clip.channels >= 2;
    // Clips with more than two channels play their first two.
    auto run = [&](auto channels, auto filtered) {
        // The arguments carry their values in their types, so the choice of one of the MixSpan
        // versions is made outside the sample loop.
        constexpr int C = decltype(channels)::value;
        constexpr bool F = decltype(filtered)::value;
        // MixSpan strides by its channel count, so it cannot step through wider frames directly.
        if (C == 2 && clip.channels > 2) {
            // Rare: copy the first two channels out of a wider frame.
            std::vector<float> two(count * 2);
            for (size_t i = 0; i < count; ++i) {
                two[2 * i] = data[i * clip.channels];
                two[2 * i + 1] = data[i * clip.channels + 1];
            }
            return MixSpan<2, F>(two.data(), count, loop, v.position, step, v.gainL, v.gainR, dL, dR, v.filter, out,
                                 frames);
        }
        return MixSpan<C, F>(data, count, loop, v.position, step, v.gainL, v.gainR, dL, dR, v.filter, out, frames);
    };
    using One = std::integral_constant<int, 1>;
    using Two = std::integral_constant<int, 2>;
    bool more;
    if (stereo)
        more = filter ? run(Two{}, std::true_type{}) : run(Two{}, std::false_type{});
    else
        more = filter ? run(One{}, std::true_type{}) : run(One{}, std::false_type{});
    // MixSpan ramps its own copies of the gains; storing the targets also keeps rounding from
    // carrying over into the next block.
    v.gainL = targetL;
    v.gainR = targetR;
    if (!more) v.finished = true;
}

void Mixer::Render(float* out, int frames) {
    // Voices add into the buffer, so it must start silent. The return below also keeps MixVoice
    // from dividing by zero frames.
    std::memset(out, 0, sizeof(float) * 2 * static_cast<size_t>(std::max(0, frames)));
    if (frames <= 0) return;
    std::lock_guard lock(_mutex);
    for (Voice& v : _voices)
        if (!v.finished && !v.settings.paused) MixVoice(v, out, frames);
    std::erase_if(_voices, [](const Voice& v) { return v.finished; });
    // Limits the sum, not each voice: two voices at 0.8 add up to 1.6 and come out as 1.0.
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Mixer::Advance(double seconds) {
    if (seconds <= 0) return;
    std::lock_guard lock(_mutex);
    for (Voice& v : _voices)
        if (!v.finished && !v.settings.paused)
            MoveOn(v, seconds * v.clip->frequency * std::max(0.0f, v.settings.pitch));
    std::erase_if(_voices, [](const Voice& v) { return v.finished; });
}

}  // namespace engine
