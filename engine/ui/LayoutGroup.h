#pragma once
// Automatic layout of a rectangle's children: in a row, in a column or in a grid, with
// padding, spacing and alignment; a content size fitter grows a rectangle to fit.
// The UI system lays out every frame, parents before children.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UITypes.h"

namespace engine {

class RectTransform;

/// Overrides the size a layout group gives a child (-1: not set).
class LayoutElement : public Behaviour {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

class LayoutGroup : public Behaviour {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void Awake() override;
    /// Size the group wants for its children (padding included).
    virtual Vector2 PreferredSize() const = 0;
    /// Places the children in the group's rectangle.
    virtual void Arrange() = 0;

    /// Active children that take part in layout, in sibling order.
    std::vector<RectTransform*> LayoutChildren() const;
    /// What a child would like to be: its layout element, its own layout group or text,
    /// or its current size.
    static Vector2 PreferredSizeOf(RectTransform* rt);
    static Vector2 MinSizeOf(RectTransform* rt);

protected:
    RectTransform* rectTransform() const;
    /// Puts a child's top-left corner at (x, y) below the parent's top-left, with a size.
    static void Place(RectTransform* child, float x, float y, float w, float h);
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    /// Whether the group sets the children's sizes (else it only places them).
    bool childControlWidth = false;
    bool childControlHeight = false;
    /// Whether extra space is shared out among the children.
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool reverseArrangement = false;

    Vector2 PreferredSize() const override;
    void Arrange() override;

protected:
    virtual bool isVertical() const = 0;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
protected:
    bool isVertical() const override { return false; }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
protected:
    bool isVertical() const override { return true; }
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    Vector2 PreferredSize() const override;
    void Arrange() override;
    /// Columns and rows for n children in the current width.
    void GridShape(int n, int& columns, int& rows) const;
};

enum class FitMode { Unconstrained, PreferredSize };

/// Sizes its own rectangle to the preferred size of its layout group or text.
class ContentSizeFitter : public Behaviour {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void Fit();
};

/// Lays out every canvas now: canvas roots, fitters and groups, parents first.
void LayoutAllCanvases();

}  // namespace engine
