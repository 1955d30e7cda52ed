#include "engine/ui/UISystem.h"

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

UISystem& UISystem::Get() {
    static UISystem system;
    return system;
}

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
void BuildTree(GameObject* go, UIGeometry& out) {
    if (!go->activeInHierarchy()) return;
    for (auto& c : go->components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->isLive() || g->IsDestroying()) continue;
        Color col = g->color * g->transitionTint;
        col.a *= CanvasGroup::GroupAlpha(go);
        if (col.a <= 0.0f) continue;
        size_t first = out.quads.size();
        g->Populate(out, col);
        UIClip clip;
        if (RectMask2D::ClipRectFor(go, clip.rect)) {
            clip.enabled = true;
            out.Clip(first, clip);
        }
    }
    for (Transform* child : go->transform()->children()) BuildTree(child->gameObject(), out);
}
}  // namespace

void UISystem::BuildGeometry(Canvas* canvas, UIGeometry& out) {
    if (!canvas || !canvas->isActiveAndEnabled()) return;
    BuildTree(canvas->gameObject(), out);
}

void UISystem::BuildAll(UIGeometry& out) {
    out.Clear();
    for (Canvas* c : Canvas::SortedForDraw()) {
        if (Transform* p = c->transform()->parent(); p && p->gameObject()->GetComponentInParent<Canvas>()) continue;
        BuildGeometry(c, out);
    }
}

void UISystem::DrawOverlay(ScreenCanvas& canvas) { Draw(canvas.list(), canvas.NextKey().sortingLayer); }

void UISystem::Draw(DrawList& list, int layer) {
    _geometry.Clear();
    uint32_t id = 0;
    for (Canvas* c : Canvas::SortedForDraw()) {
        if (Transform* p = c->transform()->parent(); p && p->gameObject()->GetComponentInParent<Canvas>()) continue;
        size_t first = _geometry.quads.size();
        BuildGeometry(c, _geometry);
        // Camera canvases go under the overlays; each quad keeps its place by id.
        DrawKey key;
        key.sortingLayer = layer;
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
