/*
 * Draws a frame from registered renderers and overlays through one RenderDevice. The Render phase
 * calls RenderFrame, which clears the screen, draws the world through the main camera, lays the
 * overlays on top and presents. Renderers fill draw lists that are sorted and then submitted; with
 * an active light mask, lights go to a separate list that is drawn into its own target and
 * multiplied over the lower layers. Visibility changes are collected while renderers are visited
 * and raised only after drawing. ScreenCanvas is the overlays' way into their shared draw list.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraShake.h"
#include "engine/render/LightMask.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Text.h"

namespace engine {

RenderSystem& RenderSystem::Get() {
    static RenderSystem system;
    return system;
}

void RenderSystem::SetDevice(RenderDevice* device) {
    // Textures must be released through the device that made them, so the old one has to be alive
    // here and _device is replaced only afterwards. The light target is recreated when a mask next
    // needs it.
    if (device != _device) _textures.Reset(_device);
    if (_device && _lightTarget) _device->DestroyTexture(_lightTarget);
    _lightTarget = 0;
    _lightTargetSize = {};
    _device = device;
    if (!_installed) {
        Runtime::Get().AddSubsystem(this);
        _installed = true;
    }
}

void RenderSystem::ResetTextures() {
    _textures.Reset(_device);
    // The lists are emptied too, because their quads can refer to textures that were just dropped.
    _world.Clear();
    _lights.Clear();
    _overlay.Clear();
}

void RenderSystem::OnPhase(Phase phase) {
    if (phase == Phase::Render && _device) RenderFrame(true);
}

void RenderSystem::Register(Renderer* r) {
    if (r->_registryIndex >= 0) return;
    r->_registryIndex = static_cast<int>(_renderers.size());
    _renderers.push_back(r);
}

void RenderSystem::Unregister(Renderer* r) {
    const int i = r->_registryIndex;
    if (i < 0 || i >= static_cast<int>(_renderers.size()) || _renderers[static_cast<size_t>(i)] != r) return;
    Renderer* last = _renderers.back();
    // Removal moves the last renderer into the gap: taking A out of [A, B, C] leaves [C, B] with C
    // at index 0. Registration order is therefore not kept. Clearing r's index must come last,
    // because r may itself be the last entry.
    _renderers[static_cast<size_t>(i)] = last;
    last->_registryIndex = i;
    _renderers.pop_back();
    r->_registryIndex = -1;
}

void RenderSystem::AddOverlay(OverlayDrawer* o) {
    if (std::find(_overlays.begin(), _overlays.end(), o) == _overlays.end()) _overlays.push_back(o);
}

void RenderSystem::RemoveOverlay(OverlayDrawer* o) {
    _overlays.erase(std::remove(_overlays.begin(), _overlays.end(), o), _overlays.end());
}

void RenderSystem::RenderFrame(bool present) {
    if (!_device) return;
    const int callsBefore = _device->stats().drawCalls;
    _stats = {};
    const Vector2Int screen = _device->outputSize();
    Camera::SetScreenSize(screen.x, screen.y);

    // Shakes advance once per frame on real time, even when a frame is drawn twice.
    if (_lastShakeTime != Time::unscaledTime) {
        // A negative _lastShakeTime means no earlier update, so the first step is 0 rather than a
        // jump.
        CameraShake::Update(_lastShakeTime < 0 ? 0.0f : static_cast<float>(Time::unscaledTime - _lastShakeTime));
        _lastShakeTime = Time::unscaledTime;
    }

    Camera* cam = Camera::main();
    _device->SetTarget(0);
    _device->Clear(cam ? cam->backgroundColor : Color::black());
    if (cam) RenderWorld(cam, screen);

    // Overlays: screen pixels with the origin at the bottom-left.
    Affine2D screenMap;
    // Flips y: on a 720-pixel-high screen, overlay y 0 maps to device y 720 and y 700 maps to 20.
    screenMap.d = -1;
    screenMap.ty = static_cast<float>(screen.y);
    _overlay.Begin(screenMap, {0, 0, static_cast<float>(screen.x), static_cast<float>(screen.y)}, &_textures);
    // Drawing walks a sorted copy, so an overlay may add or remove overlays while it draws; the
    // change shows in the next frame. The stable sort keeps insertion order among equal sort
    // orders.
    _overlayOrder = _overlays;
    std::stable_sort(_overlayOrder.begin(), _overlayOrder.end(),
                     [](OverlayDrawer* a, OverlayDrawer* b) { return a->overlaySortOrder() < b->overlaySortOrder(); });
    for (size_t i = 0; i < _overlayOrder.size(); ++i) {
        ScreenCanvas canvas(_overlay, static_cast<int>(i));
        _overlayOrder[i]->DrawOverlay(canvas);
        _overlay.SetClip(nullptr);  // an unbalanced push does not leak into the next canvas
    }
    _overlay.Sort(false);
    _overlay.Submit(*_device);
    _stats.items += _overlay.itemCount();

    // Device counters run on until ResetStats, so the frame's own count is a difference: 120
    // before and 135 after gives 15.
    _stats.drawCalls = _device->stats().drawCalls - callsBefore;
    if (present) _device->Present();
    // Raised last because handlers may register, unregister or destroy renderers, which must not
    // happen while RenderWorld loops over them.
    RaiseVisibilityEvents();
}

void RenderSystem::RenderWorld(Camera* cam, Vector2Int screen) {
    const Vector2 shake = CameraShake::offset();
    const float shakeRot = CameraShake::rotation();
    cam->renderOffset = shake;
    cam->renderRotation = shakeRot;
    const Vector3 cp = cam->transform()->position();
    const Vector2 center{cp.x + shake.x, cp.y + shake.y};
    const float rot = cam->transform()->rotation() + shakeRot;
    const float ppu = cam->pixelsPerUnit();

    // World to device pixels: undo the camera pose, scale, flip y to a top-left origin.
    const float rad = -rot * Mathf::Deg2Rad, cr = std::cos(rad), sr = std::sin(rad);
    // With no rotation, 100 pixels per unit, centre (2, 1) and a 1280x720 screen, tx is 440 and ty
    // is 460. World (2, 1) then lands on (640, 360) and (3, 2) on (740, 260).
    Affine2D m;
    m.a = ppu * cr;
    m.b = -ppu * sr;
    m.c = -ppu * sr;
    m.d = -ppu * cr;
    m.tx = screen.x * 0.5f - ppu * (cr * center.x - sr * center.y);
    m.ty = screen.y * 0.5f + ppu * (sr * center.x + cr * center.y);
    const float hw = cam->orthographicSize * cam->aspect(), hh = cam->orthographicSize;
    const float ac = std::fabs(std::cos(rot * Mathf::Deg2Rad)), as = std::fabs(std::sin(rot * Mathf::Deg2Rad));
    // Half extents of the upright box around the rotated view. A view of half size 8 by 4.5 turned
    // by 90 degrees needs 4.5 by 8.
    const float ew = hw * ac + hh * as, eh = hw * as + hh * ac;
    const Rect cull{center.x - ew, center.y - eh, 2 * ew, 2 * eh};
    _world.Begin(m, cull, &_textures);

    LightMask* mask = LightMask::active();
    int lightLayer = -1;
    int divisor = 1;
    {
        // Lights only ever feed the mask: with no mask they are not drawn at all.
        const auto& layers = ProjectSettings::sortingLayers();
        auto it = std::find(layers.begin(), layers.end(), mask ? mask->lightSortingLayer : std::string_view("Light"));
        lightLayer = it == layers.end() ? -1 : static_cast<int>(it - layers.begin());
    }
    if (mask) {
        divisor = std::max(1, mask->resolutionDivisor);
        // The whole matrix is scaled so lights line up with the world in the smaller target. With
        // divisor 4, screen point (740, 260) becomes (185, 65) in a 320x180 mask.
        Affine2D lm = m;
        const float k = 1.0f / static_cast<float>(divisor);
        lm.a *= k;
        lm.b *= k;
        lm.c *= k;
        lm.d *= k;
        lm.tx *= k;
        lm.ty *= k;
        _lights.Begin(lm, cull, &_textures);
    }

    _becameVisible.clear();
    _becameInvisible.clear();
    for (Renderer* r : _renderers) {
        if (!r->enabled()) continue;
        // The layer name can be changed directly on the renderer, so it is resolved again here,
        // before _layerIndex is compared below.
        if (r->sortingLayerName != r->_resolvedLayerName) r->SetSortingLayerName(r->sortingLayerName);
        ++_stats.renderers;
        const bool light = r->_layerIndex == lightLayer;
        if (light && !mask) continue;
        const bool inView = r->Submit(light ? _lights : _world);
        if (inView) ++_stats.visible;
        if (inView != r->_visible) {
            r->_visible = inView;
            (inView ? _becameVisible : _becameInvisible).push_back(r->handle());
        }
    }
    _world.Sort(true);
    _stats.items += _world.itemCount();
    if (!mask || lightLayer < 0) {
        _stats.worldBatches = _world.Submit(*_device);
        return;
    }
    // The mask affects only what is already on screen. If the light layer is 3, layers up to 2 are
    // drawn now and darkened, while layers from 4 up are drawn after the mask and keep their full
    // brightness.
    _stats.worldBatches = _world.Submit(*_device, -1000000, lightLayer - 1);

    // The mask: ambient colour, lights added on top, multiplied over the world so far.
    const Vector2Int want{std::max(1, screen.x / divisor), std::max(1, screen.y / divisor)};
    // The target is kept between frames and rebuilt only when the screen size or divisor changes
    // its dimensions.
    if (!_lightTarget || _lightTargetSize != want) {
        if (_lightTarget) _device->DestroyTexture(_lightTarget);
        _lightTarget = _device->CreateTexture(want.x, want.y, true, true);
        _lightTargetSize = want;
    }
    _lights.Sort(true);
    _stats.items += _lights.itemCount();
    _device->SetTarget(_lightTarget);
    _device->Clear(mask->clearColor());
    _lights.Submit(*_device, -1000000, 1000000, BlendMode::Additive);
    // The screen must be the target again before the mask is laid over it. Multiplying turns a
    // world value of 0.8 under a mask value of 0.25 into 0.2.
    _device->SetTarget(0);
    _device->DrawTexture(_lightTarget, BlendMode::Multiply,
                         {0, 0, static_cast<float>(screen.x), static_cast<float>(screen.y)});
    _stats.worldBatches += _world.Submit(*_device, lightLayer + 1, 1000000);
}

void RenderSystem::RaiseVisibilityEvents() {
    // Handles are resolved one at a time, so a renderer destroyed by an earlier handler is
    // skipped.
    for (Handle h : _becameVisible)
        if (auto* r = dynamic_cast<Renderer*>(ObjectTable::Resolve(h))) r->onBecameVisible.Invoke();
    for (Handle h : _becameInvisible)
        if (auto* r = dynamic_cast<Renderer*>(ObjectTable::Resolve(h))) r->onBecameInvisible.Invoke();
    _becameVisible.clear();
    _becameInvisible.clear();
}

void ScreenCanvas::DrawSprite(const Sprite* sprite, Rect rect, Color color, const Material* material) {
    if (!sprite) return;
    float u0, v0, u1, v1;
    sprite->CellUV(u0, v0, u1, v1);
    // Stretch the frame itself over the rectangle; the border pixel falls just outside.
    const float bx = rect.width / static_cast<float>(std::max(sprite->width, 1));
    const float by = rect.height / static_cast<float>(std::max(sprite->height, 1));
    const Vector2 c[4] = {{rect.x - bx, rect.y - by},
                          {rect.x + rect.width + bx, rect.y - by},
                          {rect.x + rect.width + bx, rect.y + rect.height + by},
                          {rect.x - bx, rect.y + rect.height + by}};
    const uint32_t rgba = PackRGBA(ToByte(color.r * (material ? material->color.r : 1)),
                                   ToByte(color.g * (material ? material->color.g : 1)),
                                   ToByte(color.b * (material ? material->color.b : 1)),
                                   ToByte(color.a * (material ? material->color.a : 1)));
    _list.AddQuad(NextKey(), _list.TextureFor(sprite->page, material), material ? material->blend() : BlendMode::Alpha,
                  c, u0, v0, u1, v1, rgba);
}

void ScreenCanvas::DrawRect(Rect rect, Color color) {
    const Sprite* w = SpriteLibrary::White();
    float u0, v0, u1, v1;
    w->CellUV(u0, v0, u1, v1);
    // Sample the middle of the white block only.
    const float du = (u1 - u0) * 0.25f, dv = (v1 - v0) * 0.25f;
    const Vector2 c[4] = {{rect.x, rect.y},
                          {rect.x + rect.width, rect.y},
                          {rect.x + rect.width, rect.y + rect.height},
                          {rect.x, rect.y + rect.height}};
    _list.AddQuad(NextKey(), _list.TextureFor(w->page, nullptr), BlendMode::Alpha, c, u0 + du, v0 + dv, u1 - du,
                  v1 - dv, PackRGBA(ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)));
}

}  // namespace engine

namespace engine {
void ScreenCanvas::DrawText(const TextLayout& layout, Vector2 topLeft, Color tint, const Material* material) {
    // The whole layout takes a single key, so a text block holds one place in the canvas order.
    layout.Draw(_list, NextKey(), topLeft, 1.0f, true, material, tint);
}
}  // namespace engine

namespace engine {
// Nested clips can only shrink. Pushing (80, 50, 50, 20) inside (0, 0, 100, 100) gives (80, 50,
// 20, 20), and rectangles that do not overlap give zero size rather than a negative one.
void ScreenCanvas::PushClip(Rect r) {
    if (_clipDepth > 0) {
        const Rect& o = _clipStack[_clipDepth - 1];
        const float x0 = std::max(r.x, o.x), y0 = std::max(r.y, o.y);
        const float x1 = std::min(r.x + r.width, o.x + o.width), y1 = std::min(r.y + r.height, o.y + o.height);
        r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    if (_clipDepth < 16) _clipStack[_clipDepth++] = r;
    _list.SetClip(&r);
}

void ScreenCanvas::PopClip() {
    if (_clipDepth > 0) --_clipDepth;
    // Stored rectangles are already intersected with their parents, so the one below can be
    // applied as it is. An extra pop on an empty stack just leaves clipping off.
    _list.SetClip(_clipDepth > 0 ? &_clipStack[_clipDepth - 1] : nullptr);
}
}  // namespace engine
