/*
 * Turns a song written as JSON, with notes in a small text notation, into a stereo clip.
 * RenderText runs Parse and then Render. Parse reads the instruments first, then the tracks, whose
 * note text goes through ParseNotes into events timed in beats; it collects problems as it goes
 * instead of stopping at the first. Render converts beats to sample frames, synthesizes each pitch
 * with its own oscillators and filters, adds the result into the output and finally scales the
 * whole clip if its peak is too high.
 */
#include "engine/audio/MusicSynth.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/audio/SynthJson.h"
#include "engine/core/Log.h"

namespace engine {

// Tracks play side by side, so the longest one sets the length.
double Song::beats() const {
    double b = 0;
    for (const SongTrack& t : tracks) b = std::max(b, t.beats);
    return b;
}

bool MusicSynth::ParsePitch(const std::string& tok, int& midi) {
    // Semitones above C, indexed from the letter A, because octave numbers change at C.
    static const int base[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (tok.size() < 2 || tok[0] < 'A' || tok[0] > 'G') return false;
    int semis = base[tok[0] - 'A'];
    size_t i = 1;
    if (tok[i] == '#') {
        ++semis;
        ++i;
    } else if (tok[i] == 'b') {
        --semis;
        ++i;
    }
    if (i >= tok.size()) return false;
    int octave = 0;
    bool negative = false;
    if (tok[i] == '-') {
        negative = true;
        ++i;
    }
    if (i >= tok.size()) return false;
    for (; i < tok.size(); ++i) {
        if (tok[i] < '0' || tok[i] > '9') return false;
        octave = octave * 10 + (tok[i] - '0');
    }
    if (negative) octave = -octave;
    // C4 gives 12 * 5 + 0 = 60, C#4 gives 61 and Cb4 gives 59. C-1 is the lowest pitch accepted
    // and G9, at 127, the highest.
    midi = 12 * (octave + 1) + semis;
    return midi >= 0 && midi <= 127;
}

namespace {

bool ParseLength(const std::string& tok, double& beats) {
    size_t i = 0;
    int n = 0;
    while (i < tok.size() && tok[i] >= '0' && tok[i] <= '9') n = n * 10 + (tok[i++] - '0');
    // Testing for a missing number first also keeps zero out of the division below.
    if (i == 0 || (n != 1 && n != 2 && n != 4 && n != 8 && n != 16 && n != 32)) return false;
    // Lengths are fractions of a whole note of four beats: 4 is 1 beat, 8. is 0.5 * 1.5 = 0.75 and
    // 8t is a third of a beat.
    beats = 4.0 / n;
    if (i == tok.size()) return true;
    if (i + 1 != tok.size()) return false;
    if (tok[i] == '.') beats *= 1.5;
    else if (tok[i] == 't') beats *= 2.0 / 3.0;
    else return false;
    return true;
}

// Recursive reader for the note text. Nested calls share pos, so each continues where the other
// stopped, and the first failure sets error and unwinds them all.
struct NoteParser {
    std::vector<std::string> tokens;
    size_t pos = 0;
    std::string error;

    // Parses until the end or a closing bracket; events start at beat 0.
    bool Sequence(std::vector<NoteEvent>& out, double& beats, bool inGroup) {
        beats = 0;
        while (pos < tokens.size()) {
            // Stays valid after pos moves on, since the token list does not change during parsing;
            // the messages further down rely on that.
            const std::string& tok = tokens[pos];
            if (tok == "|") {
                ++pos;
                continue;
            }
            if (tok == "[") {
                ++pos;
                std::vector<NoteEvent> group;
                double groupBeats = 0;
                if (!Sequence(group, groupBeats, true)) return false;
                // The nested call returns true both at a closing bracket and at the end of the
                // text; running out of tokens here tells the two apart.
                if (pos >= tokens.size()) return Fail("a [ group is never closed");
                int times = 1;
                const std::string& close = tokens[pos++];
                // A bare ] plays the group once, while ]x3 plays it three times. The count must be
                // attached to the bracket, as tokens are split at spaces.
                if (close.size() > 1) {
                    if (close[1] != 'x' || close.size() < 3) return Fail("expected ]xN, got \"" + close + "\"");
                    times = 0;
                    for (size_t i = 2; i < close.size(); ++i) {
                        if (close[i] < '0' || close[i] > '9') return Fail("bad repeat count in \"" + close + "\"");
                        times = times * 10 + (close[i] - '0');
                    }
                    if (times < 1 || times > 999) return Fail("bad repeat count in \"" + close + "\"");
                }
                for (int k = 0; k < times; ++k) {
                    // Group events are timed from the group's own start, so each pass shifts
                    // copies. A 2-beat group repeated three times from beat 4 starts at 4, 6 and
                    // 8, and leaves beats at 10.
                    for (NoteEvent e : group) {
                        e.start += beats;
                        out.push_back(std::move(e));
                    }
                    beats += groupBeats;
                }
                continue;
            }
            if (tok[0] == ']') {
                if (!inGroup) return Fail("\"" + tok + "\" closes a group that was never opened");
                // Leaves pos on the bracket, because the caller reads the repeat count from it.
                return true;
            }
            // A note or rest, then its length.
            NoteEvent e;
            if (tok != "r") {
                // getline yields no empty last piece, so without this test a trailing plus, as in
                // C4+, would pass as a plain note.
                if (tok.front() == '+' || tok.back() == '+' || tok.find("++") != std::string::npos)
                    return Fail("\"" + tok + "\" is not a note, chord or rest");
                std::stringstream parts(tok);
                std::string one;
                while (std::getline(parts, one, '+')) {
                    int midi = 0;
                    if (!MusicSynth::ParsePitch(one, midi)) return Fail("\"" + tok + "\" is not a note, chord or rest");
                    e.pitches.push_back(midi);
                }
                if (e.pitches.empty()) return Fail("\"" + tok + "\" is not a note");
            }
            // The length must be the very next token; even a bar line between a note and its
            // length is an error.
            if (++pos >= tokens.size()) return Fail("\"" + tok + "\" has no length after it");
            if (!ParseLength(tokens[pos], e.length))
                return Fail("\"" + tokens[pos] + "\" is not a length (1 2 4 8 16 32, with . or t)");
            ++pos;
            e.start = beats;
            beats += e.length;
            // A rest moves the beat forward but leaves no event.
            if (!e.pitches.empty()) out.push_back(std::move(e));
        }
        if (inGroup) return true;  // caller reports the missing bracket
        return true;
    }
    bool Fail(std::string why) {
        error = std::move(why);
        return false;
    }
};

}  // namespace

// Replaces whatever out held. After a failure out and beats may hold the part read so far, so use
// them only when this returns true.
bool MusicSynth::ParseNotes(const std::string& text, std::vector<NoteEvent>& out, double& beats, std::string& error) {
    NoteParser p;
    std::stringstream ss(text);
    for (std::string tok; ss >> tok;) p.tokens.push_back(tok);
    out.clear();
    if (!p.Sequence(out, beats, false)) {
        error = p.error;
        return false;
    }
    return true;
}

// True means the song can be rendered, not that problems is empty: tracks of unequal length are
// reported yet accepted. On failure song may be partly filled.
bool MusicSynth::Parse(const std::string& text, Song& song, std::vector<std::string>& problems) {
    // With exceptions turned off, malformed text comes back as a discarded value, tested next.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        problems.push_back("not a JSON object");
        return false;
    }
    synth_json::Reader r(j, "", problems);
    r.Float("tempo", song.tempo, 20, 400);
    r.Float("volume", song.volume, 0, 1);
    r.Known("loop");
    if (j.contains("loop")) {
        if (j["loop"].is_boolean())
            song.loop = j["loop"].get<bool>();
        else
            r.Problem("loop", "must be true or false");
    }
    r.Known("comment");
    r.Known("instruments");
    r.Known("tracks");
    bool ok = true;
    if (!j.contains("instruments") || !j["instruments"].is_object()) {
        problems.push_back("\"instruments\" must be an object of named instruments");
        ok = false;
    } else {
        for (auto it = j["instruments"].begin(); it != j["instruments"].end(); ++it) {
            Instrument in;
            if (!it->is_object()) {
                problems.push_back("instruments." + it.key() + " must be an object");
                ok = false;
                continue;
            }
            synth_json::Reader ir(*it, "instruments." + it.key() + ": ", problems);
            ir.WaveKey("wave", in.wave);
            ir.Float("duty", in.duty, 0, 1);
            ir.Float("attack", in.attack, 0, 10);
            ir.Float("decay", in.decay, 0, 10);
            ir.Float("sustain", in.sustain, 0, 1);
            ir.Float("release", in.release, 0, 10);
            ir.Float("gate", in.gate, 0.01f, 4);
            ir.Float("volume", in.volume, 0, 4);
            ir.Float("slide", in.slide, -200, 200);
            ir.Float("vibratoDepth", in.vibratoDepth, 0, 12);
            ir.Float("vibratoSpeed", in.vibratoSpeed, 0, 100);
            ir.Float("vibratoDelay", in.vibratoDelay, 0, 10);
            ir.Float("detune", in.detune, -100, 100);
            ir.Float("lowPass", in.lowPass, 0, 24000);
            ir.Float("resonance", in.resonance, 0, 1);
            ir.Float("highPass", in.highPass, 0, 24000);
            ir.Known("comment");
            ir.Finish();
            ok = ok && !ir.failed();
            // Stored even when some of its fields were bad, so tracks that use it do not also
            // report an unknown instrument.
            song.instruments[it.key()] = in;
        }
    }
    if (!j.contains("tracks") || !j["tracks"].is_array() || j["tracks"].empty()) {
        problems.push_back("\"tracks\" must be a list of tracks");
        ok = false;
    } else {
        int index = 0;
        for (const auto& tj : j["tracks"]) {
            // The index counts entries that get skipped too, so messages match positions in the
            // JSON list.
            const std::string where = "tracks[" + std::to_string(index++) + "]: ";
            if (!tj.is_object()) {
                problems.push_back(where + "must be an object");
                ok = false;
                continue;
            }
            SongTrack t;
            synth_json::Reader tr(tj, where, problems);
            tr.String("instrument", t.instrument);
            tr.Float("volume", t.volume, 0, 4);
            tr.Float("pan", t.pan, -1, 1);
            tr.Int("transpose", t.transpose, -48, 48);
            std::string notes;
            tr.String("notes", notes);
            tr.Known("comment");
            tr.Finish();
            ok = ok && !tr.failed();
            // Works only because the instruments were read before the tracks.
            if (!song.instruments.count(t.instrument)) {
                problems.push_back(where + "unknown instrument \"" + t.instrument + "\"");
                ok = false;
            }
            std::string error;
            if (!ParseNotes(notes, t.notes, t.beats, error)) {
                problems.push_back(where + "notes: " + error);
                ok = false;
            }
            song.tracks.push_back(std::move(t));
        }
    }
    r.Finish();
    if (!ok || r.failed()) return false;
    // Reached only when every track was read, so indexes here still match the JSON. The tolerance
    // lets sums of triplets equal whole beats despite rounding.
    const double longest = song.beats();
    for (size_t i = 0; i < song.tracks.size(); ++i)
        if (std::abs(song.tracks[i].beats - longest) > 1e-9)
            problems.push_back("tracks[" + std::to_string(i) + "] is " + std::to_string(song.tracks[i].beats) +
                               " beats long, the song " + std::to_string(longest) + " (it will fall silent)");
    size_t notes = 0;
    for (const SongTrack& t : song.tracks) notes += t.notes.size();
    // A song made only of rests has a length but no events, so both are tested.
    if (longest <= 0 || notes == 0) {
        problems.push_back("the song has no notes");
        return false;
    }
    return true;
}

namespace {
// Envelope level at time t of a note held for hold seconds.
float Level(const Instrument& in, double t, double hold) {
    // Level while the note is down. With attack 0.1, decay 0.2 and sustain 0.5, time 0.2 is
    // halfway through the decay and gives 0.75. A zero attack or decay fails its test, so nothing
    // is divided by zero.
    auto held = [&](double x) -> double {
        if (x < in.attack) return x / in.attack;
        x -= in.attack;
        if (x < in.decay) return 1.0 - (1.0 - in.sustain) * x / in.decay;
        return in.sustain;
    };
    if (t <= hold) return static_cast<float>(held(t));
    if (in.release <= 0) return 0.0f;
    const double r = 1.0 - (t - hold) / in.release;
    // The release fades from the level actually reached, so a note let go early does not jump.
    // Released at 0.05 into a 0.1 attack, it starts at 0.5 and is at 0.25 halfway through the
    // release.
    return r <= 0 ? 0.0f : static_cast<float>(held(hold) * r);
}
}  // namespace

ClipData MusicSynth::Render(const Song& song, int sampleRate) {
    ClipData out;
    out.channels = 2;
    out.frequency = sampleRate;
    const double sr = sampleRate;
    // Seconds per beat: tempo 120 gives 0.5.
    const double spb = 60.0 / song.tempo;
    const size_t songFrames = static_cast<size_t>(std::llround(song.seconds() * sr));
    double longestTail = 0;
    for (auto& [name, in] : song.instruments) longestTail = std::max(longestTail, static_cast<double>(in.release));
    // A looping song keeps its exact length so that repeats stay on the beat; a one-time song gets
    // room for the longest release.
    const size_t frames = song.loop ? songFrames : songFrames + static_cast<size_t>(longestTail * sr) + 1;
    out.samples.assign(frames * 2, 0.0f);
    if (frames == 0) return out;
    const double twoPi = 2.0 * 3.14159265358979323846;

    // Seeds are handed out in a fixed order, two per pitch, so the same song gets the same seeds
    // on each render.
    uint32_t seed = 1;
    for (const SongTrack& track : song.tracks) {
        auto found = song.instruments.find(track.instrument);
        if (found == song.instruments.end()) continue;
        const Instrument& in = found->second;
        const float gain = in.volume * track.volume * song.volume;
        // Detune is in cents, 1200 to the octave, so 1200 would double the frequency.
        const double detuneFactor = std::exp2(in.detune / 1200.0);
        const float pan = std::clamp(track.pan, -1.0f, 1.0f);
        const float gl = gain * std::min(1.0f, 1.0f - pan), gr = gain * std::min(1.0f, 1.0f + pan);
        for (const NoteEvent& note : track.notes) {
            // Gate scales how long the note is held, not when the next one starts. One beat at
            // tempo 120 with gate 0.5 sounds for 0.25 s before its release; a gate above 1
            // overlaps what follows.
            const double hold = note.length * spb * in.gate;
            // A struck sound (no sustain) is silent once it has decayed, however long the note.
            const double struck = static_cast<double>(in.attack) + in.decay;
            // With attack 0.01, decay 0.2 and sustain 0, a 2-second note needs only 0.21 s of
            // samples. A note let go before the decay ends still needs its release.
            const double audible = in.sustain > 0 || hold < struck ? hold + in.release : struck;
            const size_t length = static_cast<size_t>(audible * sr);
            // Rounded from the absolute start time, so errors do not add up over the song.
            const size_t first = static_cast<size_t>(std::llround(note.start * spb * sr));
            for (int midi : note.pitches) {
                // Pitch 69 is 440 Hz and each 12 steps double it, so 60 comes out near 261.6 Hz.
                const double base = 440.0 * std::exp2((midi + track.transpose - 69) / 12.0);
                Oscillator a(seed++), b(seed++);
                ResonantLowPass lp;
                OnePoleHighPass hp;
                // Keeps chords from growing much louder than single notes: each pitch of a
                // four-note chord plays at half level.
                const float chordGain = 1.0f / std::sqrt(static_cast<float>(note.pitches.size()));
                for (size_t k = 0; k < length; ++k) {
                    const double t = k / sr;
                    const float env = Level(in, t, hold);
                    // The level is also zero at the start of an attack, so silence ends the note
                    // only after the hold.
                    if (env <= 0 && t > hold) break;
                    // Slide is in octaves per second: 1 doubles the frequency after one second,
                    // and -1 halves it.
                    double f = in.slide != 0 ? base * std::exp2(in.slide * t) : base;
                    if (in.vibratoDepth > 0 && t > in.vibratoDelay)
                        f *= std::exp2(in.vibratoDepth / 12.0 * std::sin(twoPi * in.vibratoSpeed * (t - in.vibratoDelay)));
                    f = std::clamp(f, 1.0, sr * 0.5);
                    float s = a.Next(in.wave, f, sampleRate, in.duty);
                    // Averaging the two oscillators keeps a detuned sound within the range of a
                    // single one.
                    if (in.detune != 0) s = 0.5f * (s + b.Next(in.wave, f * detuneFactor, sampleRate, in.duty));
                    if (in.lowPass > 0) s = lp.Run(s, in.lowPass, in.resonance, sampleRate);
                    if (in.highPass > 0) s = hp.Run(s, in.highPass, sampleRate);
                    s *= env * chordGain;
                    size_t idx = first + k;
                    if (idx >= frames) {
                        if (!song.loop) break;
                        // The tail of a late note wraps round to the start, where it is heard as
                        // the loop repeats. In a 96000-frame song, frame 96500 lands on 500.
                        idx %= frames;
                    }
                    out.samples[2 * idx] += s * gl;
                    out.samples[2 * idx + 1] += s * gr;
                }
            }
        }
    }
    // Measured once everything is mixed, since overlapping notes add up. A peak of 1.98 halves
    // every sample, which keeps the balance between tracks; quieter songs are left as they are.
    float peak = 0;
    for (float x : out.samples) peak = std::max(peak, std::abs(x));
    if (peak > 0.99f) {
        // Too loud to fit: scale the whole song rather than clip it.
        const float k = 0.99f / peak;
        for (float& x : out.samples) x *= k;
    }
    return out;
}

// Leaves out untouched on failure. Read problems even on success, as it may hold warnings.
bool MusicSynth::RenderText(const std::string& json, ClipData& out, std::vector<std::string>& problems) {
    Song song;
    if (!Parse(json, song, problems)) return false;
    out = Render(song);
    return true;
}

}  // namespace engine
