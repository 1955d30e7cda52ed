/*
 * Ties the scene's audio sources to the mixer and the mixer to the sound device. SDL drives Pull
 * once a device is open; otherwise OnPhase moves the voices on during Input. In the Render phase
 * each registered source sends its fields to the mixer. Sources are held as raw pointers, so one
 * must be removed before it is destroyed.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/QuietLibraries.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// SDL counts bytes and the mixer frames: a stereo float frame is 8 bytes, so 8192 bytes are 1024
// frames.
void Pull(void* user, Uint8* stream, int bytes) {
    static_cast<Mixer*>(user)->Render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}
}  // namespace

AudioSystem::AudioSystem() : _mixer(48000) {}

AudioSystem& AudioSystem::Get() {
    // Never destroyed: sources may be torn down during static destruction.
    static AudioSystem* system = [] {
        auto* s = new AudioSystem();
        Runtime::Get().AddSubsystem(s);
        return s;
    }();
    return *system;
}

bool AudioSystem::OpenDevice(const char* driver) {
    // An open device is kept even if another driver is named; call CloseDevice first to switch.
    if (_device) return true;
    if (driver) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;  // about 21 ms: low enough for shots to feel immediate
    want.callback = &Pull;
    want.userdata = &_mixer;
    SDL_AudioSpec have{};
    SDL_AudioDeviceID dev = 0;
    std::string failure;
    {
        QuietLibraries quiet;
        // SDL counts subsystem starts, so this flag pairs one start with the one quit in
        // CloseDevice.
        if (!_initedSdl) {
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) failure = SDL_GetError();
            else _initedSdl = true;
        }
        if (failure.empty()) {
            // Only the rate may differ from the request; SDL converts the rest, so Pull can rely
            // on stereo float.
            dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
            if (dev == 0) failure = SDL_GetError();
        }
    }
    if (dev == 0) {
        Log::Warning("No sound device could be opened ({}); playing on without sound.", failure);
        return false;
    }
    // The device opens paused, so the mixer has the granted rate before the first Pull.
    _mixer.SetSampleRate(have.freq);
    _device = dev;
    SDL_PauseAudioDevice(dev, 0);
    Log::Info("Sound on {} at {} Hz", SDL_GetCurrentAudioDriver(), have.freq);
    return true;
}

void AudioSystem::CloseDevice() {
    if (_device) {
        // Must come before the subsystem quits; afterwards no callback uses the mixer, and the
        // zeroed id returns timekeeping to OnPhase.
        SDL_CloseAudioDevice(_device);
        _device = 0;
    }
    if (_initedSdl) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _initedSdl = false;
    }
}

void AudioSystem::OnPhase(Phase phase) {
    if (phase == Phase::Input) {
        // Without a device nothing pulls samples: keep time with the frame clock instead.
        if (!_device) _mixer.Advance(Time::unscaledDeltaTime);
    } else if (phase == Phase::Render) {
        auto sources = _sources;  // Sync never adds or removes, but stay safe
        for (AudioSource* s : sources) s->Sync();
    }
}

void AudioSystem::Add(AudioSource* source) { _sources.push_back(source); }

// Drops every copy of the pointer and does nothing for an unknown one.
void AudioSystem::Remove(AudioSource* source) { std::erase(_sources, source); }

}  // namespace engine
