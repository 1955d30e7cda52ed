/*
 * Turns sound files into shared sample buffers and writes such buffers back as WAV. LoadFile picks
 * a decoder or synthesizer by file suffix, lets it fill a local ClipData, then moves the samples
 * into a new AudioClip. The AudioFile functions work on plain ClipData and return false with a
 * reason, which LoadFile and SaveWav hand to the caller. A finished clip holds its samples through
 * a pointer to const, so they stay fixed while voices share them.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/audio/MusicSynth.h"
#include "engine/audio/SfxSynth.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

#ifdef ENGINE_HAVE_VORBIS
#include <vorbis/vorbisfile.h>
#endif

namespace engine {

// Starts with an empty ClipData instead of a null pointer, because the accessors dereference _data
// unchecked.
AudioClip::AudioClip() : _data(std::make_shared<ClipData>()) {}

AudioClip::AudioClip(std::string clipName, std::vector<float> interleaved, int channels, int frequency) {
    // Filled through a non-const pointer first; once assigned to _data the samples are read-only.
    auto d = std::make_shared<ClipData>();
    d->samples = std::move(interleaved);
    // Zero or negative counts and rates become 1, so both can be used as divisors.
    d->channels = std::max(1, channels);
    d->frequency = std::max(1, frequency);
    _data = std::move(d);
    name = std::move(clipName);
}

// Moving data.samples leaves the two ints untouched, so the order in which the arguments are
// evaluated does not matter.
AudioClip::AudioClip(std::string clipName, ClipData data)
    : AudioClip(std::move(clipName), std::move(data.samples), data.channels, data.frequency) {}

namespace {
// Only s is lowercased, so suffix must be given in lower case: "SHOOT.WAV" matches ".wav". The
// size check keeps the backward comparison inside s.
bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() &&
           std::equal(suffix.rbegin(), suffix.rend(), s.rbegin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// Cuts at the first dot, not the last, so "shoot.sfx.json" gives "shoot". Without a dot, find
// returns npos and the whole name is kept.
std::string StemOf(const std::string& path) {
    std::string file = std::filesystem::path(path).filename().string();
    return file.substr(0, file.find('.'));
}
}  // namespace

std::unique_ptr<AudioClip> AudioClip::LoadFile(const std::string& fullPath, std::string* error,
                                               std::vector<std::string>* warnings) {
    std::string why;
    ClipData data;
    bool ok = false;
    if (EndsWith(fullPath, ".wav")) {
        ok = AudioFile::DecodeWav(fullPath, data, why);
    } else if (EndsWith(fullPath, ".ogg")) {
        ok = AudioFile::DecodeOgg(fullPath, data, why);
    } else if (EndsWith(fullPath, ".sfx.json") || EndsWith(fullPath, ".music.json")) {
        auto text = Files::ReadAllText(fullPath, &why);
        if (text) {
            std::vector<std::string> problems;
            ok = EndsWith(fullPath, ".sfx.json") ? SfxSynth::RenderText(*text, data, problems)
                                                 : MusicSynth::RenderText(*text, data, problems);
            // The joined text serves both outcomes: it is the error when rendering failed and the
            // log line when it succeeded without a warnings list.
            for (size_t i = 0; i < problems.size(); ++i) why += (i ? "; " : "") + problems[i];
            if (ok && !problems.empty()) {
                if (warnings)
                    warnings->insert(warnings->end(), problems.begin(), problems.end());
                else
                    Log::Warning("{}: {}", fullPath, why);
            }
        }
    } else {
        why = "not a sound file kind (.wav, .ogg, .sfx.json, .music.json)";
    }
    if (!ok) {
        if (error) *error = why;
        return nullptr;
    }
    auto clip = std::make_unique<AudioClip>(StemOf(fullPath), std::move(data));
    return clip;
}

bool AudioClip::SaveWav(const std::string& fullPath, std::string* error) const {
    std::string why;
    if (AudioFile::WriteWav(fullPath, *_data, why)) return true;
    if (error) *error = why;
    return false;
}

// --- files ---

bool AudioFile::DecodeWav(const std::string& path, ClipData& out, std::string& error) {
    SDL_AudioSpec wavFormat;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &wavFormat, &buffer, &length)) {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioCVT cvt;
    // Channels and rate are the same on both sides, so only the sample format changes. A result of
    // 0 means no conversion is needed; only a negative one is a failure.
    if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS, wavFormat.channels, wavFormat.freq) < 0) {
        error = SDL_GetError();
        SDL_FreeWAV(buffer);
        return false;
    }
    // SDL converts in place, so the buffer must hold the largest stage. For example, 1000 bytes of
    // 16-bit samples grow to 2000 bytes of float, which is 500 samples.
    std::vector<Uint8> work(static_cast<size_t>(length) * std::max(1, cvt.len_mult));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        error = SDL_GetError();
        return false;
    }
    // len_cvt is only filled in by a conversion; data that was already float keeps its loaded
    // length.
    const size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
    out.channels = wavFormat.channels;
    out.frequency = wavFormat.freq;
    out.samples.resize(bytes / sizeof(float));
    std::memcpy(out.samples.data(), work.data(), out.samples.size() * sizeof(float));
    return true;
}

bool AudioFile::SupportsOgg() {
#ifdef ENGINE_HAVE_VORBIS
    return true;
#else
    return false;
#endif
}

bool AudioFile::DecodeOgg(const std::string& path, ClipData& out, std::string& error) {
#ifdef ENGINE_HAVE_VORBIS
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) {
        error = "not a readable Ogg Vorbis file";
        return false;
    }
    vorbis_info* info = ov_info(&vf, -1);
    out.channels = info->channels;
    out.frequency = static_cast<int>(info->rate);
    out.samples.clear();
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        // Returns up to 4096 frames with one array per channel; 0 is the end of the stream and a
        // negative value an error.
        long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n == 0) break;
        if (n < 0) {
            // Also closes the file, so both ways out of the loop must call it.
            ov_clear(&vf);
            error = "damaged Ogg Vorbis stream";
            return false;
        }
        // Interleaves the separate channel arrays: stereo comes out as left 0, right 0, left 1,
        // right 1.
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < out.channels; ++c) out.samples.push_back(pcm[c][i]);
    }
    ov_clear(&vf);
    return true;
#else
    (void)path;
    (void)out;
    error = "this build cannot read Ogg Vorbis (libvorbisfile was not found)";
    return false;
#endif
}

namespace {
// Low byte first, as WAV requires, whatever the byte order of the machine.
void Put16(std::string& s, uint16_t v) {
    s.push_back(static_cast<char>(v & 0xff));
    s.push_back(static_cast<char>(v >> 8));
}
void Put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
}  // namespace

// Builds the whole file in memory and writes it in one call.
bool AudioFile::WriteWav(const std::string& path, const ClipData& clip, std::string& error) {
    const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
    std::string s;
    s.reserve(44 + dataBytes);
    s += "RIFF";
    // The RIFF size leaves out its own 8-byte chunk header, hence 36 rather than 44.
    Put32(s, 36 + dataBytes);
    s += "WAVEfmt ";
    Put32(s, 16);
    Put16(s, 1);  // integer PCM
    Put16(s, static_cast<uint16_t>(clip.channels));
    Put32(s, static_cast<uint32_t>(clip.frequency));
    // Bytes per second, then bytes per frame: 48000 Hz stereo gives 192000 and 4.
    Put32(s, static_cast<uint32_t>(clip.frequency * clip.channels * 2));
    Put16(s, static_cast<uint16_t>(clip.channels * 2));
    Put16(s, 16);
    s += "data";
    Put32(s, dataBytes);
    // Full scale is not symmetric: -1.0 becomes -32768 exactly, while 1.0 would be 32768 and is
    // clamped to 32767.
    for (float x : clip.samples) {
        // Same scale as the decoders (x 32768), so a round trip is within half a step.
        const long v = std::clamp(std::lround(x * 32768.0f), -32768L, 32767L);
        Put16(s, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    return Files::WriteAllText(path, s, &error);
}

}  // namespace engine
