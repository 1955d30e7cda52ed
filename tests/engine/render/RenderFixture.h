#pragma once
// Shared set-up for the render tests: a clean runtime, the project's sorting layers,
// the sprite library on the real content folder, and a device (offscreen SDL pixels
// or the null device).
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraShake.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

namespace rendertest {

using namespace engine;

class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Get().Reset();
        ProjectSettings::Load(std::string(KELVANE_CONTENT_DIR) + "/settings/project.json");
        SpriteLibrary::SetContentRoot(KELVANE_CONTENT_DIR);
        SpriteLibrary::projectPalette();  // test data files use the project palette too
        CameraShake::StopAll();
        CameraShake::SetEnabled(true);
    }
    void TearDown() override {
        Runtime::Get().Reset();
        Graphics::Shutdown();
        RenderSystem::Get().ResetTextures();
    }
    /// A main camera at the origin.
    Camera* MakeCamera(float orthoSize = 5.0f, Color background = Color::black()) {
        GameObject* go = GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        auto* cam = go->AddComponent<Camera>();
        cam->orthographicSize = orthoSize;
        cam->backgroundColor = background;
        return cam;
    }
    /// Renders a frame offscreen and keeps its pixels.
    void RenderPixels() {
        RenderSystem::Get().RenderFrame(false);
        ASSERT_TRUE(Graphics::device()->ReadPixels(pixels, width, height));
    }
    /// Pixel at (x, y) from the top-left, as RGBA bytes.
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
    static int R(uint32_t p) { return p & 0xff; }
    static int G(uint32_t p) { return (p >> 8) & 0xff; }
    static int B(uint32_t p) { return (p >> 16) & 0xff; }
    static float Luma(uint32_t p) { return 0.299f * R(p) + 0.587f * G(p) + 0.114f * B(p); }

    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
};

}  // namespace rendertest
