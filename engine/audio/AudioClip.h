#pragma once
// A sound asset: PCM float samples, decoded from a WAV or Ogg Vorbis file or
// synthesized from a parameter file (sound effects, music) when it is loaded.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/ClipData.h"
#include "engine/reflect/Asset.h"

namespace engine {

class AudioClip : public Asset {
public:
    AudioClip();
    /// A clip from interleaved samples.
    AudioClip(std::string name, std::vector<float> interleaved, int channels, int frequency);
    explicit AudioClip(std::string name, ClipData data);

    /// Length in seconds at pitch 1.
    float length() const { return static_cast<float>(_data->length()); }
    /// Number of sample frames (one sample per channel each).
    int samples() const { return static_cast<int>(_data->frames()); }
    int channels() const { return _data->channels; }
    int frequency() const { return _data->frequency; }
    const std::vector<float>& data() const { return _data->samples; }
    /// The shared samples voices play from.
    const std::shared_ptr<const ClipData>& shared() const { return _data; }

    /// Loads by file kind: .wav, .ogg, .sfx.json (effect parameters) or .music.json
    /// (a song in the note format). Null with the reason in *error on failure.
    /// Problems that do not stop a synth file (an unknown key, a short track) go to
    /// *warnings when given, else to the log.
    static std::unique_ptr<AudioClip> LoadFile(const std::string& fullPath, std::string* error = nullptr,
                                               std::vector<std::string>* warnings = nullptr);
    /// Writes the clip as a 16-bit PCM WAV file; false with the reason on failure.
    bool SaveWav(const std::string& fullPath, std::string* error = nullptr) const;

private:
    std::shared_ptr<const ClipData> _data;
};

/// Decoders and the encoder behind AudioClip, usable on raw data.
namespace AudioFile {
bool DecodeWav(const std::string& path, ClipData& out, std::string& error);
bool DecodeOgg(const std::string& path, ClipData& out, std::string& error);
bool WriteWav(const std::string& path, const ClipData& clip, std::string& error);
/// True when this build can read Ogg Vorbis.
bool SupportsOgg();
}  // namespace AudioFile

}  // namespace engine
