/*
 * Plays sound effect assets with varied clip, pitch and volume while capping how many instances of
 * one name sound together. Play reserves a place in SoundsPlaying, picks the clip and the random
 * values, starts the source and schedules the place's return. SoundReleases counts real time in
 * the Input phase and gives places back when they fall due. The counts are shared by name across
 * assets and guarded by SoundsPlayingMutex; the list of pending releases is not covered by that
 * mutex.
 */
#include "frontend/audio/SoundEffectSO.h"

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "frontend/audio/AudioManager.h"
#include "core/CosmeticRandom.h"

namespace kelvane {

ENGINE_ENUM(SoundClipPlayOrder, {{"random", SoundClipPlayOrder::random},
                                 {"in_order", SoundClipPlayOrder::in_order},
                                 {"reverse", SoundClipPlayOrder::reverse}});

ENGINE_TYPE(SoundEffectSO, engine::Asset) {
    t.Field("clips", &SoundEffectSO::clips)
        .Field("volume", &SoundEffectSO::volume)
        .Field("useSemitones", &SoundEffectSO::useSemitones)
        .Field("semitones", &SoundEffectSO::semitones)
        .Field("pitch", &SoundEffectSO::pitch)
        .Field("playOrder", &SoundEffectSO::playOrder)
        .Field("playIndex", &SoundEffectSO::playIndex);
}

namespace {

// Gives each play's count back once its sound has had its time. The release is handed
// to the main thread and runs on real time, so it goes on while the game is paused.
class SoundReleases final : public engine::Subsystem {
public:
    static SoundReleases& Get() {
        static SoundReleases releases;
        return releases;
    }
    // Joins the runtime's subsystems on first use, then notes when the place falls due on this
    // class's own clock: 1500 ms scheduled at clock 12.0 is due at 13.5.
    void Schedule(std::string name, int milliseconds) {
        if (!_registered) {
            engine::Runtime::Get().AddSubsystem(this);
            _registered = true;
        }
        _pending.push_back({std::move(name), _clock + milliseconds / 1000.0});
    }
    void OnPhase(engine::Phase phase) override {
        // Acting in a single phase keeps the frame's delta from being added to the clock once per
        // phase.
        if (phase != engine::Phase::Input) return;
        _clock += engine::Time::unscaledDeltaTime;
        for (size_t i = 0; i < _pending.size();) {
            if (_pending[i].due <= _clock) {
                Release(_pending[i].name);
                // The last entry fills the gap, so removal is cheap but order is not kept. The
                // index stays put because the entry moved here has not been checked yet.
                _pending[i] = std::move(_pending.back());
                _pending.pop_back();
            } else {
                ++i;
            }
        }
    }
    void Clear() { _pending.clear(); }
    static void Release(const std::string& name) {
        // Takes the mutex itself, so a caller must not already hold it. A name that is no longer
        // in the map is ignored.
        std::lock_guard<std::mutex> lock(SoundEffectSO::SoundsPlayingMutex);
        auto it = SoundEffectSO::SoundsPlaying.find(name);
        if (it != SoundEffectSO::SoundsPlaying.end()) --it->second;
    }

private:
    struct Pending {
        std::string name;
        double due;
    };
    std::vector<Pending> _pending;
    // Real seconds seen by this subsystem; Runtime resets do not rewind it.
    double _clock = 0;
    bool _registered = false;
};

}  // namespace

void SoundEffectSO::ResetSoundsPlaying() {
    // Pending releases go along with the counts; one left behind would later lower a count made
    // after the reset.
    SoundReleases::Get().Clear();
    std::lock_guard<std::mutex> lock(SoundsPlayingMutex);
    SoundsPlaying.clear();
}

engine::AudioSource* SoundEffectSO::Play(engine::AudioSource* source) {
    {
        // The check and the increment share one lock, so two callers cannot both take the last
        // place: a count of 9 becomes 10, and the next call gets null. The lock ends with this
        // block because Release, further down, locks the same mutex.
        std::lock_guard<std::mutex> lock(SoundsPlayingMutex);
        auto it = SoundsPlaying.find(name);
        if (it == SoundsPlaying.end()) {
            SoundsPlaying.emplace(name, 1);
        } else {
            if (it->second >= kMaxConcurrent) return nullptr;
            ++it->second;
        }
    }
    if (clips.empty()) {
        engine::Log::Error("Missing sound clips for {}", name);
        return nullptr;
    }
    engine::AudioClip* clip = GetAudioClip();
    // Each semitone multiplies the pitch by the unit, so 12 semitones give about 2.0 (double
    // speed) and -12 about 0.5.
    float p = useSemitones ? std::pow(SEMITONES_TO_PITCH_CONVERSION_UNIT,
                                      static_cast<float>(CosmeticRandom().Range(semitones.x, semitones.y)))
                           : CosmeticRandom().Range(pitch.x, pitch.y);
    // A missing clip or a pitch that never ends the sound would hold a count for ever.
    if (!clip || !(p > 0)) {
        // The condition asks for a pitch that is not above 0, rather than one at or below it, so a
        // NaN pitch is caught here as well.
        engine::Log::Error("Sound effect {} has {}", name, clip ? "a pitch of 0 or below" : "an empty clip slot");
        // No release gets scheduled on this path, so the place reserved above is given back at
        // once.
        SoundReleases::Release(name);
        return nullptr;
    }
    // Created only after the checks, so a refused play leaves no empty object in the scene.
    if (!source) source = engine::GameObject::Create("Sound")->AddComponent<engine::AudioSource>();
    source->clip = clip;
    float v = CosmeticRandom().Range(volume.x, volume.y);
    // Without a manager the drawn volume is used as it is; with one, a draw of 0.5 at an effect
    // volume of 0.4 plays at 0.2.
    if (AudioManager* manager = AudioManager::Instance.get()) v *= manager->SFXVolume();
    source->volume = v;
    source->pitch = p;
    source->Play();
    // Pitch also changes speed: a 3 second clip at pitch 1.5 lasts 2 seconds, and its place is
    // released after 2000 ms.
    const float duration = clip->length() / p;
    engine::Object::Destroy(source->gameObject(), duration);
    SoundReleases::Get().Schedule(name, static_cast<int>(duration * 1000.0f));
    return source;
}

// Returns the clip at the current index and then chooses the next index, so even in random order
// the first play uses the stored playIndex.
engine::AudioClip* SoundEffectSO::GetAudioClip() {
    const int count = static_cast<int>(clips.size());
    if (count == 0) return nullptr;
    engine::AudioClip* clip = playIndex >= 0 && playIndex < count ? clips[static_cast<size_t>(playIndex)] : clips[0];
    switch (playOrder) {
        case SoundClipPlayOrder::random: playIndex = CosmeticRandom().Range(0, count); break;
        case SoundClipPlayOrder::in_order: playIndex = (playIndex + 1) % count; break;
        // Adding count before the modulo keeps the result from going negative: with 3 clips, index
        // 0 moves to (0 + 3 - 1) % 3 = 2.
        case SoundClipPlayOrder::reverse: playIndex = (playIndex + count - 1) % count; break;
    }
    return clip;
}

// useSemitones decides which range is the source and which is overwritten. Going from pitch to
// semitones takes logarithms, so the pitches must be above 0, and it rounds to whole steps: 1.5 is
// about 7.02 semitones and becomes 7.
void SoundEffectSO::SyncPitchAndSemitones() {
    const float unit = SEMITONES_TO_PITCH_CONVERSION_UNIT;
    if (useSemitones) {
        pitch = {std::pow(unit, static_cast<float>(semitones.x)), std::pow(unit, static_cast<float>(semitones.y))};
    } else {
        // nearbyint rounds halves to the even neighbour in the default rounding mode.
        semitones = {static_cast<int>(std::nearbyint(std::log(pitch.x) / std::log(unit))),
                     static_cast<int>(std::nearbyint(std::log(pitch.y) / std::log(unit)))};
    }
}

// The concurrency counts and the releases still due.
ENGINE_RESET_ENTRY(SoundsPlaying, {"SoundEffectSO::SoundsPlaying", [] { SoundEffectSO::ResetSoundsPlaying(); },
                                   [] {
                                       // Puts an entry in the map so that it differs from its
                                       // reset state, which the emptiness check below looks for.
                                       std::lock_guard<std::mutex> lock(SoundEffectSO::SoundsPlayingMutex);
                                       SoundEffectSO::SoundsPlaying.emplace("ResetRegistry", 1);
                                   },
                                   [] {
                                       std::lock_guard<std::mutex> lock(SoundEffectSO::SoundsPlayingMutex);
                                       return SoundEffectSO::SoundsPlaying.empty();
                                   }});

}  // namespace kelvane
