// Rectangles, canvas scaling, layout groups, text layout and image geometry.
#include <cmath>

#include "UITestScene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGeometry.h"
#include "engine/ui/UISystem.h"

using namespace engine;
using uitest::UIScene;

namespace {

// Checks each axis with a non-fatal EXPECT, so a wrong x still lets y be reported.
void ExpectNear(Vector2 a, Vector2 b, float eps = 0.01f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

// Shoelace formula: sums the cross products of neighbouring corners and halves the result. The
// modulo joins the last corner to the first, and fabs makes the winding direction irrelevant. The
// corners must be in order around the outline.
float PolygonArea(const Vector2* p, int n) {
    float a = 0;
    for (int i = 0; i < n; ++i) a += p[i].x * p[(i + 1) % n].y - p[(i + 1) % n].x * p[i].y;
    return std::fabs(a) / 2;
}

}  // namespace

TEST_F(UIScene, CanvasScaleFollowsTheScreenAndTheMatchSetting) {
    struct Case {
        int w, h;
        float match, expect;
    };
    // The reference is 800 × 600, so 1600 × 600 has a width ratio of 2 and a height ratio of 1.
    // Match 0 takes the width ratio, match 1 the height ratio, and 0.5 gives their geometric mean,
    // √2, not the arithmetic 1.5.
    const Case cases[] = {
        {800, 600, 0.0f, 1.0f},  {1600, 1200, 0.5f, 2.0f}, {1600, 600, 0.0f, 2.0f},
        {1600, 600, 1.0f, 1.0f}, {1600, 600, 0.5f, std::sqrt(2.0f)}, {400, 600, 0.0f, 0.5f},
    };
    canvas->uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {800, 600};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " match " << c.match);
        Camera::SetScreenSize(c.w, c.h);
        canvas->matchWidthOrHeight = c.match;
        // Read before UpdateRoot, so the scale has to follow the new screen size and match value
        // without a layout pass in between.
        EXPECT_NEAR(canvas->effectiveScale(), c.expect, 1e-4f);
        canvas->UpdateRoot();
        // The root is measured in canvas units, which is the screen divided by the scale: 400 ×
        // 600 at 0.5 gives a canvas of 800 × 1200.
        ExpectNear(canvas->rectTransform()->size(), {c.w / c.expect, c.h / c.expect}, 0.05f);
    }
    // The screen is still 400 × 600 from the last case. In this mode its size must not matter, and
    // the factor comes back exactly as set.
    canvas->uiScaleMode = CanvasScaleMode::ConstantPixelSize;
    canvas->scaleFactor = 1.5f;
    EXPECT_EQ(canvas->effectiveScale(), 1.5f);
}

TEST_F(UIScene, AnExpandingCanvasKeepsItsWholeReferenceOnScreenAndTurnsItInPortrait) {
    struct Case {
        int w, h;
        bool turn;
        Vector2 size;  // the canvas in its own units
    };
    // Expand uses the smaller of the two ratios, so the other axis gains units. 1680 × 720 has
    // ratios 2.625 and 2; at scale 2 the canvas is 840 × 360. In portrait the turned reference is
    // 360 × 640, so 720 × 1280 also gets scale 2. Without turning, the scale drops to 720 / 640 =
    // 1.125 and the height becomes 1280 / 1.125 = 1137.8.
    const Case cases[] = {
        {1280, 720, true, {640, 360}},   {1024, 768, true, {640, 480}},  {1680, 720, true, {840, 360}},
        {720, 1280, true, {360, 640}},   {720, 1680, true, {360, 840}},  {720, 1280, false, {640, 1137.8f}},
    };
    canvas->uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    canvas->screenMatchMode = ScreenMatchMode::Expand;
    canvas->referenceResolution = {640, 360};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << (c.turn ? " turned" : ""));
        Camera::SetScreenSize(c.w, c.h);
        canvas->turnReferenceInPortrait = c.turn;
        canvas->UpdateRoot();
        ExpectNear(canvas->rectTransform()->size(), c.size, 0.1f);
    }
}

TEST_F(UIScene, AnchorsKeepElementsInTheirCornersAcrossResolutions) {
    canvas->uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {800, 600};
    canvas->matchWidthOrHeight = 0.5f;
    Transform* root = canvas->transform();
    // Top-right badge, bottom-left button, and a panel stretched with a 10-unit margin.
    RectTransform* topRight = Element("topRight", root, {-10, -10}, {50, 30});
    // With both anchors and the pivot on the same corner, the anchored position is the offset from
    // the canvas corner to the element's own corner, so (-10, -10) is a 10-unit gap on both sides.
    topRight->anchorMin = topRight->anchorMax = {1, 1};
    topRight->pivot = {1, 1};
    RectTransform* bottomLeft = Element("bottomLeft", root, {10, 10}, {60, 20});
    bottomLeft->anchorMin = bottomLeft->anchorMax = {0, 0};
    bottomLeft->pivot = {0, 0};
    RectTransform* stretch = Element("stretch", root, {0, 0}, {-20, -20});
    // Anchors that are apart make sizeDelta an addition to the span between them. Here -20 on each
    // axis, shared around a centred pivot, leaves 10 units free on every side.
    stretch->anchorMin = {0, 0};
    stretch->anchorMax = {1, 1};

    const Vector2Int screens[] = {{800, 600}, {1920, 1080}, {1280, 720}, {600, 1000}, {2400, 1080}};
    for (Vector2Int s : screens) {
        SCOPED_TRACE(testing::Message() << s.x << "x" << s.y);
        Camera::SetScreenSize(s.x, s.y);
        // The anchors were changed after Element had synced the transform, and the screen has just
        // changed too, so the layout has to run before any corner is read.
        LayoutAllCanvases();
        // World coordinates are screen pixels, so each margin and size in canvas units is
        // multiplied by this. At 1920 × 1080 the ratios are 2.4 and 1.8 and k is about 2.078,
        // which puts the badge's top-right corner near (1899.2, 1059.2).
        const float k = canvas->effectiveScale();
        Vector3 c[4];
        topRight->GetWorldCorners(c);
        // Corner 0 is the bottom left and corner 2 the top right. The badge's far corner lies 10 +
        // 50 units from the right edge and 10 + 30 from the top.
        ExpectNear(c[2], {s.x - 10 * k, s.y - 10 * k});
        ExpectNear(c[0], {s.x - 60 * k, s.y - 40 * k});
        bottomLeft->GetWorldCorners(c);
        ExpectNear(c[0], {10 * k, 10 * k});
        ExpectNear(c[2], {70 * k, 30 * k});
        Rect r = stretch->worldRect();
        EXPECT_NEAR(r.x, 10 * k, 0.01f);
        EXPECT_NEAR(r.y, 10 * k, 0.01f);
        EXPECT_NEAR(r.width, s.x - 20 * k, 0.01f);
        EXPECT_NEAR(r.height, s.y - 20 * k, 0.01f);
    }
}

TEST_F(UIScene, ScreenPointsMapIntoRotatedAndScaledRectangles) {
    RectTransform* panel = Element("panel", canvas->transform(), {100, 50}, {200, 100});
    panel->transform()->SetLocalRotation(90);
    panel->transform()->SetLocalScale({2, 2, 1});
    RectTransform* child = Element("child", panel->transform(), {10, 0}, {20, 20});
    Vector2 local;
    // The child's centre: panel centre (500, 350) + rotated, doubled (10, 0) = (500, 370).
    ASSERT_TRUE(RectTransform::ScreenPointToLocalPointInRectangle(child, {500, 370}, nullptr, local));
    ExpectNear(local, {0, 0});
    // The point is (-20, 10) from the child's centre. Undoing the quarter turn gives (10, 20), and
    // undoing the doubled scale gives (5, 10).
    ASSERT_TRUE(RectTransform::ScreenPointToLocalPointInRectangle(child, {480, 380}, nullptr, local));
    ExpectNear(local, {5, 10});
    // The child's half size of 10 is doubled by its parent's scale, so its upper edge on screen is
    // at 370 + 20 = 390. The two points lie one pixel either side of it.
    EXPECT_TRUE(RectTransform::RectangleContainsScreenPoint(child, {500, 389}));
    EXPECT_FALSE(RectTransform::RectangleContainsScreenPoint(child, {500, 391}));
    // A zero scale flattens the rectangle and has no inverse, so the mapping must report failure
    // instead of returning a point.
    panel->transform()->SetLocalScale({0, 0, 1});
    EXPECT_FALSE(RectTransform::ScreenPointToLocalPointInRectangle(child, {500, 370}, nullptr, local));
}

TEST_F(UIScene, TweensDriveRectanglesAndTransformMovesReachTheAnchoredPosition) {
    RectTransform* panel = Element("panel", canvas->transform(), {0, -300}, {300, 200});
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0;
    Tween::moveAnchored(panel, {0, 0}, 0.3f).setEase(Ease::OutCubic).setIgnoreTimeScale(true);
    Tween::alpha(group, 1.0f, 0.3f).setIgnoreTimeScale(true);
    Tween::size(panel, {300, 50}, 0.3f).setIgnoreTimeScale(true);
    // Scaled time stands still from here. The three tweens can only finish because each one
    // ignores the time scale.
    Time::timeScale = 0;
    Runtime::Get().StepFrames(30);
    // Compared exactly: a finished tween must land on its target itself, not on an eased value
    // close to it.
    EXPECT_EQ(panel->anchoredPosition, (Vector2{0, 0}));
    EXPECT_EQ(group->alpha, 1.0f);
    ExpectNear(panel->size(), {300, 50});
    // Moving the Transform (as game code and move tweens do) moves the rectangle with it.
    panel->transform()->SetLocalPosition({25, 40, 0});
    // The layout pass must take the moved Transform over into anchoredPosition and not put the
    // panel back at its old anchor offset. (25, 40) from the canvas centre (400, 300) is (425,
    // 340).
    LayoutAllCanvases();
    ExpectNear(panel->anchoredPosition, {25, 40});
    ExpectNear(panel->worldRect().center(), {425, 340});
}

TEST_F(UIScene, RowsColumnsAndGridsPlaceChildrenWithPaddingSpacingAndAlignment) {
    RectTransform* column = Element("column", canvas->transform(), {0, 0}, {200, 300});
    auto* v = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    // The expectations below show the order: left, right, top, bottom. The column spans 300 to 500
    // across, so 10 on each side leaves children 180 wide starting at 310.
    v->padding = {10, 10, 20, 0};
    v->spacing = 5;
    v->childControlWidth = true;
    // Without forced expansion the items keep their 40 units and pack at the top. Otherwise the
    // spare height would be shared out and the fixed 45-unit step would not hold.
    v->childForceExpandHeight = false;
    for (int i = 0; i < 3; ++i) Element("item" + std::to_string(i), column->transform(), {0, 0}, {50, 40});
    RectTransform* row = Element("hearts", canvas->transform(), {0, 200}, {300, 40});
    auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    h->spacing = 4;
    h->childForceExpandWidth = false;
    // The row spans 250 to 550 and its four hearts need 4 × 20 + 3 × 4 = 92 units, so right
    // alignment starts the first one at 458.
    h->childAlignment = TextAnchor::MiddleRight;
    for (int i = 0; i < 4; ++i) Element("heart" + std::to_string(i), row->transform(), {0, 0}, {20, 20});
    RectTransform* grid = Element("grid", canvas->transform(), {0, 0}, {220, 400});
    auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
    g->cellSize = {50, 50};
    g->spacing = {10, 10};
    // The children start at 1 × 1, far from the cell size, and their positions are left to the
    // group.
    for (int i = 0; i < 5; ++i) Element("cell" + std::to_string(i), grid->transform(), {0, 0}, {1, 1});
    LayoutAllCanvases();

    // Column: top at 300 + 150 - 20, each 40 high and 5 apart, stretched to 180 wide.
    for (int i = 0; i < 3; ++i) {
        Rect r = column->transform()->GetChild(i)->gameObject()->GetComponent<RectTransform>()->worldRect();
        EXPECT_NEAR(r.yMax(), 430 - i * 45.0f, 0.01f) << i;
        EXPECT_NEAR(r.height, 40, 0.01f);
        EXPECT_NEAR(r.x, 310, 0.01f);
        EXPECT_NEAR(r.width, 180, 0.01f);
    }
    // Hearts: right-aligned, vertically centred in the 40-high row.
    Rect last = row->transform()->GetChild(3)->gameObject()->GetComponent<RectTransform>()->worldRect();
    Rect first = row->transform()->GetChild(0)->gameObject()->GetComponent<RectTransform>()->worldRect();
    EXPECT_NEAR(last.xMax(), 550, 0.01f);
    EXPECT_NEAR(first.x, 550 - 4 * 20 - 3 * 4, 0.01f);
    EXPECT_NEAR(first.center().y, 500, 0.01f);
    // Grid: three columns fit in 220 (four would need 230); the fifth cell starts the second row.
    int cols = 0, rows = 0;
    g->GridShape(5, cols, rows);
    EXPECT_EQ(cols, 3);
    EXPECT_EQ(rows, 2);
    // Child 4 is in the second row and second column, as three children fill the first row. One
    // step is a 50-unit cell plus a 10-unit gap, so it lies 60 right of and 60 below the grid's
    // top-left corner at (290, 500).
    Rect c4 = grid->transform()->GetChild(4)->gameObject()->GetComponent<RectTransform>()->worldRect();
    EXPECT_NEAR(c4.x, 290 + 60, 0.01f);
    EXPECT_NEAR(c4.yMax(), 500 - 60, 0.01f);
    // Gaps count only between cells: 3 × 50 + 2 × 10 = 170 across and 2 × 50 + 10 = 110 down, not
    // the grid's own 220 × 400.
    ExpectNear(g->PreferredSize(), {170, 110});
}

TEST_F(UIScene, ContentSizeFitterGrowsAColumnToItsChildren) {
    RectTransform* content = Element("content", canvas->transform(), {0, 0}, {200, 10});
    // The pivot stays put when the size changes. On the top edge, at world y 300, it makes the
    // growth from 10 to 198 units go entirely downwards, to 102.
    content->pivot = {0.5f, 1};
    auto* v = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    v->spacing = 2;
    v->padding = {0, 0, 4, 4};
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    for (int i = 0; i < 6; ++i) Element("row", content->transform(), {0, 0}, {200, 30});
    LayoutAllCanvases();
    EXPECT_NEAR(content->size().y, 6 * 30 + 5 * 2 + 8, 0.01f);
    EXPECT_NEAR(content->worldRect().yMax(), 300, 0.01f);  // grew downwards from its top pivot
}

TEST(RichTextTest, ColourTagsNestAndMalformedTagsStayLiteral) {
    // The tags yield no characters, so indices count the visible text only: 5 is the opening
    // bracket, 8 the zero in the inner colour, 10 the closing bracket and 11 the exclamation mark.
    auto chars = ParseRichText("Time <color=#F5D6C1>(3:<color=#FF000080>05</color>)</color>!");
    std::string plain;
    for (auto& c : chars) plain += static_cast<char>(c.c);
    EXPECT_EQ(plain, "Time (3:05)!");
    EXPECT_FALSE(chars[0].tinted);
    EXPECT_TRUE(chars[5].tinted);
    EXPECT_EQ(chars[5].color, Color::FromBytes(0xF5, 0xD6, 0xC1));
    // Eight hex digits carry alpha in the last pair, here 0x80.
    EXPECT_EQ(chars[8].color, Color::FromBytes(0xFF, 0, 0, 0x80));
    EXPECT_EQ(chars[10].color, Color::FromBytes(0xF5, 0xD6, 0xC1));  // back to the outer colour
    EXPECT_FALSE(chars[11].tinted);

    struct Case {
        const char* in;
        const char* shown;
    };
    // In order: too few digits, a misspelt tag name, a closing tag with nothing open, and digits
    // that are not hex. A rejected opening tag opens nothing, so the closing tag after it in the
    // first case is shown as well.
    const Case literal[] = {
        {"<color=#12345>x</color>", "<color=#12345>x</color>"},
        {"<colour=#123456>x", "<colour=#123456>x"},
        {"a</color>b", "a</color>b"},
        {"<color=#GG0000>x", "<color=#GG0000>x"},
    };
    for (const Case& c : literal) {
        std::string shown;
        for (auto& rc : ParseRichText(c.in)) shown += static_cast<char>(rc.c);
        EXPECT_EQ(shown, c.shown) << c.in;
    }
    // With parsing off every character counts: 15 for the opening tag, 1 for the x and 8 for the
    // closing tag.
    auto off = ParseRichText("<color=#FFFFFF>x</color>", false);
    EXPECT_EQ(off.size(), 24u);
}

TEST_F(UIScene, TextWrapsTruncatesAndBestFitPicksTheLargestSizeThatFits) {
    // The fallback font advances 0.55 × size per character and spaces lines 1.2 × size.
    RectTransform* rt = Element("label", canvas->transform(), {0, 0}, {110, 50});
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->fontSize = 20;  // 11 px a character: 10 characters a line
    t->SetText("alpha beta gamma delta");
    Text::LayoutResult lay = t->Layout();
    ASSERT_EQ(lay.lines.size(), 2u);  // a third line would need 72 > 50
    EXPECT_TRUE(lay.truncated);
    // The line range ends before the space at which the text wrapped.
    EXPECT_EQ(lay.lines[0].end - lay.lines[0].begin, 10);  // "alpha beta"

    // Vertical overflow lifts the height limit, so "delta" gets its third line. "gamma delta" is
    // 11 characters and cannot share a line of 10.
    t->verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(t->Layout().lines.size(), 3u);
    EXPECT_EQ(t->GetParsedText(), "alpha beta gamma delta");

    t->SetText("<color=#FF0000>ok</color> go");
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 8;
    t->resizeTextMaxSize = 60;
    // Without this, wrapping could make a larger size fit on the width. Now the one unbroken line
    // has to fit, which makes width the tighter bound.
    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    // "ok go" is 5 characters: 5 × 0.55 × s ≤ 110 and 1.2 × s ≤ 50 → s = 40 (height bound 41.6).
    EXPECT_EQ(t->Layout().fontSize, 40);
    t->resizeTextMaxSize = 30;
    EXPECT_EQ(t->Layout().fontSize, 30);
    // The preferred width uses fontSize, 20, rather than the best-fit result of 30, and leaves the
    // tags out: 55 units.
    EXPECT_NEAR(t->preferredWidth(), 5 * 0.55f * 20, 0.01f);
}

TEST_F(UIScene, ImagesSliceAndFillTheirRectangles) {
    RectTransform* rt = Element("frame", canvas->transform(), {0, 0}, {200, 100});
    auto* img = rt->gameObject()->AddComponent<Image>();
    img->type = ImageType::Sliced;
    img->border = {8, 8, 6, 6};
    UIGeometry geo;
    img->Populate(geo, Color::white());
    // A 3 × 3 grid counted from the bottom left, so quad 0 is that corner and quad 4 the centre.
    // The centre takes the width the borders leave: 200 - 8 - 8 = 184.
    ASSERT_EQ(geo.quads.size(), 9u);
    // Corners keep the border size however large the frame is.
    const UIQuad& bl = geo.quads[0];
    EXPECT_NEAR(bl.corners[1].x - bl.corners[0].x, 8, 1e-3f);
    EXPECT_NEAR(bl.corners[3].y - bl.corners[0].y, 6, 1e-3f);
    const UIQuad& centre = geo.quads[4];
    EXPECT_NEAR(centre.corners[1].x - centre.corners[0].x, 184, 1e-3f);

    struct Case {
        FillMethod method;
        int origin;
        float amount, area;
    };
    // The full frame is 20000 square units, and the expected areas for straight fills are that
    // times the amount. A radial fill is measured by angle, so an eighth of a turn covers only
    // 1250, not 2500.
    const Case fills[] = {
        {FillMethod::Horizontal, 0, 0.25f, 5000},
        {FillMethod::Horizontal, 1, 0.5f, 10000},
        {FillMethod::Vertical, 0, 0.3f, 6000},
        {FillMethod::Radial360, 0, 0.5f, 10000},
        {FillMethod::Radial360, 2, 0.125f, 1250},  // from the top, 45° clockwise: a 50 × 50 triangle
        {FillMethod::Radial360, 3, 1.0f, 20000},
    };
    img->type = ImageType::Filled;
    for (const Case& c : fills) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.method) << " origin " << c.origin << " amount " << c.amount);
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillAmount = c.amount;
        geo.Clear();
        img->Populate(geo, Color::white());
        float area = 0;
        for (const UIQuad& q : geo.quads) {
            // A triangle is stored as a quad whose last corner repeats the third. Adding up the
            // pieces also exposes overlaps, which would count twice.
            bool tri = q.corners[2] == q.corners[3];
            area += PolygonArea(q.corners, tri ? 3 : 4);
        }
        EXPECT_NEAR(area, c.area, 1.0f);
    }
    // Horizontal fill from the right keeps the right edge.
    img->fillMethod = FillMethod::Horizontal;
    img->fillOrigin = 1;
    img->fillAmount = 0.5f;
    geo.Clear();
    img->Populate(geo, Color::white());
    // Area alone cannot tell which side was filled. The frame spans 300 to 500, so the
    // bottom-right corner must stay at 500.
    EXPECT_NEAR(geo.quads[0].corners[1].x, 500, 1e-3f);
}

TEST_F(UIScene, GroupsFadeAndMasksClipWhatTheCanvasDraws) {
    RectTransform* panel = Element("panel", canvas->transform(), {0, 0}, {200, 200});
    // Nested group alphas multiply, also with the image's own: 0.5 × 0.5 × 0.8 = 0.2.
    panel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    RectTransform* inner = Element("inner", panel->transform(), {0, 0}, {100, 100});
    inner->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* img = inner->gameObject()->AddComponent<Image>();
    img->color = {1, 0, 0, 0.8f};
    RectTransform* view = Element("view", canvas->transform(), {0, -250}, {100, 40});
    view->gameObject()->AddComponent<RectMask2D>();
    RectTransform* wide = Element("wide", view->transform(), {30, 0}, {100, 100});
    wide->gameObject()->AddComponent<Image>();
    RectTransform* gone = Element("gone", view->transform(), {0, 200}, {10, 10});
    gone->gameObject()->AddComponent<Image>();
    LayoutAllCanvases();
    UIGeometry geo;
    UISystem::Get().BuildAll(geo);
    // Groups and the mask add no quads of their own. The two left are "inner" and then "wide", in
    // hierarchy order, and the indices below rely on that.
    ASSERT_EQ(geo.quads.size(), 2u);  // the image far outside the mask is dropped
    EXPECT_NEAR(geo.quads[0].color.a, 0.8f * 0.25f, 1e-5f);
    const UIQuad& clipped = geo.quads[1];
    EXPECT_NEAR(clipped.corners[0].x, 380, 1e-3f);  // wide spans 380..480, the view 350..450
    EXPECT_NEAR(clipped.corners[1].x, 450, 1e-3f);
    EXPECT_NEAR(clipped.corners[0].y, 30, 1e-3f);
    EXPECT_NEAR(clipped.corners[2].y, 70, 1e-3f);
    EXPECT_NEAR(clipped.u1, 0.7f, 1e-4f);  // 70 of its 100 units are left
    // Now only the group's own 0.5 applies, giving 0.4. The geometry is rebuilt without another
    // layout pass, so the alpha must be worked out during the build.
    inner->gameObject()->GetComponent<CanvasGroup>()->ignoreParentGroups = true;
    UISystem::Get().BuildAll(geo);
    EXPECT_NEAR(geo.quads[0].color.a, 0.8f * 0.5f, 1e-5f);
}

TEST_F(UIScene, AlphaTweensFadeSpriteRenderersAndTextsToo) {
    GameObject* ghost = GameObject::Create("ghost");
    auto* sprite = ghost->AddComponent<SpriteRenderer>();
    sprite->color = {0.2f, 0.4f, 0.6f, 1.0f};
    RectTransform* label = Element("label", canvas->transform(), {0, 0}, {100, 20});
    auto* text = label->gameObject()->AddComponent<Text>();
    int done = 0;
    // The tween is given the GameObject, not a component, and must reach its sprite's colour. Only
    // alpha may change; red, green and blue are compared exactly below.
    Tween::alpha(ghost, 0.0f, 0.25f).setOnComplete([&] { ++done; });
    Tween::color(text, Color{1, 0, 0, 0.5f}, 0.25f).setOnComplete([&] { ++done; });
    Runtime::Get().StepFrames(20);
    EXPECT_EQ(sprite->color, (Color{0.2f, 0.4f, 0.6f, 0.0f}));
    EXPECT_EQ(text->color, (Color{1, 0, 0, 0.5f}));
    // A callback that repeated in the frames after its tween ended would push the count above 2.
    EXPECT_EQ(done, 2);
}
