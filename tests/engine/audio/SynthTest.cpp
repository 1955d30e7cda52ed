// The effect and music synthesizers, and the sound file kinds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "AudioTestUtil.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/MusicSynth.h"
#include "engine/audio/SfxSynth.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;
using namespace engine;
using namespace audio_test;

namespace {
// Renders short JSON descriptions of effects and songs and measures the resulting samples, then
// checks sound files and the low-pass filter. Sfx turns effect text into a clip and fails the test
// on a reported problem; Slice cuts a time window out of a clip so that Frequency or Rms sees one
// stretch of it. Expected values are worked out from the parameters in the text, with tolerances
// for the coarse zero-crossing estimate. The tables of bad input check that a problem is reported
// and that its text names the offending part.
ClipData Sfx(const std::string& json) {
    ClipData out;
    std::vector<std::string> problems;
    EXPECT_TRUE(SfxSynth::RenderText(json, out, problems)) << json;
    EXPECT_TRUE(problems.empty()) << problems.front();
    return out;
}
// Times become whole frames before they are multiplied by the channel count, so a slice starts on
// the first channel: 0.05 s of stereo at 44100 Hz is frame 2205, index 4410. The end is clamped to
// the clip, but the start is not, so `from` must lie inside it.
std::vector<float> Slice(const ClipData& c, double from, double to) {
    const size_t a = static_cast<size_t>(from * c.frequency) * c.channels;
    const size_t b = std::min(c.samples.size(), static_cast<size_t>(to * c.frequency) * c.channels);
    return {c.samples.begin() + a, c.samples.begin() + b};
}
}  // namespace

TEST(SfxSynthTest, EnvelopeLengthAndPitch) {
    struct Case {
        const char* json;
        double seconds;
        double hz;
    };
    const Case cases[] = {
        {R"({"wave":"square","frequency":440,"attack":0.05,"sustain":0.2,"decay":0.25})", 0.5, 440},
        {R"({"wave":"sine","frequency":1000,"sustain":0.3,"decay":0})", 0.3, 1000},
        {R"({"wave":"saw","frequency":220,"sustain":0.4,"decay":0.1,"sampleRate":22050})", 0.5, 220},
        {R"({"wave":"triangle","frequency":660,"sustain":0.2,"decay":0.2})", 0.4, 660},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        ClipData d = Sfx(c.json);
        EXPECT_EQ(d.channels, 1);
        // The length is attack plus sustain plus decay: the first case gives 0.05 + 0.2 + 0.25 =
        // 0.5 s. The other cases leave attack out, and it adds nothing measurable to them.
        EXPECT_NEAR(d.length(), c.seconds, 1e-3);
        // The window starts after the longest attack, 0.05 s, and stops at 60% of the length, well
        // before the fade has run out. In the first case that is 0.05 to 0.3 s.
        EXPECT_NEAR(Frequency(Slice(d, 0.05, c.seconds * 0.6), 1, d.frequency), c.hz, c.hz * 0.01);
        EXPECT_LE(Peak(d.samples), 1.0f);
        EXPECT_LT(std::abs(d.samples.back()), 0.02f) << "ends at silence, no click";
    }
}

TEST(SfxSynthTest, SlideArpeggioAndCutOff) {
    // One octave per second: 200 Hz at the start, 400 Hz a second later.
    ClipData up = Sfx(R"({"wave":"sine","frequency":200,"slide":1,"sustain":1.1,"decay":0})");
    // The pitch moves within the window, so the estimate is compared with the pitch at its middle:
    // 200 * 2^0.05, about 207 Hz at 0.05 s.
    EXPECT_NEAR(Frequency(Slice(up, 0.0, 0.1), 1, up.frequency), 200 * std::exp2(0.05), 6);
    EXPECT_NEAR(Frequency(Slice(up, 0.95, 1.05), 1, up.frequency), 400, 8);

    ClipData arp = Sfx(R"({"wave":"sine","frequency":300,"arpeggioTime":0.2,"arpeggioMultiplier":1.5,"sustain":0.4,"decay":0})");
    // The window opens after the step at 0.2 s, where the pitch has become 300 * 1.5 = 450 Hz.
    EXPECT_NEAR(Frequency(Slice(arp, 0.25, 0.4), 1, arp.frequency), 450, 4);

    // Falling at 4 octaves per second from 800 Hz, the tone reaches 100 Hz after 0.75 s.
    ClipData fall = Sfx(R"({"wave":"square","frequency":800,"slide":-4,"minFrequency":100,"sustain":2,"decay":0})");
    EXPECT_NEAR(fall.length(), 0.75, 0.002);

    ClipData rep = Sfx(R"({"wave":"sine","frequency":200,"slide":2,"repeat":0.25,"sustain":1,"decay":0})");
    // By 0.5 s the sound has restarted twice, so the slide is back at its beginning. Without the
    // restarts, 2 octaves per second would have taken the tone from 200 to 400 Hz.
    EXPECT_NEAR(Frequency(Slice(rep, 0.5, 0.55), 1, rep.frequency), Frequency(Slice(rep, 0.0, 0.05), 1, rep.frequency), 3);
}

TEST(SfxSynthTest, NoiseIsRepeatableAndFiltersShapeIt) {
    const char* noise = R"({"wave":"noise","frequency":4000,"sustain":0.3,"decay":0,"seed":7})";
    // The same seed must give identical samples; the comparisons below rely on it, as they filter
    // the very noise measured in `raw`.
    EXPECT_EQ(Sfx(noise).samples, Sfx(noise).samples);
    EXPECT_NE(Sfx(noise).samples, Sfx(R"({"wave":"noise","frequency":4000,"sustain":0.3,"decay":0,"seed":8})").samples);

    // Noise has no pitch, but the rate of its zero crossings rises with its high-frequency
    // content, so Frequency serves as a measure of brightness.
    auto crossings = [](const ClipData& d) { return Frequency(d.samples, 1, d.frequency); };
    const double raw = crossings(Sfx(noise));
    const double low = crossings(Sfx(R"({"wave":"noise","frequency":4000,"sustain":0.3,"decay":0,"seed":7,"lowPassCutoff":300})"));
    const double high = crossings(Sfx(R"({"wave":"noise","frequency":4000,"sustain":0.3,"decay":0,"seed":7,"highPassCutoff":3000})"));
    EXPECT_LT(low, raw * 0.3) << "low-passed noise is dull";
    EXPECT_GT(high, raw * 1.1) << "high-passed noise is hissier";
}

TEST(SfxSynthTest, BadParametersAreReported) {
    struct Case {
        const char* json;
        bool renders;
        const char* problem;
    };
    // A bad value stops the render, while an unknown key is reported and the sound is still made
    // with the key ignored.
    const Case cases[] = {
        {"not json", false, "not a JSON object"},
        {R"({"wave":"pulse"})", false, "unknown wave \"pulse\""},
        {R"({"frequency":-5})", false, "\"frequency\" must be between"},
        {R"({"volume":"loud"})", false, "\"volume\" must be a number"},
        {R"({"attack":0,"sustain":0,"decay":0})", false, "no length"},
        {R"({"frequncy":440})", true, "unknown key \"frequncy\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        ClipData d;
        std::vector<std::string> problems;
        EXPECT_EQ(SfxSynth::RenderText(c.json, d, problems), c.renders);
        // Exactly one problem is expected per case, so a single mistake must not set off follow-up
        // messages. The ASSERT also guards the index below.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
}

TEST(MusicSynthTest, NoteTextParses) {
    struct Case {
        const char* text;
        double beats;
        std::vector<std::pair<double, std::vector<int>>> notes;  // start beat, pitches
    };
    // Lengths are note fractions with a quarter note as one beat: "4." is 1.5 beats and "8t" is a
    // third of one. Rests move the time on without making an event, a chord is one event with
    // several pitches, and bar lines take no time. Pitches are MIDI numbers, with C4 as 60 and C-1
    // as 0.
    const Case cases[] = {
        {"C4 4 E4 8 G4 8", 2, {{0, {60}}, {1, {64}}, {1.5, {67}}}},
        {"A4 4. B4 8", 2, {{0, {69}}, {1.5, {71}}}},
        {"r 2 C4+E4+G4 4", 3, {{2, {60, 64, 67}}}},
        {"[ C4 8 D4 8 ]x3", 3, {{0, {60}}, {0.5, {62}}, {1, {60}}, {1.5, {62}}, {2, {60}}, {2.5, {62}}}},
        {"[ [ F#3 16 ]x2 r 8 ]x2", 2, {{0, {54}}, {0.25, {54}}, {1, {54}}, {1.25, {54}}}},
        {"C4 8t C4 8t C4 8t | Bb2 1 |", 5, {{0, {60}}, {1.0 / 3, {60}}, {2.0 / 3, {60}}, {1, {46}}}},
        {"Cb4 32 C-1 32", 0.25, {{0, {59}}, {0.125, {0}}}},
        {"[ E5 4 ]", 1, {{0, {76}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<NoteEvent> events;
        double beats = 0;
        std::string error;
        ASSERT_TRUE(MusicSynth::ParseNotes(c.text, events, beats, error)) << error;
        EXPECT_DOUBLE_EQ(beats, c.beats);
        ASSERT_EQ(events.size(), c.notes.size());
        for (size_t i = 0; i < events.size(); ++i) {
            // Starts are sums of lengths, and thirds have no exact binary form, so they are
            // compared with a small tolerance.
            EXPECT_NEAR(events[i].start, c.notes[i].first, 1e-9) << i;
            EXPECT_EQ(events[i].pitches, c.notes[i].second) << i;
        }
    }
}

TEST(MusicSynthTest, BadNoteTextNamesTheToken) {
    // The first entry spells out std::pair to fix the element type; the bare braces after it could
    // not be deduced alone.
    for (auto [text, part] : {std::pair{"H4 4", "\"H4\""}, {"C4", "no length"}, {"C4 3", "\"3\" is not a length"},
                              {"[ C4 4", "never closed"}, {"C4 4 ]", "never opened"}, {"[ C4 4 ]x0", "repeat count"},
                              {"C4+ 4", "not a note"}, {"C4 4x", "not a length"}}) {
        SCOPED_TRACE(text);
        std::vector<NoteEvent> events;
        double beats = 0;
        std::string error;
        EXPECT_FALSE(MusicSynth::ParseNotes(text, events, beats, error));
        EXPECT_NE(error.find(part), std::string::npos) << error;
    }
}

TEST(MusicSynthTest, SongRendersAtTempoInStereoAndLoopsSeamlessly) {
    // LOOP is a placeholder and makes the text invalid JSON until `make` replaces it. At 120 beats
    // per minute two beats last 1 s, so the first track rests during 0-1 s and 2-3 s and sounds
    // during 1-2 s and 3-4 s.
    const std::string song = R"({
        "tempo": 120, "volume": 0.5, LOOP
        "instruments": {"pure": {"wave": "sine", "attack": 0.01, "decay": 0, "sustain": 1, "release": 0.4, "gate": 1}},
        "tracks": [
            {"instrument": "pure", "pan": -1, "notes": "r 2 A4 2 r 2 A4 2"},
            {"instrument": "pure", "pan": 1, "notes": "r 1 r 1"}
        ]})";
    auto make = [&](const char* loop) {
        std::string text = song;
        text.replace(text.find("LOOP"), 4, loop);
        ClipData d;
        std::vector<std::string> problems;
        EXPECT_TRUE(MusicSynth::RenderText(text, d, problems));
        EXPECT_TRUE(problems.empty()) << problems.front();
        return d;
    };
    ClipData looped = make("\"loop\": true,");
    ASSERT_EQ(looped.channels, 2);
    EXPECT_EQ(looped.frames(), 4u * 44100u) << "8 beats at 120 per minute";
    // This window lies inside the first note, clear of its attack and of the release after 2 s.
    EXPECT_NEAR(Frequency(Slice(looped, 1.1, 1.9), 2, looped.frequency, 0), 440, 1);
    double right = 0;
    for (size_t i = 1; i < looped.samples.size(); i += 2) right = std::max(right, double(std::abs(looped.samples[i])));
    // Exact zero is expected: the left track must not leak at all, and the track panned right
    // holds nothing but rests.
    EXPECT_EQ(right, 0.0) << "a track panned hard left leaves the right channel silent";
    // The last note's release wraps into the first frames, so the loop has no gap.
    EXPECT_GT(Rms(Slice(looped, 0.0, 0.05), 2), 0.05);

    ClipData once = make("\"loop\": false,");
    // The last note ends at 4 s and its 0.4 s release runs on past the 8 beats.
    EXPECT_GT(once.frames(), looped.frames()) << "without looping the tail is kept at the end";
    EXPECT_LT(Rms(Slice(once, 0.0, 0.95), 2), 1e-6) << "nothing wraps: the song opens on its rest";
    // The first note stops at 2 s and has faded by 2.4 s; the next begins at 3 s, so the window
    // between them must be empty.
    EXPECT_LT(Rms(Slice(once, 2.45, 2.95), 2), 1e-6) << "the rest after the release is silent";
}

TEST(MusicSynthTest, SongProblemsNameTheTrack) {
    struct Case {
        const char* json;
        const char* problem;
    };
    // The last case has no notes in the whole song. A track of rests is accepted when another
    // track has notes, as in the song test above.
    const Case cases[] = {
        {R"({"instruments":{"a":{}},"tracks":[{"instrument":"b","notes":"C4 4"}]})", "tracks[0]: unknown instrument \"b\""},
        {R"({"instruments":{"a":{}},"tracks":[{"instrument":"a","notes":"C4 4"},{"instrument":"a","notes":"Q 4"}]})",
         "tracks[1]: notes: \"Q\""},
        {R"({"instruments":{"a":{"wave":"organ"}},"tracks":[{"instrument":"a","notes":"C4 4"}]})", "instruments.a: "},
        {R"({"instruments":{"a":{}}})", "\"tracks\" must be"},
        {R"({"instruments":{"a":{}},"tracks":[{"instrument":"a","notes":"r 4"}]})", "no notes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        ClipData d;
        std::vector<std::string> problems;
        EXPECT_FALSE(MusicSynth::RenderText(c.json, d, problems));
        ASSERT_FALSE(problems.empty());
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
}

TEST(AudioFileTest, WavRoundTripsAndBadFilesAreReported) {
    const fs::path dir = fs::path(::testing::TempDir()) / "kelvane_audio_files";
    fs::create_directories(dir);
    std::vector<float> stereo;
    for (int i = 0; i < 4410; ++i) {
        // The channels carry different signals, a tone on the left and a constant on the right, so
        // swapped or merged channels cannot pass.
        stereo.push_back(0.8f * static_cast<float>(std::sin(kTwoPi * 440 * i / 44100.0)));
        stereo.push_back(-0.3f);
    }
    AudioClip clip("tone", stereo, 2, 44100);
    const std::string path = (dir / "tone.wav").string();
    ASSERT_TRUE(clip.SaveWav(path));
    std::string error;
    auto back = AudioClip::LoadFile(path, &error);
    ASSERT_NE(back, nullptr) << error;
    EXPECT_EQ(back->name, "tone");
    EXPECT_EQ(back->channels(), 2);
    EXPECT_EQ(back->frequency(), 44100);
    ASSERT_EQ(back->samples(), 4410);
    // Rounding to a 16-bit step of 1/32768 moves a sample by at most half a step, and 1e-7 covers
    // float error. ASSERT stops at the first mismatch instead of reporting up to 8820 of them.
    for (size_t i = 0; i < stereo.size(); ++i) ASSERT_NEAR(back->data()[i], stereo[i], 0.5 / 32768 + 1e-7) << i;
    EXPECT_NEAR(back->length(), 0.1f, 1e-6);

    std::ofstream(dir / "broken.wav") << "RIFF....WAVEjunk";
    std::ofstream(dir / "broken.sfx.json") << "{\"wave\": ";
    // The last two names are not created, so they cover a file that does not exist, under a sound
    // extension and under a foreign one.
    for (const char* name : {"broken.wav", "broken.sfx.json", "missing.ogg", "notes.txt"}) {
        SCOPED_TRACE(name);
        // Clearing first keeps the previous file's message from satisfying the check below.
        error.clear();
        EXPECT_EQ(AudioClip::LoadFile((dir / name).string(), &error), nullptr);
        EXPECT_FALSE(error.empty());
    }
    fs::remove_all(dir);
}

TEST(AudioFileTest, OggVorbisDecodes) {
    if (!AudioFile::SupportsOgg()) GTEST_SKIP() << "built without Ogg Vorbis";
    std::string error;
    auto clip = AudioClip::LoadFile(std::string(KELVANE_TEST_DATA_DIR) + "/audio/tone440.ogg", &error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_NEAR(clip->length(), 0.5f, 0.01f);
    EXPECT_NEAR(Frequency(clip->data(), 2, 22050, 1), 440, 2);
    // The RMS of a sine is its amplitude over the square root of 2, so an amplitude of 0.5 gives
    // about 0.354. The pitch was read from the right channel and this from the left, so both are
    // decoded.
    EXPECT_NEAR(Rms(clip->data(), 2, 0), 0.5 / std::sqrt(2.0), 0.02);
}

TEST(SynthFilterTest, ResonantLowPassStaysBoundedAtEveryCutoff) {
    // Loud noise through every corner of the parameter range must never blow up.
    for (int rate : {22050, 44100}) {
        // The list runs past half the sample rate on purpose: 20000 exceeds the 11025 Hz limit of
        // the lower rate, and 48000 exceeds both limits.
        for (double cutoff : {20.0, 1000.0, 5000.0, 7000.0, 11000.0, 20000.0, 48000.0}) {
            for (float resonance : {0.0f, 0.5f, 1.0f}) {
                SCOPED_TRACE(testing::Message() << rate << " Hz, cutoff " << cutoff << ", resonance " << resonance);
                // A new filter and generator for each combination keep one setting's leftover
                // state from affecting the next.
                ResonantLowPass lp;
                Oscillator noise(3);
                float peak = 0;
                for (int i = 0; i < rate; ++i) {
                    const float y = lp.Run(noise.Next(Wave::Noise, 8000, rate), cutoff, resonance, rate);
                    // This must come before the max: std::max(peak, NaN) returns peak, so the
                    // final bound alone would not notice a NaN.
                    ASSERT_TRUE(std::isfinite(y));
                    peak = std::max(peak, std::abs(y));
                }
                EXPECT_LT(peak, 40.0f);
            }
        }
    }
}
