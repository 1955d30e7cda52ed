/*
 * Lays out the canvases after late update and turns their object trees into quads for the
 * renderer's overlay pass. Each outermost canvas is walked depth first, a parent's graphic before
 * its children, so list order is back to front. Alpha and clip travel down the walk by value,
 * which keeps one branch from affecting its siblings. Draw then gives each quad a sort key that
 * preserves this order.
 */
#include "engine/ui/UISystem.h"

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

UISystem& UISystem::Get() {
    static UISystem system;
    return system;
}

// The flag keeps repeated calls from registering the system twice, which would run layout and
// drawing twice a frame.
void UISystem::Install() {
    if (_installed) return;
    Runtime::Get().AddSubsystem(this);
    RenderSystem::Get().AddOverlay(this);
    _installed = true;
}

void UISystem::OnPhase(Phase phase) {
    if (phase == Phase::PostLateUpdate) LayoutAllCanvases();
}

namespace {
// Walks down once, carrying the group alpha and the mask rectangle, instead of
// looking both up from every graphic.
void BuildTree(GameObject* go, UIGeometry& out, float alpha, const UIClip& parentClip) {
    if (!go->activeInHierarchy()) return;
    UIClip clip = parentClip;
    auto* rt = go->GetComponent<RectTransform>();
    Graphic* g = nullptr;
    if (rt) {
        const UIParts& parts = rt->parts();
        // Nested groups multiply, so 0.5 inside 0.5 gives 0.25; a group that ignores its parents
        // starts again from its own alpha.
        if (CanvasGroup* cg = parts.canvasGroup; cg && cg->enabled())
            alpha = cg->ignoreParentGroups ? cg->alpha : alpha * cg->alpha;
        if (RectMask2D* m = parts.mask; m && m->enabled()) {
            Rect r = rt->worldRect();
            if (!clip.enabled) {
                clip.enabled = true;
                clip.rect = r;
            } else {
                // Nested masks intersect. Spans 0..50 and 80..120 do not meet, so the width would
                // be -30 and is held at zero.
                float x0 = std::max(clip.rect.xMin(), r.xMin()), x1 = std::min(clip.rect.xMax(), r.xMax());
                float y0 = std::max(clip.rect.yMin(), r.yMin()), y1 = std::min(clip.rect.yMax(), r.yMax());
                clip.rect = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
            }
        }
        g = parts.graphic;
    }
    if (alpha <= 0.0f) return;  // nothing below a transparent group shows
    if (g && g->isLive() && !g->IsDestroying()) {
        Color col = g->color * g->transitionTint;
        col.a *= alpha;
        if (col.a > 0.0f) {
            // Marks where this graphic's quads begin. Its own mask, if it has one, is already part
            // of the clip.
            size_t first = out.quads.size();
            g->Populate(out, col);
            out.Clip(first, clip);
        }
    }
    for (Transform* child : go->transform()->children()) BuildTree(child->gameObject(), out, alpha, clip);
}
}  // namespace

void UISystem::BuildGeometry(Canvas* canvas, UIGeometry& out) {
    if (!canvas || !canvas->isActiveAndEnabled()) return;
    BuildTree(canvas->gameObject(), out, 1.0f, UIClip{});
}

void UISystem::BuildAll(UIGeometry& out) {
    out.Clear();
    for (Canvas* c : Canvas::SortedForDraw()) {
        // A canvas below another is reached by the outer one's walk; building it here as well
        // would draw it twice.
        if (Transform* p = c->transform()->parent(); p && p->gameObject()->GetComponentInParent<Canvas>()) continue;
        BuildGeometry(c, out);
    }
}

void UISystem::DrawOverlay(ScreenCanvas& canvas) { Draw(canvas.list(), canvas.NextKey().sortingLayer); }

void UISystem::Draw(DrawList& list, int layer) {
    // This list is what lastGeometry() returns, and it stays valid until the next Draw.
    _geometry.Clear();
    // Runs on across canvases, so ids also separate quads of canvases that share a sorting order.
    uint32_t id = 0;
    for (Canvas* c : Canvas::SortedForDraw()) {
        if (Transform* p = c->transform()->parent(); p && p->gameObject()->GetComponentInParent<Canvas>()) continue;
        size_t first = _geometry.quads.size();
        BuildGeometry(c, _geometry);
        // Camera canvases go under the overlays; each quad keeps its place by id.
        DrawKey key;
        key.sortingLayer = layer;
        // An overlay of order 5 becomes 1000005, above a camera canvas of order 5.
        key.sortingOrder = c->sortingOrder + (c->renderMode == RenderMode::ScreenSpaceOverlay ? 1000000 : 0);
        for (size_t i = first; i < _geometry.quads.size(); ++i) {
            const UIQuad& q = _geometry.quads[i];
            key.id = id++;
            uint32_t rgba = PackRGBA(ToByte(q.color.r), ToByte(q.color.g), ToByte(q.color.b), ToByte(q.color.a));
            uint32_t tex = q.page >= 0 ? list.TextureFor(q.page, nullptr) : 0;
            if (!q.explicitUV) {
                list.AddQuad(key, tex, BlendMode::Alpha, q.corners, q.u0, q.v0, q.u1, q.v1, rgba);
                continue;
            }
            // Explicit UVs mean a triangle whose fourth corner repeats the third, so three
            // vertices are enough.
            DrawList::Mesh m = list.BeginMesh(key, tex, BlendMode::Alpha, 3, 3);
            const uint8_t r = ToByte(q.color.r), g = ToByte(q.color.g), b = ToByte(q.color.b), a = ToByte(q.color.a);
            for (int k = 0; k < 3; ++k) {
                m.vertices[k] = RenderVertex{q.corners[k].x, q.corners[k].y, r, g, b, a, q.uv[k].x, q.uv[k].y};
                m.indices[k] = k;
            }
            list.EndMesh();
        }
    }
}

}  // namespace engine
