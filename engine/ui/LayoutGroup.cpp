/*
 * Sizes and places UI rectangles in two flows: preferred sizes are gathered upwards by recursion
 * through nested groups, and rectangles are written downwards from the canvas. LayoutAllCanvases
 * starts a parents-first walk at each outermost canvas; at each object a fitter may resize the
 * rectangle, then the group places its children inside it. The walk enters those children next, so
 * their own groups work in the rectangle they were just given. Reversing that order would arrange
 * children in last frame's sizes.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

ENGINE_TYPE(LayoutElement, Behaviour) {
    t.Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidth)
        .Field("minHeight", &LayoutElement::minHeight)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight);
}
ENGINE_TYPE(LayoutGroup, Behaviour) {
    t.Field("padding", &LayoutGroup::padding).Field("childAlignment", &LayoutGroup::childAlignment);
}
ENGINE_TYPE(HorizontalOrVerticalLayoutGroup, LayoutGroup) {
    t.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
        .Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
}
ENGINE_TYPE(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup) {}
ENGINE_TYPE(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup) {}
ENGINE_ENUM(GridConstraint, {{"Flexible", GridConstraint::Flexible},
                             {"FixedColumnCount", GridConstraint::FixedColumnCount},
                             {"FixedRowCount", GridConstraint::FixedRowCount}});
// A constraintCount of 0 is accepted here; GridShape treats it as 1, so it never divides by zero.
ENGINE_TYPE(GridLayoutGroup, LayoutGroup) {
    t.Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount, FieldRange::AtLeast(0));
}
ENGINE_ENUM(FitMode, {{"Unconstrained", FitMode::Unconstrained}, {"PreferredSize", FitMode::PreferredSize}});
ENGINE_TYPE(ContentSizeFitter, Behaviour) {
    t.Field("horizontalFit", &ContentSizeFitter::horizontalFit).Field("verticalFit", &ContentSizeFitter::verticalFit);
}

void LayoutGroup::Awake() { EnsureRectTransform(gameObject()); }

RectTransform* LayoutGroup::rectTransform() const { return GetComponent<RectTransform>(); }

// Looks at activeSelf, not the whole hierarchy, so a group can be measured whatever the state of
// its parents. Skipped children keep the rectangle they have, and ignoreLayout counts only while
// its layout element is enabled.
std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* c : transform()->children()) {
        GameObject* go = c->gameObject();
        if (!go->activeSelf()) continue;
        auto* rt = go->GetComponent<RectTransform>();
        if (!rt) continue;
        if (auto* le = rt->parts().layoutElement; le && le->enabled() && le->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

// An enabled layout group wins over text, and the current size is the fallback. A nested group
// measures its own children through this same method, so the recursion reaches down until it meets
// text, plain rectangles or an empty group.
Vector2 LayoutGroup::PreferredSizeOf(RectTransform* rt) {
    Vector2 s = rt->size();
    const UIParts& parts = rt->parts();
    auto* text = dynamic_cast<Text*>(parts.graphic);
    if (auto* g = parts.layoutGroup; g && g->enabled()) s = g->PreferredSize();
    else if (text && text->enabled()) s = {text->preferredWidth(), text->preferredHeight()};
    // The layout element overrides each axis on its own. Negative means not set, so 0 is a real
    // size. The minimum comes last and wins: preferredWidth 50 with minWidth 80 gives 80.
    if (auto* le = parts.layoutElement; le && le->enabled()) {
        if (le->preferredWidth >= 0) s.x = le->preferredWidth;
        if (le->preferredHeight >= 0) s.y = le->preferredHeight;
        if (le->minWidth >= 0) s.x = std::max(s.x, le->minWidth);
        if (le->minHeight >= 0) s.y = std::max(s.y, le->minHeight);
    }
    return s;
}

// Looks only at the layout element, not at text or nested groups; an axis without a minimum gives
// 0.
Vector2 LayoutGroup::MinSizeOf(RectTransform* rt) {
    Vector2 s{0, 0};
    if (auto* le = rt->parts().layoutElement; le && le->enabled()) {
        if (le->minWidth >= 0) s.x = le->minWidth;
        if (le->minHeight >= 0) s.y = le->minHeight;
    }
    return s;
}

// Here y grows downwards, while anchoredPosition grows upwards and refers to the pivot, hence the
// sign change and the pivot terms. A 100 by 40 child at (10, 20) with its pivot in the centre gets
// (10 + 50, -20 - 20) = (60, -40). The child's previous anchors are overwritten.
void LayoutGroup::Place(RectTransform* child, float x, float y, float w, float h) {
    // Anchored to the parent's top-left, so the numbers read like a page layout.
    child->anchorMin = child->anchorMax = {0, 1};
    child->sizeDelta = {w, h};
    child->anchoredPosition = {x + w * child->pivot.x, -y - h * (1 - child->pivot.y)};
    child->SyncTransform();
}

// --- rows and columns ---

Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
    auto kids = LayoutChildren();
    const bool v = isVertical();
    float main = 0, cross = 0;
    for (RectTransform* k : kids) {
        Vector2 p = PreferredSizeOf(k);
        main += v ? p.y : p.x;
        cross = std::max(cross, v ? p.x : p.y);
    }
    // The count is unsigned, so without this check an empty group would wrap round to a huge
    // number of gaps.
    if (!kids.empty()) main += spacing * static_cast<float>(kids.size() - 1);
    return v ? Vector2{cross + padding.horizontal(), main + padding.vertical()}
             : Vector2{main + padding.horizontal(), cross + padding.vertical()};
}

// Measures all children first, then places them one after another along the main axis (y for
// columns, x for rows). Each child gets a slot: its size plus an equal share of the free space.
void HorizontalOrVerticalLayoutGroup::Arrange() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    auto kids = LayoutChildren();
    if (kids.empty()) return;
    if (reverseArrangement) std::reverse(kids.begin(), kids.end());
    const bool v = isVertical();
    const Rect r = rt->rect();
    const float innerMain = (v ? r.height - padding.vertical() : r.width - padding.horizontal());
    const float innerCross = (v ? r.width - padding.horizontal() : r.height - padding.vertical());
    const bool controlMain = v ? childControlHeight : childControlWidth;
    const bool controlCross = v ? childControlWidth : childControlHeight;
    const bool expandMain = v ? childForceExpandHeight : childForceExpandWidth;
    const bool expandCross = v ? childForceExpandWidth : childForceExpandHeight;

    std::vector<float> sizes, crosses;
    float total = spacing * static_cast<float>(kids.size() - 1);
    for (RectTransform* k : kids) {
        Vector2 cur = k->size(), pref = PreferredSizeOf(k);
        float m = controlMain ? (v ? pref.y : pref.x) : (v ? cur.y : cur.x);
        // Force-expand on the cross axis matters only when the group controls that size; otherwise
        // the child keeps its own.
        float c = controlCross ? (expandCross ? innerCross : (v ? pref.x : pref.y)) : (v ? cur.x : cur.y);
        sizes.push_back(m);
        crosses.push_back(c);
        total += m;
    }
    float extra = innerMain - total;
    float slotExtra = 0;
    // With 300 inside, children of 50 and 100 and spacing 10, total is 160 and each slot grows by
    // 70, to 120 and 170. Controlled children fill their slots; others keep their size and are
    // aligned within them. The extra is then zeroed because the slots have used it up, and the
    // start must not shift as well.
    if (expandMain && extra > 0) {
        // Shared equally: children the group sizes grow, others are spaced out.
        slotExtra = extra / static_cast<float>(kids.size());
        extra = 0;
    }
    // Positions count down from the top, so the vertical anchor is flipped.
    const float alignMain = v ? 1.0f - AnchorY(childAlignment) : AnchorX(childAlignment);
    const float alignCross = v ? AnchorX(childAlignment) : 1.0f - AnchorY(childAlignment);
    // When the children don't fit, extra is negative and is held at 0: the line starts at the
    // padding and runs over the far edge, without shrinking anyone.
    float pos = (v ? padding.top : padding.left) + std::max(0.0f, extra) * alignMain;
    for (size_t i = 0; i < kids.size(); ++i) {
        float slot = sizes[i] + slotExtra;
        float m = controlMain ? slot : sizes[i];
        float offsetInSlot = (slot - m) * alignMain;
        float c = crosses[i];
        // Not clamped, unlike the main axis: a centred child larger than the inner space sticks
        // out on both sides.
        float crossPos = (v ? padding.left : padding.top) + (innerCross - c) * alignCross;
        if (v) Place(kids[i], crossPos, pos + offsetInSlot, c, m);
        else Place(kids[i], pos + offsetInSlot, crossPos, m, c);
        pos += slot + spacing;
    }
}

// --- grid ---

void GridLayoutGroup::GridShape(int n, int& columns, int& rows) const {
    RectTransform* rt = rectTransform();
    float innerW = rt ? rt->rect().width - padding.horizontal() : 0;
    if (constraint == GridConstraint::FixedColumnCount) {
        columns = std::max(1, constraintCount);
        rows = (n + columns - 1) / columns;
    } else if (constraint == GridConstraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
        columns = (n + rows - 1) / rows;
    } else {
        // The last column needs no gap after it, so one spacing is added to the width before
        // dividing: 320 inside, cells of 100 and spacing 10 give 330 / 110 = 3 columns. The small
        // term keeps rounding from losing a column that just fits, and at least one column remains
        // however narrow the rectangle.
        columns = std::max(1, static_cast<int>(std::floor((innerW + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        rows = (n + columns - 1) / columns;
    }
    // FixedRowCount sets rows without looking at n, so an empty grid has to be cut to none here.
    if (n == 0) rows = 0;
}

// In Flexible mode the columns come from the current width, so the height returned is that of the
// wrapping at this width.
Vector2 GridLayoutGroup::PreferredSize() const {
    int n = static_cast<int>(LayoutChildren().size()), cols = 0, rows = 0;
    GridShape(n, cols, rows);
    // Columns that no child reaches add no width: 2 children in 5 columns ask for 2 cells.
    cols = std::min(cols, std::max(n, 1));
    float w = cols * cellSize.x + std::max(0, cols - 1) * spacing.x + padding.horizontal();
    float h = rows * cellSize.y + std::max(0, rows - 1) * spacing.y + padding.vertical();
    return {w, h};
}

// Fills row by row under every constraint, FixedRowCount included. The block of used cells is
// aligned as a whole, then a short last row is aligned within it.
void GridLayoutGroup::Arrange() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    auto kids = LayoutChildren();
    int n = static_cast<int>(kids.size()), cols = 0, rows = 0;
    GridShape(n, cols, rows);
    if (n == 0) return;
    int usedCols = std::min(cols, n);
    const Rect r = rt->rect();
    float blockW = usedCols * cellSize.x + (usedCols - 1) * spacing.x;
    float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
    float x0 = padding.left + (r.width - padding.horizontal() - blockW) * AnchorX(childAlignment);
    float y0 = padding.top + (r.height - padding.vertical() - blockH) * (1.0f - AnchorY(childAlignment));
    for (int i = 0; i < n; ++i) {
        int cx = i % cols, cy = i / cols;
        // A short last row sits where the alignment puts the block: centred under a
        // centred grid, not hanging on the left.
        const int inRow = std::min(cols, n - cy * cols);
        // Five cells of 100 with spacing 10 in 3 columns leave 2 in the last row; with AnchorX at
        // 0.5 it moves by 1 * 110 * 0.5 = 55. Full rows get 0.
        const float shift = (usedCols - inRow) * (cellSize.x + spacing.x) * AnchorX(childAlignment);
        Place(kids[static_cast<size_t>(i)], x0 + shift + cx * (cellSize.x + spacing.x), y0 + cy * (cellSize.y + spacing.y),
              cellSize.x, cellSize.y);
    }
}

// --- fitter and the layout pass ---

void ContentSizeFitter::Fit() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    Vector2 pref;
    const UIParts& parts = rt->parts();
    auto* text = dynamic_cast<Text*>(parts.graphic);
    if (auto* g = parts.layoutGroup; g && g->enabled()) pref = g->PreferredSize();
    else if (text && text->enabled()) pref = {text->preferredWidth(), text->preferredHeight()};
    else return;
    if (horizontalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(0, pref.x);
    if (verticalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(1, pref.y);
}

namespace {
// An inactive object ends the walk for its whole subtree, while one without a RectTransform is
// merely passed through.
void LayoutTree(GameObject* go) {
    if (!go->activeInHierarchy()) return;
    auto* rt = go->GetComponent<RectTransform>();
    if (rt) {
        rt->SyncSelf();  // parents were synced on the way down
        const UIParts& parts = rt->parts();
        ContentSizeFitter* fitter = parts.fitter;
        LayoutGroup* group = parts.layoutGroup;
        // The fitter must run before the group, since Arrange reads the rectangle the fitter may
        // change.
        if (fitter && fitter->isActiveAndEnabled()) fitter->Fit();
        if (group && group->isActiveAndEnabled()) group->Arrange();
    }
    for (Transform* c : go->transform()->children()) LayoutTree(c->gameObject());
}

}  // namespace

void LayoutAllCanvases() {
    for (Canvas* c : Canvas::all()) {
        if (!c->isActiveAndEnabled()) continue;
        // A canvas nested under another is reached by the walk from the outer one; starting here
        // too would lay it out twice.
        if (Transform* p = c->transform()->parent(); p && p->gameObject()->GetComponentInParent<Canvas>()) continue;
        c->UpdateRoot();
        LayoutTree(c->gameObject());
    }
}

}  // namespace engine
