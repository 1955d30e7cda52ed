/*
 * Keeps the list of enabled canvases and fits each root canvas to the screen. UpdateRoot takes its
 * scale from effectiveScale, which reads the reference through activeReferenceResolution, then
 * writes a rectangle and a transform scale whose product is the screen size in pixels. OnEnable
 * and OnDisable maintain the shared list that SortedForDraw filters and orders. Awake comes first,
 * since it provides the RectTransform and the creation serial the others rely on.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

ENGINE_ENUM(RenderMode, {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                         {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera}});
ENGINE_ENUM(CanvasScaleMode, {{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
                              {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}});

ENGINE_ENUM(ScreenMatchMode, {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight}, {"Expand", ScreenMatchMode::Expand}});

ENGINE_TYPE(Canvas, Behaviour) {
    t.Field("renderMode", &Canvas::renderMode)
        .Field("worldCamera", &Canvas::worldCamera)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("uiScaleMode", &Canvas::uiScaleMode)
        .Field("scaleFactor", &Canvas::scaleFactor)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("screenMatchMode", &Canvas::screenMatchMode)
        .Field("turnReferenceInPortrait", &Canvas::turnReferenceInPortrait);
}

namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> list;
    return list;
}
uint64_t g_serial = 0;
}  // namespace

const std::vector<Canvas*>& Canvas::all() { return Registry(); }

Vector2 Canvas::screenSize() {
    Vector2Int s = Camera::screenSize();
    return {static_cast<float>(s.x), static_cast<float>(s.y)};
}

void Canvas::Awake() {
    UISystem::Get().Install();
    EnsureRectTransform(gameObject());
    _serial = ++g_serial;
    UpdateRoot();
}

void Canvas::OnEnable() {
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
    UpdateRoot();
}

// Erasing an absent entry changes nothing, so OnDestroy and the destructor can both repeat this to
// keep a dead canvas out of the list.
void Canvas::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void Canvas::OnDestroy() { OnDisable(); }

Canvas::~Canvas() { OnDisable(); }

RectTransform* Canvas::rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }

float Canvas::effectiveScale() const {
    if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    Vector2 s = screenSize();
    const Vector2 ref = activeReferenceResolution();
    if (ref.x <= 0 || ref.y <= 0 || s.x <= 0 || s.y <= 0) return 1.0f;
    // On a 1600 × 600 screen with an 800 × 600 reference the fits are 2 and 1; taking the smaller
    // leaves a canvas of 1600 × 600 units.
    if (screenMatchMode == ScreenMatchMode::Expand) return std::min(s.x / ref.x, s.y / ref.y);
    // Blending the logs keeps the result fair to both axes: halfway between a 2x and
    // a 0.5x fit is 1x, not 1.25x.
    float lw = std::log2(s.x / ref.x);
    float lh = std::log2(s.y / ref.y);
    float m = Mathf::Clamp01(matchWidthOrHeight);
    // For that same screen lw is 1 and lh is 0, so m = 0.5 gives 2^0.5, about 1.41.
    return std::pow(2.0f, lw + (lh - lw) * m);
}

Vector2 Canvas::activeReferenceResolution() const {
    const Vector2 s = screenSize();
    // Only a landscape reference on a portrait screen is turned; a square screen or reference
    // stays as it is.
    const bool turn = turnReferenceInPortrait && s.y > s.x && referenceResolution.x > referenceResolution.y;
    return turn ? Vector2{referenceResolution.y, referenceResolution.x} : referenceResolution;
}

// Overwrites the root's anchors, pivot, size, position, scale and rotation on each call, so values
// set elsewhere do not last.
void Canvas::UpdateRoot() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    // Nested canvases lay out inside their parent like any element.
    if (transform()->parent() && rt->parentRect_()) return;
    Vector2 s = screenSize();
    float k = effectiveScale();
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->pivot = {0.5f, 0.5f};
    // At 1600 × 1200 pixels and k = 2 the rectangle is 800 × 600 units centred on pixel (800,
    // 600). The division holds because effectiveScale is above zero on every path.
    rt->sizeDelta = {s.x / k, s.y / k};
    rt->anchoredPosition = {s.x / 2, s.y / 2};
    transform()->SetLocalScale({k, k, 1});
    transform()->SetLocalRotation(0);
    rt->SyncTransform();
}

std::vector<Canvas*> Canvas::SortedForDraw() {
    std::vector<Canvas*> out;
    for (Canvas* c : Registry())
        if (c->isActiveAndEnabled()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        int ma = a->renderMode == RenderMode::ScreenSpaceOverlay ? 1 : 0;
        int mb = b->renderMode == RenderMode::ScreenSpaceOverlay ? 1 : 0;
        if (ma != mb) return ma < mb;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        // The serial makes ties follow creation order, whereas the list itself is in order of
        // enabling.
        return a->_serial < b->_serial;
    });
    return out;
}

}  // namespace engine
