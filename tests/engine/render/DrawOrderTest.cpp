/*
 * Renders small scenes and checks the result, either by reading pixels from an offscreen target or
 * by reading the render system's counters. The fixture sets up the target, a main camera and a
 * white square sprite, and tests place renderers and draw again after a change. Pixel checks see
 * the most recently drawn picture, so a value needed later must be saved before the next render.
 * Tests cover order, materials, batching, tiling, pixel stability and culling.
 */
#include "engine/render/NullRenderDevice.h"
#include "RenderFixture.h"

namespace rendertest {

// Scenes drawn offscreen at 64x64 with an orthographic size of 2 (16 px per unit),
// so one sprite pixel is one screen pixel.
class DrawOrderTest : public RenderFixture {
protected:
    // The base set-up comes first, then the target, then the camera. The background's blue of 0.5
    // reads back as 128, which later tests use to recognise empty pixels.
    void SetUp() override {
        RenderFixture::SetUp();
        ASSERT_TRUE(Graphics::CreateOffscreen(64, 64));
        MakeCamera(2.0f, Color(0, 0, 0.5f));
        // A white sprite takes on the renderer's colour exactly, so a red square reads back as
        // 255, 0, 0.
        const char* solid = "size 8 8\ncolor X #ffffff\ngrid\nXXXXXXXX\nXXXXXXXX\nXXXXXXXX\nXXXXXXXX\nXXXXXXXX\nXXXXXXXX\nXXXXXXXX\nXXXXXXXX\n";
        square = SpriteLibrary::LoadFromText("test/square.sprite", solid)->Frame("");
    }
    // The game object owns the returned renderer; callers just adjust it.
    SpriteRenderer* Square(const char* name, Color c, Vector3 pos = {}) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = square;
        sr->color = c;
        return sr;
    }
    Sprite* square = nullptr;
};

TEST_F(DrawOrderTest, SortingOrderAndLayerDecideWhatIsOnTop) {
    SpriteRenderer* red = Square("Red", Color::red());
    SpriteRenderer* green = Square("Green", Color::green());
    struct Case {
        const char *redLayer, *greenLayer;
        int redOrder, greenOrder;
        bool redOnTop;
    };
    // The layer is compared first, and the order counts only within one layer. Thus order 50 in
    // Enemies still loses to order -10 in Player.
    const Case cases[] = {
        {"Default", "Default", 5, 1, true},
        {"Default", "Default", 1, 5, false},
        {"Player", "Enemies", -10, 50, true},   // a later layer wins over any order
        {"Ground", "Default", 99, 0, false},
    };
    for (const Case& c : cases) {
        red->SetSortingLayerName(c.redLayer);
        green->SetSortingLayerName(c.greenLayer);
        red->sortingOrder = c.redOrder;
        green->sortingOrder = c.greenOrder;
        RenderPixels();
        const uint32_t centre = At(32, 32);
        EXPECT_EQ(R(centre) == 255, c.redOnTop) << c.redLayer << " " << c.redOrder << " vs " << c.greenLayer;
        EXPECT_EQ(G(centre) == 255, !c.redOnTop);
    }
}

TEST_F(DrawOrderTest, EqualKeysDrawFartherZFirst) {
    // Red is created first but must be drawn last: at z = -1 it is nearer than green at z = 3, so
    // it covers the centre.
    Square("Near", Color::red(), {0, 0, -1});
    Square("Far", Color::green(), {0, 0, 3});
    RenderPixels();
    EXPECT_EQ(R(At(32, 32)), 255);
}

TEST_F(DrawOrderTest, FlippedSpriteDrawsMirrored) {
    SpriteLibrary::SetContentRoot(KELVANE_TEST_DATA_DIR);
    Sprite* arrow = SpriteLibrary::Load("render/arrow.sprite");
    ASSERT_FALSE(arrow->placeholder);
    GameObject* go = GameObject::Create("Arrow");
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = arrow;
    // The 8x4 arrow is centred: columns 28..35, rows 30..33; its white head is on the right.
    auto headColumn = [&]() {
        RenderPixels();
        int x = -1;
        for (int i = 0; i < 64; ++i)
            if (R(At(i, 31)) == 255 && G(At(i, 31)) == 255 && B(At(i, 31)) == 255) x = i;
        return x;
    };
    const int normal = headColumn();
    sr->flipX = true;
    const int mirrored = headColumn();
    EXPECT_GE(normal, 34);
    EXPECT_LE(mirrored, 29);
    // The mirror line runs between columns 31 and 32, so column 35 pairs with 28: 35 - 32 and 31 -
    // 28 are both 3.
    EXPECT_NEAR(normal - 32, 31 - mirrored, 1);  // mirrored about the pivot
    // The shaft is red on the opposite side now.
    EXPECT_EQ(R(At(34, 31)), 255);
    EXPECT_EQ(G(At(34, 31)), 0);
}

TEST_F(DrawOrderTest, MaterialsFlashWhiteAndOutline) {
    SpriteRenderer* sr = Square("Red", Color(1, 0, 0));
    sr->material = Material::FlashWhite();
    RenderPixels();
    // The mask drops the top byte and leaves the three colour channels.
    EXPECT_EQ(At(32, 32) & 0xffffff, 0xffffffu) << "flash turns opaque pixels white";

    sr->material = nullptr;
    RenderPixels();
    EXPECT_EQ(R(At(32, 32)), 255);
    EXPECT_EQ(G(At(32, 32)), 0);
    // Taken before the outline is drawn, since the next render replaces the picture. The square
    // covers columns 28 to 35.
    const uint32_t outsideBefore = At(27, 32);  // one pixel left of the square

    // The green colour is set on a clone held by this local, so the material it came from keeps
    // its own. The renderer gets a plain pointer, and the clone has to live through the render.
    auto outline = Material::Outline()->Clone();
    outline->outlineColor = Color(0, 1, 0, 1);
    sr->material = outline.get();
    sr->color = Color::white();
    RenderPixels();
    EXPECT_EQ(B(outsideBefore), 128) << "background before the outline";
    EXPECT_EQ(G(At(27, 32)), 255) << "outline pixel just outside the shape";
    EXPECT_EQ(At(32, 32) & 0xffffff, 0xffffffu) << "inside keeps its colours";
    EXPECT_EQ(B(At(25, 32)), 128) << "the outline is one pixel wide";
}

TEST_F(DrawOrderTest, ManySpritesOfOneAtlasAndMaterialAreOneDrawCall) {
    // This device is a local, so the system is pointed back at the fixture's device before the
    // test ends.
    NullRenderDevice nullDevice(1280, 720);
    RenderSystem::Get().SetDevice(&nullDevice);
    for (int i = 0; i < 300; ++i) {
        // Twenty columns by fifteen rows, 0.2 units apart: x runs from -2 to 1.8 and y from -1.5
        // to 1.3, which keeps all 300 in view.
        SpriteRenderer* sr = Square("S", Color::white(), {(i % 20) * 0.2f - 2, (i / 20) * 0.2f - 1.5f, 0});
        sr->sortingOrder = i % 7;  // mixed orders interleave nothing: still one texture
        if (i % 3 == 0) sr->SetSortingLayerName("Enemies");
    }
    RenderSystem::Get().RenderFrame(false);
    EXPECT_EQ(RenderSystem::Get().lastStats().worldBatches, 1);
    EXPECT_EQ(RenderSystem::Get().lastStats().visible, 300);

    // A second material splits the batch where the order alternates between them.
    int flashed = 0;
    for (Renderer* r : FindObjectsOfType<SpriteRenderer>())
        if (r->sortingOrder == 3) {
            r->material = Material::FlashWhite();
            ++flashed;
        }
    RenderSystem::Get().RenderFrame(false);
    EXPECT_GT(flashed, 0);
    // Two layers with three runs would make six, but the end of the first layer and the start of
    // the second share a material and join, leaving five.
    EXPECT_LE(RenderSystem::Get().lastStats().worldBatches, 5);  // per layer: before, flash, after
    EXPECT_GE(RenderSystem::Get().lastStats().worldBatches, 3);
    RenderSystem::Get().SetDevice(Graphics::device());
}

TEST_F(DrawOrderTest, TiledSpritesFillTheirSizeAroundTheObject) {
    // 16 px per unit: an 8 px square is half a unit; 3 x 2 units hold 6 x 4 tiles.
    SpriteRenderer* sr = Square("Ground", Color::green());
    sr->drawMode = SpriteDrawMode::Tiled;
    sr->size = {3, 2};
    RenderPixels();
    auto green = [&](int x, int y) { return G(At(x, y)) == 255 && R(At(x, y)) == 0; };
    // 3 units are 48 pixels, so the area reaches 24 to either side of column 32: 23 is inside and
    // 25 is not. The height of 32 pixels reaches 16.
    EXPECT_TRUE(green(32 - 23, 32)) << "1.5 units left of centre, just inside";
    EXPECT_TRUE(green(32 + 23, 32));
    EXPECT_TRUE(green(32, 32 - 15));
    EXPECT_FALSE(green(32 - 25, 32)) << "outside the 3 units";
    EXPECT_FALSE(green(32, 32 + 17)) << "outside the 2 units";
    // Every tile counts as an item of its own: 6 x 4 = 24.
    EXPECT_EQ(RenderSystem::Get().lastStats().items, 24);
}

TEST_F(DrawOrderTest, TiledSpritesMeetWithoutSeamsAtAnyZoomAndOffset) {
    // A ground of tiles must read as one surface: no background line between tiles.
    SpriteRenderer* sr = Square("Ground", Color::green());
    sr->drawMode = SpriteDrawMode::Tiled;
    // Even at the smallest zoom, 6 x 16 x 0.75 = 72 pixels cover the 64 pixel target, so a pixel
    // that isn't green must be a gap.
    sr->size = {6, 6};
    for (float pixelsPerTexel : {0.75f, 1.5f, 2.6f, 3.75f}) {
        // Solves for the size that gives the wanted zoom: at 0.75 it is 64 / 24, about 2.67 units.
        Camera::main()->orthographicSize = 64.0f / (2.0f * 16.0f * pixelsPerTexel);
        for (float offset : {0.0f, 0.011f, 0.037f}) {
            sr->transform()->SetPosition({offset, offset * 0.7f, 0});
            RenderPixels();
            int gaps = 0;
            for (int i = 0; i < 64; ++i) gaps += (G(At(i, 20)) != 255) + (G(At(20, i)) != 255);
            // These strings serve the failure message only, marking gaps with X.
            std::string row, col;
            for (int i = 0; i < 64; ++i) row += G(At(i, 20)) == 255 ? '.' : 'X', col += G(At(20, i)) == 255 ? '.' : 'X';
            EXPECT_EQ(gaps, 0) << pixelsPerTexel << " screen pixels per texel, offset " << offset << "\n" << row << "\n" << col;
        }
    }
}

TEST_F(DrawOrderTest, MovingPixelArtKeepsItsPixelPatternAtEverySubPixelOffset) {
    Camera::main()->orthographicSize = 64.0f / 48.0f;  // 24 px per unit: 1.5 screen pixels per texel
    Sprite* stripes = SpriteLibrary::LoadFromText(
        "test/stripes.sprite",
        "size 8 4\ncolor A #ff0000\ncolor B #00ff00\ngrid\nABABABAB\nABABABAB\nABABABAB\nABABABAB\n")->Frame("");
    SpriteRenderer* sr = Square("Stripes", Color::white());
    sr->sprite = stripes;
    std::string first;
    for (int step = 0; step < 8; ++step) {
        sr->transform()->SetPosition({step * 0.013f, 0, 0});  // about a third of a pixel a step
        RenderPixels();
        std::string pattern;
        // Background before the first stripe is skipped and the scan stops at the first one after
        // it. The pattern therefore ignores where the sprite lies and records only how wide its
        // stripes are.
        for (int x = 0; x < 64; ++x) {
            const uint32_t p = At(x, 32);
            if (R(p) == 255) pattern += 'A';
            else if (G(p) == 255) pattern += 'B';
            else if (!pattern.empty()) break;
        }
        // Eight texels at 1.5 pixels are 12 columns, and no offset may add or lose one.
        EXPECT_EQ(pattern.size(), 12u) << "step " << step;
        if (step == 0) first = pattern;
        EXPECT_EQ(pattern, first) << "step " << step;
    }
}

TEST_F(DrawOrderTest, CullsWhatIsOutOfViewAndReportsVisibilityChanges) {
    SpriteRenderer* sr = Square("Mover", Color::white());
    int became = 0, left = 0;
    sr->onBecameVisible.AddListener(Delegate<>(this, [&] { ++became; }));
    sr->onBecameInvisible.AddListener(Delegate<>(&left, [&] { ++left; }));
    // Visibility is updated by drawing a frame, so the listeners hear of a change only after this
    // call.
    RenderSystem::Get().RenderFrame(false);
    EXPECT_TRUE(sr->isVisible());
    EXPECT_EQ(became, 1);
    sr->transform()->SetPosition({10, 0, 0});  // view is 4 units wide
    RenderSystem::Get().RenderFrame(false);
    EXPECT_FALSE(sr->isVisible());
    EXPECT_EQ(left, 1);
    EXPECT_EQ(RenderSystem::Get().lastStats().visible, 0);
    // The culled renderer is still registered and counted, though nothing of it is visible.
    EXPECT_EQ(RenderSystem::Get().lastStats().renderers, 1);
}

}  // namespace rendertest
