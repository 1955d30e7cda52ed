// Every sound the game ships renders cleanly. Set KELVANE_AUDIO_WAV_DIR to a folder to
// also get each one as a WAV file there, for listening or checking with other tools.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "AudioTestUtil.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;
using namespace engine;
using namespace audio_test;

namespace {
std::vector<fs::path> Files(const char* sub, const char* suffix) {
    std::vector<fs::path> out;
    const fs::path dir = fs::path(KELVANE_CONTENT_DIR) / "audio" / sub;
    if (!fs::is_directory(dir)) return out;
    for (auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.size() > std::strlen(suffix) && name.ends_with(suffix)) out.push_back(e.path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

void CheckAndExport(const fs::path& file, double minSeconds, double maxSeconds) {
    SCOPED_TRACE(file.string());
    LogCapture log;
    std::string error;
    auto clip = AudioClip::LoadFile(file.string(), &error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0) << "the file has problems";
    EXPECT_GE(clip->length(), minSeconds);
    EXPECT_LE(clip->length(), maxSeconds);
    const float peak = Peak(clip->data());
    EXPECT_GT(peak, 0.1f) << "too quiet to hear";
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(Rms(clip->data(), clip->channels()), 0.01);
    if (const char* out = std::getenv("KELVANE_AUDIO_WAV_DIR")) {
        fs::create_directories(out);
        const std::string wav = (fs::path(out) / (clip->name + ".wav")).string();
        EXPECT_TRUE(clip->SaveWav(wav, &error)) << error;
    }
}
}  // namespace

TEST(ContentAudioTest, EveryEffectRendersShortAndAudible) {
    const auto files = Files("sfx", ".sfx.json");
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
    EXPECT_EQ(shot, AssetDatabase::Load<AudioClip>("audio/sfx/shoot.sfx.json")) << "loaded once, then shared";
    EXPECT_GT(shot->length(), 0.05f);

    // Unknown keys in a synth file are reported against the file, and the sound still loads.
    const fs::path dir = fs::path(::testing::TempDir()) / "kelvane_audio_assets";
    fs::create_directories(dir / "audio");
    std::ofstream(dir / "audio" / "typo.sfx.json") << R"({"wave":"sine","frequncy":300})";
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
    EXPECT_TRUE(ours.empty()) << ours.front();
}
