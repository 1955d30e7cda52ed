// Sources, voices, pitch, filter and volume, on the null device and the offline mixer.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <thread>

#include "AudioTestUtil.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

using namespace engine;
using namespace audio_test;

namespace {

// Plays sounds through AudioSource components and checks them in two ways. Stepping Runtime frames
// moves playback time on without a device, which suits checks of time() and isPlaying(); rendering
// the shared mixer into a buffer gives samples whose level and frequency can be measured. Runtime
// and the mixer are singletons, so the fixture clears both before and after each test, and a voice
// left sounding cannot add to the next measurement. Clips belong to the test bodies, while sources
// get a plain pointer to them.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Get().Reset();
        AudioSystem::Get().mixer().StopAll();
    }
    void TearDown() override {
        Runtime::Get().Reset();
        AudioSystem::Get().mixer().StopAll();
    }
    static AudioSource* Source(AudioClip* clip, const char* name = "Sound") {
        auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
        s->clip = clip;
        return s;
    }
    // Renders frames from the shared mixer (no device is open in tests).
    static std::vector<float> Mix(int frames) {
        // Two floats per frame, left and right interleaved: 4800 frames fill 9600 floats.
        std::vector<float> out(2 * static_cast<size_t>(frames));
        AudioSystem::Get().mixer().Render(out.data(), frames);
        return out;
    }
    static constexpr float kDt = 1.0f / 60.0f;
};

}  // namespace

// A 1 s clip at pitch p lasts 60 / p frames, whatever its sample rate. Each case stops one frame
// short, checks the position, then takes the last step. At pitch 2 that is 29 frames: 29 / 60 * 2
// = 0.967 s into the clip and still playing, and frame 30 ends it.
TEST_F(AudioTest, NullDeviceKeepsTimeAsLengthOverPitch) {
    struct Case {
        float pitch;
        int rate;
        int framesPlaying;  // at 60 frames per second, for a 1 s clip
    };
    for (const Case c : {Case{2.0f, 48000, 30}, Case{1.0f, 44100, 60}, Case{0.5f, 22050, 120}, Case{4.0f, 8000, 15}}) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " at " << c.rate << " Hz");
        auto clip = Sine(440, 1.0, c.rate);
        AudioSource* s = Source(clip.get());
        s->pitch = c.pitch;
        s->Play();
        ASSERT_TRUE(s->isPlaying());
        Runtime::Get().StepFrames(c.framesPlaying - 1, kDt);
        EXPECT_TRUE(s->isPlaying());
        EXPECT_NEAR(s->time(), (c.framesPlaying - 1) * kDt * c.pitch, 1e-3);
        Runtime::Get().StepFrames(1, kDt);
        EXPECT_FALSE(s->isPlaying());
        // The source goes before its clip, which is freed at the end of this pass.
        Object::DestroyImmediate(s->gameObject());
    }
}

TEST_F(AudioTest, TimeScaleDoesNotSlowSound) {
    auto clip = Sine(440, 1.0);
    AudioSource* s = Source(clip.get());
    s->Play();
    Time::timeScale = 0.0f;  // a paused game still hears its menu sounds end on time
    Runtime::Get().StepFrames(60, kDt);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, PitchResamplesOnTheMixedOutput) {
    auto clip = Sine(440, 1.0, 44100);  // also converts 44.1 kHz to the mixer's 48 kHz
    AudioSource* s = Source(clip.get());
    s->pitch = 2.0f;
    s->Play();
    const int rate = AudioSystem::Get().mixer().sampleRate();
    std::vector<float> out = Mix(rate);  // one second of output
    EXPECT_NEAR(Frequency(out, 2, rate), 880.0, 2.0);
    // The clip runs out after half a second of output; the rest is silence.
    std::vector<float> firstHalf(out.begin(), out.begin() + rate - 200);
    // The buffer holds 2 * rate floats, so index rate is the half-second mark. Leaving out 200
    // floats (100 frames) on each side keeps the exact end of the clip out of both halves.
    std::vector<float> secondHalf(out.begin() + rate + 200, out.end());
    // A sine of amplitude 0.5 has an RMS of 0.354, so 0.3 shows the tone filled this half.
    EXPECT_GT(Rms(firstHalf, 2), 0.3);
    EXPECT_EQ(Peak(secondHalf), 0.0f);
    EXPECT_FALSE(s->isPlaying());
}

// With the cutoff at 1000 Hz, the 8000 Hz tone must drop below 5% of its level and the 200 Hz tone
// stay within 10%. The third case turns the filter off on the high tone, which proves that the
// filter, not the resampling or mixing, made the cut.
TEST_F(AudioTest, LowPassFilterCutsHighToneAndPassesLowOne) {
    auto high = Sine(8000, 2.0);
    auto low = Sine(200, 2.0);
    struct Case {
        AudioClip* clip;
        bool filterOn;
        double minRatio, maxRatio;  // filtered RMS / clip RMS
    };
    const double clipRms = 0.5 / std::sqrt(2.0);
    for (const Case c : {Case{high.get(), true, 0.0, 0.05}, Case{low.get(), true, 0.9, 1.1},
                         Case{high.get(), false, 0.95, 1.05}}) {
        SCOPED_TRACE(testing::Message() << c.clip->frequency() << " Hz clip, filter " << c.filterOn);
        AudioSource* music = Source(c.clip, "Music");
        auto* filter = music->gameObject()->AddComponent<AudioLowPassFilter>();
        filter->cutoffFrequency = 1000.0f;
        filter->SetEnabled(c.filterOn);
        music->Play();
        const std::vector<float> out = Mix(9600);
        // Skips 2400 frames, 50 ms at 48 kHz, and measures the other 7200.
        const double ratio = Rms(out, 2, 0, 2400) / clipRms;  // skip the filter's settling
        EXPECT_GE(ratio, c.minRatio);
        EXPECT_LE(ratio, c.maxRatio);
        // Just 0.2 s of the 2 s clip has been rendered, so a source left alive would still sound
        // in the next case.
        Object::DestroyImmediate(music->gameObject());
    }
}

// Measures the same playing voice with the filter off, on and off again. Each 4800-frame window
// holds 600 whole cycles of 6000 Hz, so its RMS does not depend on where in the wave it starts.
TEST_F(AudioTest, FilterSwitchesWhileMusicPlays) {
    auto high = Sine(6000, 5.0);
    AudioSource* music = Source(high.get(), "Music");
    music->loop = true;
    auto* filter = music->gameObject()->AddComponent<AudioLowPassFilter>();
    filter->cutoffFrequency = 800.0f;
    filter->SetEnabled(false);
    music->Play();
    const double open = Rms(Mix(4800), 2);
    filter->SetEnabled(true);  // a menu opens
    // The new filter state is handed to the mixer during a frame, so without this call the next
    // mix would still use the old one.
    Runtime::Get().Frame(kDt);
    // Rendered and thrown away, so that the change from open to muffled stays out of the
    // measurement.
    Mix(2400);
    const double muffled = Rms(Mix(4800), 2);
    filter->SetEnabled(false);
    Runtime::Get().Frame(kDt);
    Mix(2400);
    const double reopened = Rms(Mix(4800), 2);
    EXPECT_LT(muffled, open * 0.05);
    EXPECT_NEAR(reopened, open, open * 0.02);
}

// Works in multiples of one voice's RMS. All 12 start before anything is mixed, so they are in
// phase and their amplitudes add: 12 * 0.05 = 0.6 at the peak, still below full scale.
TEST_F(AudioTest, ManyVoicesSumAndVolumeChangesAreHeard) {
    auto tone = Sine(300, 2.0, 48000, 0.05f);
    const double one = 0.05 / std::sqrt(2.0);
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 12; ++i) {
        sources.push_back(Source(tone.get()));
        sources.back()->Play();
    }
    EXPECT_EQ(AudioSystem::Get().mixer().activeVoiceCount(), 12);
    EXPECT_NEAR(Rms(Mix(4800), 2), 12 * one, 12 * one * 0.02) << "voices in phase add up";

    for (AudioSource* s : sources) s->volume = 0.25f;
    Runtime::Get().Frame(kDt);  // fields reach the mixer once per frame
    Mix(1024);                  // the change ramps in over one block
    // 12 voices at volume 0.25 are worth 3 full ones.
    EXPECT_NEAR(Rms(Mix(4800), 2), 3 * one, 3 * one * 0.02);

    sources[0]->mute = true;
    sources[1]->Stop();
    Runtime::Get().Frame(kDt);
    Mix(1024);
    // One muted and one stopped leave 10 voices at 0.25, worth 2.5 full ones.
    EXPECT_NEAR(Rms(Mix(4800), 2), 2.5 * one, 2.5 * one * 0.02);
}

// The source has no clip of its own, since PlayOneShot brings one. Each shot peaks at 0.1 * 0.5 =
// 0.05, and five in phase add up instead of replacing one another.
TEST_F(AudioTest, OneShotsLayerOnOneSource) {
    auto shot = Sine(500, 0.5, 48000, 0.1f);
    AudioSource* s = Source(nullptr);
    for (int i = 0; i < 5; ++i) s->PlayOneShot(shot.get(), 0.5f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(Rms(Mix(4800), 2), 5 * 0.05 / std::sqrt(2.0), 0.005);
    Runtime::Get().StepFrames(30, kDt);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, LoopPauseAndStop) {
    auto clip = Sine(440, 0.5);
    AudioSource* s = Source(clip.get());
    s->loop = true;
    s->Play();
    Runtime::Get().StepFrames(45, kDt);  // 0.75 s: past the end, wrapped
    EXPECT_TRUE(s->isPlaying());
    // 45 frames are 0.75 s; less one pass of the 0.5 s clip, that leaves 0.25 s.
    EXPECT_NEAR(s->time(), 0.25, 1e-3);

    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    Runtime::Get().StepFrames(30, kDt);
    EXPECT_NEAR(s->time(), 0.25, 1e-3) << "paused sound keeps its place";
    EXPECT_EQ(Peak(Mix(480)), 0.0f);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());

    s->loop = false;  // takes effect at the next sync: plays out to the end and stops
    // From 0.25 s to the end at 0.5 s takes 15 frames; the sixteenth is a margin.
    Runtime::Get().StepFrames(16, kDt);
    EXPECT_FALSE(s->isPlaying());

    s->Play();
    s->gameObject()->SetActive(false);
    // Checked with no frame stepped in between, so the stop must happen inside SetActive.
    EXPECT_FALSE(s->isPlaying()) << "deactivating the object stops its sound";
    EXPECT_EQ(AudioSystem::Get().mixer().activeVoiceCount(), 0);
}

TEST_F(AudioTest, PlayOnAwakeAndMissingClip) {
    auto clip = Sine(440, 1.0);
    auto* go = GameObject::Create("Music");
    // Inactive while the component is added, so that the clip is in place before activation
    // triggers playOnAwake.
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->clip = clip.get();
    go->SetActive(true);
    EXPECT_TRUE(s->isPlaying());

    LogCapture log;
    AudioSource* empty = Source(nullptr, "Empty");
    empty->Play();
    EXPECT_FALSE(empty->isPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Empty has no clip"));

    AudioSource* off = Source(clip.get(), "Off");
    off->playOnAwake = false;
    off->SetEnabled(false);
    off->Play();
    off->PlayOneShot(clip.get());
    EXPECT_FALSE(off->isPlaying());
    // One warning each for empty->Play, off->Play and off->PlayOneShot. Adding a source that has
    // no clip yet must not warn, or the count would be higher.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
}

TEST_F(AudioTest, DestroyingSourceOrClipOwnerIsSafeWhilePlaying) {
    auto clip = Sine(440, 1.0);
    AudioSource* s = Source(clip.get());
    s->Play();
    Object::Destroy(s->gameObject());
    // Destroy is deferred, so the frame has to run before the voice is gone.
    Runtime::Get().Frame(kDt);
    EXPECT_EQ(AudioSystem::Get().mixer().activeVoiceCount(), 0);

    // A voice holds its samples, so dropping the clip asset mid-play is harmless.
    Mixer::VoiceId v = AudioSystem::Get().mixer().Play(clip->shared(), {});
    clip.reset();
    EXPECT_GT(Rms(Mix(4800), 2), 0.3);
    EXPECT_TRUE(AudioSystem::Get().mixer().IsActive(v));
}

TEST_F(AudioTest, DummyDevicePullsSoundOnItsOwnThread) {
    // SDL reads this hint when a device is opened, so it has to be set first.
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Kelvane tests");
    AudioSystem& audio = AudioSystem::Get();
    ASSERT_TRUE(audio.OpenDevice("dummy"));
    auto clip = Sine(440, 0.1);
    AudioSource* s = Source(clip.get());
    s->Play();
    // No frames are stepped: only the device's thread can move the voice on.
    for (int i = 0; i < 400 && s->isPlaying(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The wait above gives up after 400 * 5 ms = 2 s, ample for a 0.1 s clip, so a stalled device
    // fails here instead of hanging the run.
    EXPECT_FALSE(s->isPlaying());
    // Stops the device's thread from pulling on the shared mixer, which later tests render by
    // hand.
    audio.CloseDevice();
    EXPECT_FALSE(audio.deviceOpen());
}
