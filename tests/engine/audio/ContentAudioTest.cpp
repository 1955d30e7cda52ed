// Every sound the game ships renders cleanly. Set KELVANE_AUDIO_WAV_DIR to a folder to
// also get each one as a WAV file there, for listening or checking with other tools.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "AudioTestUtil.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/Instantiate.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;
using namespace engine;
using namespace audio_test;

namespace {
// Loads the shipped sound files straight from disk and checks their length and loudness, then
// takes sounds through AssetDatabase, its validator and a template as the game would.
// AssetDatabase keeps one content root and one cache for the whole process, so the tests that
// point it at a temporary folder set the root back before they end. Those folders are written and
// deleted by the tests themselves.
std::vector<fs::path> Files(const char* sub, const char* suffix) {
    std::vector<fs::path> out;
    const fs::path dir = fs::path(KELVANE_CONTENT_DIR) / "audio" / sub;
    // directory_iterator throws on a missing folder; an empty list lets the caller decide. The
    // effects test asserts that files were found, and the themes test first looks for two by name.
    if (!fs::is_directory(dir)) return out;
    for (auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        // Strictly longer than the suffix, so a file named just ".sfx.json" is passed over.
        if (name.size() > std::strlen(suffix) && name.ends_with(suffix)) out.push_back(e.path());
    }
    // Directory order is unspecified; sorting makes each run check and report files in the same
    // order.
    std::sort(out.begin(), out.end());
    return out;
}

// An ASSERT failure returns from this helper alone, so the caller's loop goes on to the next file.
void CheckAndExport(const fs::path& file, double minSeconds, double maxSeconds) {
    SCOPED_TRACE(file.string());
    LogCapture log;
    std::string error;
    auto clip = AudioClip::LoadFile(file.string(), &error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0) << "the file has problems";
    EXPECT_GE(clip->length(), minSeconds);
    EXPECT_LE(clip->length(), maxSeconds);
    // Takes the peak over all channels, whereas the RMS below reads channel 0.
    const float peak = Peak(clip->data());
    EXPECT_GT(peak, 0.1f) << "too quiet to hear";
    EXPECT_LT(peak, 0.999f) << "clipped: lower the volume";
    // A lone click in near silence could pass the peak check; the RMS asks for sound over the
    // whole length.
    EXPECT_GT(Rms(clip->data(), clip->channels()), 0.01);
    // Reached even when a level check above has failed, so a sound that is too quiet or clipped
    // can still be exported and heard.
    if (const char* out = std::getenv("KELVANE_AUDIO_WAV_DIR")) {
        fs::create_directories(out);
        const std::string wav = (fs::path(out) / (clip->name + ".wav")).string();
        EXPECT_TRUE(clip->SaveWav(wav, &error)) << error;
    }
}
}  // namespace

TEST(ContentAudioTest, EveryEffectRendersShortAndAudible) {
    const auto files = Files("sfx", ".sfx.json");
    // With no files the loop would check nothing and the test would pass.
    ASSERT_FALSE(files.empty());
    for (const fs::path& f : files) CheckAndExport(f, 0.03, 3.0);
}

TEST(ContentAudioTest, ThemesRenderAsLongLoops) {
    for (const char* name : {"battle", "title"}) {
        const fs::path f = fs::path(KELVANE_CONTENT_DIR) / "audio" / "music" / (std::string(name) + ".music.json");
        ASSERT_TRUE(fs::exists(f)) << f;
    }
    for (const fs::path& f : Files("music", ".music.json")) CheckAndExport(f, 20.0, 180.0);
}

TEST(ContentAudioTest, ClipsLoadThroughTheAssetDatabase) {
    AssetDatabase::SetContentRoot(KELVANE_CONTENT_DIR);
    auto* shot = AssetDatabase::Load<AudioClip>("audio/sfx/shoot.sfx.json");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->path, "audio/sfx/shoot.sfx.json");
    // Compares pointers, so the second load must return the very same clip.
    EXPECT_EQ(shot, AssetDatabase::Load<AudioClip>("audio/sfx/shoot.sfx.json")) << "loaded once, then shared";
    EXPECT_GT(shot->length(), 0.05f);

    // Unknown keys in a synth file are reported against the file, and the sound still loads.
    const fs::path dir = fs::path(::testing::TempDir()) / "kelvane_audio_assets";
    fs::create_directories(dir / "audio");
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is loaded.
    std::ofstream(dir / "audio" / "typo.sfx.json") << R"({"wave":"sine","frequncy":300})";
    // Drops what was loaded under the old root before switching; shot is not used after this.
    AssetDatabase::Clear();
    AssetDatabase::SetContentRoot(dir.string());
    LogCapture log;
    EXPECT_NE(AssetDatabase::Load<AudioClip>("audio/typo.sfx.json"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unknown key \"frequncy\""));
    AssetDatabase::Clear();
    AssetDatabase::SetContentRoot(KELVANE_CONTENT_DIR);
    fs::remove_all(dir);
}

TEST(ContentAudioTest, ContentValidatorAcceptsEverySoundFile) {
    AssetDatabase::Clear();
    AssetDatabase::SetContentRoot(KELVANE_CONTENT_DIR);
    std::vector<std::string> ours;
    for (const ReadIssue& issue : AssetDatabase::ValidateAll())
        if (issue.file.rfind("audio/", 0) == 0) ours.push_back(issue.ToString());
    AssetDatabase::Clear();
    // The message is built when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(ours.empty()) << ours.front();
}

TEST(ContentAudioTest, MusicObjectFromATemplatePlaysOnAwake) {
    const fs::path dir = fs::path(::testing::TempDir()) / "kelvane_audio_template";
    fs::create_directories(dir / "templates");
    fs::create_directories(dir / "audio");
    std::ofstream(dir / "audio" / "hum.sfx.json") << R"({"wave":"sine","frequency":220,"sustain":2,"decay":0})";
    std::ofstream(dir / "templates" / "Music.json") << R"({
        "name": "Music",
        "components": [
            {"type": "AudioSource", "clip": "audio/hum.sfx.json", "volume": 0.4, "pitch": 1.5, "loop": true,
             "playOnAwake": true, "panStereo": -0.5},
            {"type": "AudioLowPassFilter", "enabled": false, "cutoffFrequency": 800, "lowpassResonanceQ": 0.7}
        ]})";
    // These are plain TESTs with no fixture, so the test resets the runtime itself, here and at
    // the end.
    Runtime::Get().Reset();
    AssetDatabase::SetContentRoot(dir.string());
    {
        LogCapture log;
        GameObject* original = AssetDatabase::LoadTemplate("templates/Music.json");
        ASSERT_NE(original, nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        // The checks below read the clone, so the JSON values must survive both loading and
        // copying.
        GameObject* music = Instantiate(original);
        auto* source = music->GetComponent<AudioSource>();
        auto* filter = music->GetComponent<AudioLowPassFilter>();
        ASSERT_NE(source, nullptr);
        ASSERT_NE(filter, nullptr);
        ASSERT_NE(source->clip, nullptr);
        EXPECT_EQ(source->clip->path, "audio/hum.sfx.json");
        EXPECT_FLOAT_EQ(source->volume, 0.4f);
        EXPECT_FLOAT_EQ(source->pitch, 1.5f);
        EXPECT_FLOAT_EQ(source->panStereo, -0.5f);
        EXPECT_TRUE(source->loop);
        EXPECT_FALSE(filter->enabled());
        EXPECT_FLOAT_EQ(filter->cutoffFrequency, 800.0f);
        EXPECT_FLOAT_EQ(filter->lowpassResonanceQ, 0.7f);
        EXPECT_TRUE(source->isPlaying()) << "playOnAwake starts it as the clone comes alive";
        Runtime::Get().StepFrames(120, 1.0f / 60.0f);  // 2 s of a looping 2 s clip at pitch 1.5
        EXPECT_TRUE(source->isPlaying());
        // 120 frames are 2 s, and at pitch 1.5 that is 3 s of clip; less one 2 s pass leaves 1.0.
        EXPECT_NEAR(source->time(), 1.0, 1e-3);
    }
    Runtime::Get().Reset();
    // Ends the looping hum so that it cannot sound in a later test.
    AudioSystem::Get().mixer().StopAll();
    AssetDatabase::SetContentRoot(KELVANE_CONTENT_DIR);
    fs::remove_all(dir);
}
