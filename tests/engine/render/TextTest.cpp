/*
 * Checks text from the single glyph to finished pixels: font lookup with fallback per character,
 * measuring, wrapping and alignment, colour by run, and a WorldText component drawn offscreen. The
 * fixture brings the fonts up before a test body runs, since glyphs, measures and layouts all draw
 * on them. Expected sizes come mostly from MeasureText and Fonts::LineHeight, so few checks depend
 * on exact font metrics.
 */
#include "engine/render/Text.h"
#include "engine/render/WorldText.h"
#include "RenderFixture.h"

namespace rendertest {

class TextTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, so no glyph is requested
        // without fonts.
        ASSERT_TRUE(Fonts::Init()) << "fonts-dejavu-core and fonts-wqy-microhei must be installed";
    }
};

TEST_F(TextTest, FindsBothFontsAndFallsBackPerCharacter) {
    EXPECT_NE(Fonts::latinFontPath().find("DejaVuSans"), std::string::npos);
    EXPECT_NE(Fonts::cjkFontPath().find("wqy"), std::string::npos);
    // The Latin font has no 夜; the CJK font draws it, at about a full em wide.
    const Glyph& cjk = Fonts::GetGlyph(U'夜', 24);
    EXPECT_GE(cjk.page, 0);
    EXPECT_GE(cjk.advance, 20);
    const Glyph& a = Fonts::GetGlyph('a', 24);
    EXPECT_GE(a.page, 0);
    EXPECT_LT(a.advance, cjk.advance);
    // Compares addresses: the second lookup must return the stored glyph, not an equal copy.
    EXPECT_EQ(&Fonts::GetGlyph('a', 24), &a) << "cached";
}

TEST_F(TextTest, MeasureWrapAndAlign) {
    const Vector2 one = MeasureText("Night falls", 20);
    EXPECT_GT(one.x, 60);
    EXPECT_NEAR(one.y, Fonts::LineHeight(20), 1);
    const Vector2 two = MeasureText("Night falls\nagain", 20);
    EXPECT_NEAR(two.y, 2 * Fonts::LineHeight(20), 1);

    TextLayout layout;
    TextStyle style;
    style.pixelSize = 20;
    // The box is as wide as the 11 characters of "Night falls", so these 23 characters cannot fit
    // on one line.
    layout.Build("the horde comes at dusk", Color::white(), style, one.x);
    EXPECT_GE(layout.lineCount(), 2);
    for (const auto& g : layout.glyphs()) EXPECT_LE(g.x + g.glyph->width, one.x + 2);
    // CJK text wraps between characters, with no spaces needed.
    layout.Build("夜幕降临怪物来袭夜幕降临怪物来袭", Color::white(), style, 100);
    // At about 20 px a character, 16 characters take some 320 px, or four lines of 100 px; asking
    // for three leaves slack.
    EXPECT_GE(layout.lineCount(), 3);

    style.align = TextAlign::Right;
    style.wrap = false;
    layout.Build("ab", Color::white(), style, 0);
    TextLayout left;
    style.align = TextAlign::Left;
    left.Build("ab", Color::white(), style, 0);
    EXPECT_FLOAT_EQ(layout.glyphs()[0].x, left.glyphs()[0].x) << "no box: right equals left";
}

TEST_F(TextTest, RunsKeepTheirColours) {
    TextLayout layout;
    TextStyle style;
    layout.Build({{"Hit ", Color::white()}, {"99", Color::red()}}, style, 0);
    // Six characters less the space give five glyphs. The assert also guards index 4 below, which
    // is the second 9.
    ASSERT_EQ(layout.glyphs().size(), 5u);  // the space has no picture
    EXPECT_EQ(layout.glyphs()[0].rgba, PackRGBA(255, 255, 255, 255));
    EXPECT_EQ(layout.glyphs()[4].rgba, PackRGBA(255, 0, 0, 255));
}

TEST_F(TextTest, WorldTextDrawsPixelsWhereItStands) {
    ASSERT_TRUE(Graphics::CreateOffscreen(128, 64));
    MakeCamera(2.0f);
    GameObject* go = GameObject::Create("Damage");
    go->transform()->SetPosition({-2, 0, 0});
    auto* text = go->AddComponent<WorldText>();
    text->text = "123";
    text->color = Color::yellow();
    text->characterSize = 1.0f;
    RenderPixels();
    int left = 0, right = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x)
            if (R(At(x, y)) > 200 && G(At(x, y)) > 180) (x < 64 ? left : right)++;
    EXPECT_GT(left, 40) << "text pixels around the text's position";
    EXPECT_EQ(right, 0);
}

}  // namespace rendertest
