#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "engine/app/MainLoop.h"
#include "engine/render/RenderService.h"
#include "RenderFixture.h"

namespace rendertest {

// Runs the app as `kelvane --headless --scene LookBook --frames 45 --screenshot FILE`
// would, then reads the PNG back and checks what it shows.
class LookBookScreenshotTest : public RenderFixture {
protected:
    static std::string OutDir() {
        auto dir = std::filesystem::temp_directory_path() / "kelvane-render-tests";
        std::filesystem::create_directories(dir);
        return dir.string();
    }
    bool Load(const std::string& file) {
        SDL_Surface* raw = IMG_Load(file.c_str());
        if (!raw) return false;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        width = s->w;
        height = s->h;
        pixels.resize(static_cast<size_t>(width * height));
        for (int y = 0; y < height; ++y)
            std::memcpy(&pixels[static_cast<size_t>(y * width)], static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                        static_cast<size_t>(width) * 4);
        SDL_FreeSurface(s);
        return true;
    }
    float MeanLuma(int x0, int y0, int w, int h) const {
        float sum = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) sum += Luma(At(x, y));
        return sum / static_cast<float>(w * h);
    }
    template <class Pred>
    int Count(int x0, int y0, int w, int h, Pred pred) const {
        int n = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) n += pred(At(x, y)) ? 1 : 0;
        return n;
    }
    /// World point to pixel (top-left origin) for the look-book camera: 72 px per unit.
    static int PX(float x) { return static_cast<int>(640 + x * 72); }
    static int PY(float y) { return static_cast<int>(360 - y * 72); }
};

TEST_F(LookBookScreenshotTest, RendersTheLookBookOffscreenWithLightTextAndEffects) {
    const std::string file = OutDir() + "/lookbook.png";
    std::filesystem::remove(file);
    AppConfig config;
    config.contentDir = KELVANE_CONTENT_DIR;
    config.scene = "LookBook";
    config.headless = true;
    config.frames = 45;
    config.fixedDt = 1.0f / 60.0f;
    config.screenshot = file;
    config.dataDir = OutDir() + "/data";
    MainLoop::AddService(&RenderService::Instance());
    ASSERT_EQ(MainLoop::Run(config), 0);
    ASSERT_TRUE(Load(file)) << IMG_GetError();
    ASSERT_EQ(width, 1280);
    ASSERT_EQ(height, 720);

    // The light mask: the lit centre is much brighter than the dark corners.
    const float lit = MeanLuma(PX(-1.2f) - 40, PY(0.2f) - 40, 80, 80);
    float corners = 0;
    for (auto [x, y] : {std::pair{0, 0}, {1240, 0}, {0, 680}, {1240, 680}}) corners += MeanLuma(x, y, 40, 40) / 4;
    EXPECT_GT(lit, corners * 3) << "lit " << lit << " corners " << corners;

    // Title text (above the night, yellow) and the subtitle (pale, with CJK) have pixels where they stand.
    auto yellow = [](uint32_t p) { return R(p) > 200 && G(p) > 160 && B(p) < 140; };
    EXPECT_GT(Count(300, PY(4.25f) - 25, 680, 50, yellow), 600);
    auto pale = [](uint32_t p) { return R(p) > 150 && G(p) > 150 && B(p) > 170; };
    EXPECT_GT(Count(PX(-4.5f), PY(3.45f) - 20, PX(-1.0f) - PX(-4.5f), 40, pale), 300) << "the CJK part";
    EXPECT_EQ(Count(0, PY(3.45f) - 20, 150, 40, pale), 0) << "nothing left of the centred line";

    // Embers rise from the fountain: warm pixels above it, none below.
    auto warm = [](uint32_t p) { return R(p) > 180 && G(p) > 70 && B(p) < 120; };
    EXPECT_GT(Count(PX(1.4f) - 60, PY(-1.0f), 120, PY(-3.3f) - PY(-1.0f), warm), 80);
    // The orbiting round leaves a trail around its centre.
    EXPECT_GT(Count(PX(5.2f) - 110, PY(-2.0f) - 110, 220, 220, warm), 150);
}

}  // namespace rendertest
