// Sound effects: the concurrency cap, clip orders, pitch by semitones and the effect
// volume; the music manager's volumes and fades.
#include "frontend/audio/SoundEffectSO.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "core/CosmeticRandom.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Preferences.h"
#include "frontend/audio/AudioManager.h"
#include "frontend/audio/PlaySoundEffect.h"

namespace kelvane {
namespace {
using engine::Runtime;

// Plays effects and music on a freshly reset runtime and steps frames by hand, so elapsed game
// time is the frame count times kDt. The effect tests share one effect with three half-second
// clips; the music tests add a manager wired to its own source and filter. Play returns the source
// it started or null, and the tests read volume, pitch and lifetime from that source. The count of
// sounding instances is static and keyed by effect name, so it spans effect objects and has to
// drain or be reset between batches of plays.
constexpr float kDt = 0.05f;

// A silent clip of the given length at 1000 frames per second.
std::unique_ptr<engine::AudioClip> Clip(float seconds) {
    // One channel, so samples equal frames: 0.5 s becomes 500 zeros. The length is what matters
    // here, since it decides how long a sound object lives.
    return std::make_unique<engine::AudioClip>("clip", std::vector<float>(static_cast<size_t>(seconds * 1000), 0.0f), 1,
                                               1000);
}

// Owns the clips, while the effect holds plain pointers to them. A test that swaps the effect's
// clips has to keep the new ones alive for as long as a source may play them.
class SoundEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Get().Reset();
        // A fixed seed makes the cosmetic draws repeat from one execution to the next.
        CosmeticRandom().Seed(7);
        for (int i = 0; i < 3; ++i) clips.push_back(Clip(0.5f));
        effect.name = "Shot";
        for (auto& c : clips) effect.clips.push_back(c.get());
    }
    // Runs before the fixture's members are destroyed, so the sound objects are cleared while the
    // clips they point at still exist.
    void TearDown() override { Runtime::Get().Reset(); }
    std::vector<std::unique_ptr<engine::AudioClip>> clips;
    SoundEffectSO effect;
};

TEST_F(SoundEffectTest, AtMostTenInstancesOfOneEffectSoundAtOnce) {
    std::vector<engine::AudioSource*> sources;
    // The eleventh call is one over the cap; it must return null rather than cut off a sound that
    // is already playing.
    for (int i = 0; i < 11; ++i) sources.push_back(effect.Play());
    for (int i = 0; i < 10; ++i) {
        ASSERT_NE(sources[static_cast<size_t>(i)], nullptr) << i;
        EXPECT_EQ(sources[static_cast<size_t>(i)]->gameObject()->name, "Sound");
        EXPECT_TRUE(sources[static_cast<size_t>(i)]->isPlaying());
    }
    EXPECT_EQ(sources[10], nullptr);
    SoundEffectSO other;  // another asset with the same name shares the count
    other.name = "Shot";
    other.clips = effect.clips;
    EXPECT_EQ(other.Play(), nullptr);

    // The count comes back on real time, even while the game is paused.
    engine::Time::timeScale = 0;
    // 12 frames of 0.05 s make 0.6 s, just past the 0.5 s clip. With the time scale at 0, a count
    // tied to game time would stay at ten.
    Runtime::Get().StepFrames(12, kDt);
    EXPECT_EQ(SoundEffectSO::SoundsPlaying["Shot"], 0);
    EXPECT_NE(effect.Play(), nullptr);
}

TEST_F(SoundEffectTest, TheSoundObjectGoesAwayWhenItsClipHasPlayedAtItsPitch) {
    // Equal ends leave nothing to chance: the pitch is 2, so the 0.5 s clip lasts 0.25 s.
    effect.pitch = {2, 2};
    // The Ref turns false once the object is destroyed, where a raw pointer would be left
    // dangling.
    engine::Ref<engine::GameObject> sound(effect.Play()->gameObject());
    Runtime::Get().StepFrames(4, kDt);  // 0.2 s of a 0.25 s play
    EXPECT_TRUE(sound);
    // Six frames in all make 0.3 s, past the 0.25 s the clip needs.
    Runtime::Get().StepFrames(2, kDt);
    EXPECT_FALSE(sound);
}

// GetAudioClip returns the clip at the stored index and then moves the index on. That is why both
// orders begin with clip 0, and why reverse continues with 2, wrapping below zero to the last
// clip.
TEST_F(SoundEffectTest, ClipOrdersPickTheNextClip) {
    struct Case {
        SoundClipPlayOrder order;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {SoundClipPlayOrder::in_order, {0, 1, 2, 0, 1}},
        {SoundClipPlayOrder::reverse, {0, 2, 1, 0, 2}},
    };
    for (const Case& c : cases) {
        effect.playOrder = c.order;
        // The index lives in the effect and outlasts a case; without this the second case would
        // start where the first one stopped.
        effect.playIndex = 0;
        std::vector<int> seen;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            engine::AudioClip* clip = effect.GetAudioClip();
            // Turns the returned pointer back into its position in the list. A clip that is not in
            // the list would give 3, which no case expects.
            seen.push_back(static_cast<int>(std::find(effect.clips.begin(), effect.clips.end(), clip) - effect.clips.begin()));
        }
        EXPECT_EQ(seen, c.expected);
    }
    // Random plays the clip drawn at the previous play; the first uses the stored index.
    effect.playOrder = SoundClipPlayOrder::random;
    effect.playIndex = 2;
    EXPECT_EQ(effect.GetAudioClip(), effect.clips[2]);
    // Has to be read before the next call, which replaces the index with a new draw.
    const int drawn = effect.playIndex;
    EXPECT_EQ(effect.GetAudioClip(), effect.clips[static_cast<size_t>(drawn)]);
    effect.playIndex = 7;  // out of range: the first clip
    EXPECT_EQ(effect.GetAudioClip(), effect.clips[0]);
}

TEST_F(SoundEffectTest, SemitonesAreDrawnFromMinUpToButNotIncludingMax) {
    effect.useSemitones = true;
    effect.semitones = {-2, 3};
    std::set<int> drawn;
    // 300 draws over five values make it practically certain that each one turns up, so a missing
    // value means a wrong range.
    for (int i = 0; i < 300; ++i) {
        engine::AudioSource* s = effect.Play();
        ASSERT_NE(s, nullptr);
        // Undoes pitch = unit^n by dividing logarithms. A pitch of 1.1224 gives about 0.1155 /
        // 0.0578, which rounds to 2; rounding absorbs the float error.
        drawn.insert(static_cast<int>(std::lround(std::log(s->pitch) / std::log(SoundEffectSO::SEMITONES_TO_PITCH_CONVERSION_UNIT))));
        // No frames pass in this loop, so the count would not fall by itself and the eleventh play
        // would return null.
        SoundEffectSO::ResetSoundsPlaying();
    }
    EXPECT_EQ(drawn, (std::set<int>{-2, -1, 0, 1, 2}));
}

TEST_F(SoundEffectTest, PlaysLeaveTheGameplayRandomNumbersAlone) {
    // Volume and semitones get real ranges so that each play has something to draw; fixed values
    // could hide a draw from the wrong generator.
    effect.volume = {0.2f, 0.8f};
    effect.useSemitones = true;
    effect.semitones = {-2, 3};
    engine::Random::InitState(42);
    const float untouched = engine::Random::value();
    // Rewinds the generator, so the next value equals the recorded one unless a play consumes a
    // number in between. Five plays stay below the cap of ten.
    engine::Random::InitState(42);
    for (int i = 0; i < 5; ++i) ASSERT_NE(effect.Play(), nullptr);
    EXPECT_EQ(engine::Random::value(), untouched) << "a seeded run stays the same run however many sounds play";
}

// The useSemitones flag names the side that is the source. When set, pitch is computed from
// semitones, so -12 and 12 give half and double; when clear, semitones are computed from pitch and
// rounded to whole steps.
TEST_F(SoundEffectTest, SyncPitchAndSemitonesConvertsEitherWay) {
    effect.useSemitones = true;
    effect.semitones = {-12, 12};
    effect.SyncPitchAndSemitones();
    EXPECT_NEAR(effect.pitch.x, 0.5f, 0.001f);
    EXPECT_NEAR(effect.pitch.y, 2.0f, 0.002f);
    effect.useSemitones = false;
    effect.pitch = {1.0f, 1.1224f};  // 2 semitones up
    effect.SyncPitchAndSemitones();
    EXPECT_EQ(effect.semitones, (engine::Vector2Int{0, 2}));
}

TEST_F(SoundEffectTest, AnEffectWithoutClipsReportsItAndPlaysNothing) {
    SoundEffectSO empty;
    empty.name = "Silent";
    engine::LogCapture log;
    EXPECT_EQ(empty.Play(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Missing sound clips for Silent"));
    PlaySoundEffect* player = engine::GameObject::Create("Button")->AddComponent<PlaySoundEffect>();
    player->Play();  // no effect set: nothing
    player->soundFX = &effect;
    player->Play();
    // One instance, not two: the call made before an effect was assigned started nothing.
    EXPECT_EQ(SoundEffectSO::SoundsPlaying["Shot"], 1);
}

TEST_F(SoundEffectTest, ContentEffectsPointAtSynthesizedClips) {
    engine::AssetDatabase::SetContentRoot(KELVANE_CONTENT_DIR);
    auto* hit = engine::AssetDatabase::Load<SoundEffectSO>("data/sfx/Hit.json");
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name, "Hit");
    ASSERT_EQ(hit->clips.size(), 1u);
    ASSERT_NE(hit->clips[0], nullptr);
    EXPECT_GT(hit->clips[0]->length(), 0.01f);
    EXPECT_TRUE(hit->useSemitones);
    engine::AudioSource* s = hit->Play();
    ASSERT_NE(s, nullptr);
    // With a single clip in the list, the choice does not depend on the play order.
    EXPECT_EQ(s->clip, hit->clips[0]);
}

// Adds a live AudioManager to the effect fixture, with stored volumes of 0.8 for music and 0.5 for
// effects.
class AudioManagerTest : public SoundEffectTest {
protected:
    void SetUp() override {
        // Comes first because it resets the runtime, which would discard a manager created
        // earlier.
        SoundEffectTest::SetUp();
        engine::Preferences::SetFloat("MusicVolume", 0.8f);
        engine::Preferences::SetFloat("SFXVolume", 0.5f);
        engine::GameObject* go = engine::GameObject::Create("Audio");
        // Kept inactive while it is assembled, so that the manager wakes at SetActive(true) with
        // its source and filter assigned and the preferences written.
        go->SetActive(false);
        manager = go->AddComponent<AudioManager>();
        music = go->AddComponent<engine::AudioSource>();
        music->playOnAwake = false;
        filter = go->AddComponent<engine::AudioLowPassFilter>();
        filter->SetEnabled(false);
        manager->musicSource = music;
        manager->musicLowPassFilter = filter;
        go->SetActive(true);
        // 30 s outlasts the fades below, so when the music stops it is the fade that stopped it,
        // not the end of the clip.
        song = Clip(30);
    }
    AudioManager* manager = nullptr;
    engine::AudioSource* music = nullptr;
    engine::AudioLowPassFilter* filter = nullptr;
    std::unique_ptr<engine::AudioClip> song;
};

TEST_F(AudioManagerTest, VolumesComeFromThePreferencesAndEffectsTakeTheVolumeWhenTheyStart) {
    EXPECT_EQ(AudioManager::Instance.get(), manager);
    EXPECT_FLOAT_EQ(manager->MusicVolume(), 0.8f);
    EXPECT_FLOAT_EQ(music->volume, 0.8f);
    EXPECT_EQ(manager->gameObject()->scene(), Runtime::Get().persistentScene());
    EXPECT_FLOAT_EQ(effect.Play()->volume, 0.25f);  // 0.5 drawn, times the effect volume
    engine::AudioSource* playing = effect.Play();
    // Changed while a sound is playing, to show that the volume is applied at the start of a play:
    // the next one is silent and the running one keeps 0.25.
    manager->SetSFXVolume(0);
    EXPECT_FLOAT_EQ(effect.Play()->volume, 0);
    EXPECT_FLOAT_EQ(playing->volume, 0.25f);
    // The fallback of -1 tells a stored 0 from a missing entry.
    EXPECT_FLOAT_EQ(engine::Preferences::GetFloat("SFXVolume", -1), 0);
    manager->SetMusicVolume(0.3f);
    EXPECT_FLOAT_EQ(engine::Preferences::GetFloat("MusicVolume", -1), 0.3f);

    engine::GameObject* second = engine::GameObject::Create("Audio again");
    // A second manager must give way: its object is gone after one frame and Instance still names
    // the first.
    second->AddComponent<AudioManager>();
    engine::Ref<engine::GameObject> ref(second);
    Runtime::Get().StepFrames(1, kDt);
    EXPECT_FALSE(ref);
    EXPECT_EQ(AudioManager::Instance.get(), manager);
}

TEST_F(AudioManagerTest, StoredVolumesOutsideZeroToOneArePulledIntoRange) {
    for (auto [stored, expected] : {std::pair{-5.0f, 0.0f}, {17.0f, 1.0f}, {0.4f, 0.4f}}) {
        SCOPED_TRACE(stored);
        engine::Preferences::SetFloat("MusicVolume", stored);
        engine::Preferences::SetFloat("SFXVolume", stored);
        // The manager is already awake from SetUp, so the call is made by hand to read the new
        // values.
        manager->Awake();  // where the game reads them
        EXPECT_FLOAT_EQ(manager->MusicVolume(), expected);
        EXPECT_FLOAT_EQ(music->volume, expected);
        EXPECT_FLOAT_EQ(manager->SFXVolume(), expected);
        // The corrected value is written back too: after 17 the preference itself holds 1.
        EXPECT_FLOAT_EQ(engine::Preferences::GetFloat("MusicVolume"), expected) << "kept in range from now on";
    }
}

TEST_F(AudioManagerTest, FadesRunOnRealTimeAndAFadeInCancelsAFadeOut) {
    engine::Time::timeScale = 0;  // menus fade music while the game is paused
    manager->PlayMusic(song.get());
    manager->SetLowPassFilter(true);
    EXPECT_TRUE(filter->enabled());
    manager->FadeInMusic(0.5f);
    EXPECT_LT(music->volume, 0.1f);
    // 0.25 s is half of the fade, so the volume should be near half of 0.8; the wide bounds leave
    // room for the first frame.
    Runtime::Get().StepFrames(5, kDt);
    EXPECT_GT(music->volume, 0.3f);
    EXPECT_LT(music->volume, 0.8f);
    // 11 frames make 0.55 s, past the 0.5 s fade. The volume then rests at the music setting and
    // the fade handle is back to 0, meaning none is running.
    Runtime::Get().StepFrames(6, kDt);
    EXPECT_FLOAT_EQ(music->volume, 0.8f);
    EXPECT_EQ(manager->_musicFadeCR, 0u);

    manager->FadeOutMusic(1.0f);
    Runtime::Get().StepFrames(5, kDt);
    const float midFade = music->volume;
    EXPECT_LT(midFade, 0.8f);
    manager->FadeInMusic(1.0f);  // restores full volume for an instant, then from 0
    EXPECT_LT(music->volume, midFade);
    // A fade-out that had not been cancelled would go on to stop the source.
    EXPECT_TRUE(music->isPlaying());

    // Starts while the fade-in is still running and must win over it. After 0.3 s the source is
    // stopped and its volume restored, though the fade began near 0.
    manager->FadeOutMusic(0.2f);
    Runtime::Get().StepFrames(6, kDt);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->volume, 0.8f);  // ready for the next song
}

}  // namespace
}  // namespace kelvane
