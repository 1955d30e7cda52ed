#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/render/NullRenderDevice.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Text.h"
#include "engine/render/WorldText.h"
#include "RenderFixture.h"

// Counts heap allocations while a test asks for it (the steady-frame check below).
namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
}  // namespace
#if !defined(__SANITIZE_ADDRESS__)  // the sanitizer owns the allocator there
void* operator new(std::size_t n) {
    if (gCounting) ++gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// The matching deletes; GCC cannot see that the new above uses malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
#endif

namespace rendertest {

class FrameTest : public RenderFixture {};

// A UI canvas stand-in: two rectangles in screen pixels, bottom-left origin.
class Panel : public OverlayDrawer {
public:
    Panel(int order, Color c, Rect r) : _order(order), _color(c), _rect(r) {}
    int overlaySortOrder() const override { return _order; }
    void DrawOverlay(ScreenCanvas& canvas) override { canvas.DrawRect(_rect, _color); }

private:
    int _order;
    Color _color;
    Rect _rect;
};

TEST_F(FrameTest, OverlaysDrawOverTheWorldInTheirOrderWithABottomLeftOrigin) {
    ASSERT_TRUE(Graphics::CreateOffscreen(64, 64));
    MakeCamera(2.0f);
    auto* sr = GameObject::Create("World")->AddComponent<SpriteRenderer>();
    sr->sprite = SpriteLibrary::White();
    sr->transform()->SetLocalScale({16, 16, 1});  // covers the screen
    Panel back(5, Color::red(), {0, 0, 32, 16}), front(9, Color::blue(), {16, 0, 32, 16});
    RenderSystem::Get().AddOverlay(&front);
    RenderSystem::Get().AddOverlay(&back);
    RenderPixels();
    RenderSystem::Get().RemoveOverlay(&front);
    RenderSystem::Get().RemoveOverlay(&back);
    EXPECT_EQ(At(8, 56) & 0xffffff, 0x0000ffu) << "red panel, bottom-left";
    EXPECT_EQ(At(24, 56) & 0xffffff, 0xff0000u) << "blue (order 9) over red (order 5)";
    EXPECT_EQ(At(8, 8) & 0xffffff, 0xffffffu) << "the world shows above the panels";
}

// A scroll view stand-in: a big rectangle clipped to a window, nested clips intersect.
class ClippedList : public OverlayDrawer {
public:
    int overlaySortOrder() const override { return 0; }
    void DrawOverlay(ScreenCanvas& canvas) override {
        canvas.PushClip({8, 8, 32, 32});
        canvas.PushClip({24, 24, 32, 32});  // leaves 24..40 on both axes
        canvas.DrawRect({0, 0, 64, 64}, Color::green());
        canvas.PopClip();
        canvas.DrawRect({0, 0, 12, 64}, Color::red());  // only 8..12 of it is inside the outer clip
        canvas.PopClip();
    }
};

// An untextured quad, the way UI images without a sprite draw.
class FlatVeil : public OverlayDrawer {
public:
    int overlaySortOrder() const override { return 2; }
    void DrawOverlay(ScreenCanvas& canvas) override {
        const Vector2 c[4] = {{0, 0}, {64, 0}, {64, 64}, {0, 64}};
        canvas.list().AddQuad(canvas.NextKey(), 0, BlendMode::Alpha, c, 0, 0, 1, 1, PackRGBA(0, 0, 255, 128));
    }
};

TEST_F(FrameTest, HalfTransparentFlatQuadsBlendWithWhatIsUnder) {
    ASSERT_TRUE(Graphics::CreateOffscreen(64, 64));
    MakeCamera(2.0f, Color::black());
    Panel under(1, Color::red(), {0, 0, 64, 64});
    FlatVeil veil;
    RenderSystem::Get().AddOverlay(&under);
    RenderSystem::Get().AddOverlay(&veil);
    RenderPixels();
    RenderSystem::Get().RemoveOverlay(&veil);
    RenderSystem::Get().RemoveOverlay(&under);
    const uint32_t p = At(32, 32);
    EXPECT_NEAR(R(p), 128, 2) << "half of the red shows through";
    EXPECT_NEAR(B(p), 128, 2);
    EXPECT_GE(p >> 24, 250u) << "the frame stays opaque (give or take the blender's rounding)";
}

TEST_F(FrameTest, OverlayClipsNestAndEndWithTheCanvas) {
    ASSERT_TRUE(Graphics::CreateOffscreen(64, 64));
    MakeCamera(2.0f, Color::black());
    ClippedList list;
    RenderSystem::Get().AddOverlay(&list);
    RenderPixels();
    RenderSystem::Get().RemoveOverlay(&list);
    // Screen y is up; pixel rows count down from the top (row = 63 - y).
    EXPECT_EQ(G(At(30, 63 - 30)), 255) << "inside both clips";
    EXPECT_EQ(At(20, 63 - 30) & 0xffffff, 0u) << "outside the inner clip";
    EXPECT_EQ(At(45, 63 - 30) & 0xffffff, 0u) << "outside the outer clip";
    EXPECT_EQ(R(At(10, 63 - 20)), 255) << "outer clip only, after the pop";
    EXPECT_EQ(At(4, 63 - 20) & 0xffffff, 0u);
}

TEST_F(FrameTest, SortingLayerNamesAssignedAtRunTimeApply) {
    NullRenderDevice device(64, 64);
    RenderSystem::Get().SetDevice(&device);
    MakeCamera();
    auto* sr = GameObject::Create("S")->AddComponent<SpriteRenderer>();
    sr->sprite = SpriteLibrary::White();
    EXPECT_EQ(sr->sortingLayerIndex(), ProjectSettings::SortingLayerIndex("Default"));
    sr->sortingLayerName = "Effects";
    RenderSystem::Get().RenderFrame(false);
    EXPECT_EQ(sr->sortingLayerIndex(), ProjectSettings::SortingLayerIndex("Effects"));
    RenderSystem::Get().SetDevice(nullptr);
}

TEST_F(FrameTest, ARendererEnabledAgainFollowsAChangedSortingLayerList) {
    auto* sr = GameObject::Create("S")->AddComponent<SpriteRenderer>();
    sr->SetSortingLayerName("Effects");
    const int before = sr->sortingLayerIndex();
    ASSERT_GT(before, 0);
    // Same name, new list: the index it held must not be reused.
    ASSERT_TRUE(ProjectSettings::LoadFromText(R"({"sortingLayers": ["Back", "Default", "Mid", "Effects"]})", "t"));
    sr->SetEnabled(false);
    sr->SetEnabled(true);
    EXPECT_EQ(sr->sortingLayerIndex(), 3);
    ProjectSettings::ResetToDefaults();
    sr->SetEnabled(false);
    sr->SetEnabled(true);
    EXPECT_EQ(sr->sortingLayerIndex(), 0);  // unknown again: Default
}

TEST_F(FrameTest, SteadyFramesAllocateNothing) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer owns the allocator";
#endif
    NullRenderDevice device(1280, 720);
    RenderSystem::Get().SetDevice(&device);
    MakeCamera();
    for (int i = 0; i < 200; ++i) {
        auto* sr = GameObject::Create("S")->AddComponent<SpriteRenderer>();
        sr->sprite = SpriteLibrary::Load("sprites/slime.sprite");
        sr->transform()->SetPosition({(i % 20) * 0.5f - 5, (i / 20) * 0.5f - 2, 0});
    }
    GameObject::Create("Sparks")->AddComponent<ParticleSystem>()->rateOverTime = 100;
    GameObject::Create("Damage")->AddComponent<WorldText>()->text = "42";
    Runtime::Get().StepFrames(120);  // particles reach their steady count, glyphs are cached
    gAllocations = 0;
    gCounting = true;
    for (int i = 0; i < 10; ++i) RenderSystem::Get().RenderFrame(false);
    gCounting = false;
    EXPECT_EQ(gAllocations.load(), 0);
    EXPECT_EQ(RenderSystem::Get().lastStats().visible, 202);
    // The counter does see allocations: new text needs new glyphs and a longer layout.
    FindObjectOfType<WorldText>()->text = "Critical hit! 1234567";
    gCounting = true;
    RenderSystem::Get().RenderFrame(false);
    gCounting = false;
    EXPECT_GT(gAllocations.load(), 0);
    RenderSystem::Get().SetDevice(nullptr);
}

TEST_F(FrameTest, WindowSizeAndFullScreenChangeAtRunTime) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "SDL's offscreen video driver loads a system EGL library that leaks at start-up";
#endif
    setenv("SDL_VIDEODRIVER", "offscreen", 1);  // a window without a display
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");  // no GL driver to load (and leak) here
    GraphicsOptions o;
    o.width = 640;
    o.height = 360;
    if (!Graphics::CreateWindowed(o)) GTEST_SKIP() << "no offscreen video driver: " << SDL_GetError();
    EXPECT_TRUE(Graphics::hasWindow());
    EXPECT_EQ(Graphics::device()->outputSize(), (Vector2Int{640, 360}));
    Graphics::SetResolution(800, 450);
    EXPECT_EQ(Graphics::device()->outputSize(), (Vector2Int{800, 450}));
    const auto sizes = Graphics::availableResolutions();
    ASSERT_FALSE(sizes.empty());
    for (size_t i = 1; i < sizes.size(); ++i) EXPECT_GE(sizes[i - 1].x * sizes[i - 1].y, sizes[i].x * sizes[i].y);
    Graphics::SetFullscreen(true);
    EXPECT_TRUE(Graphics::fullscreen());
    Graphics::SetFullscreen(false);
    EXPECT_EQ(Graphics::device()->outputSize(), (Vector2Int{800, 450})) << "windowed size comes back";
    // Without vsync the loop is paced by sleeping; with it, presenting waits.
    if (!Graphics::vsyncActive()) Graphics::WaitForNextFrame();
    Graphics::Shutdown();
    unsetenv("SDL_VIDEODRIVER");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
}

}  // namespace rendertest
