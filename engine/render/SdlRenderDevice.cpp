/*
 * Hands out integer ids for SDL textures and turns triangle lists, texture copies, clears and clip
 * changes into calls on one SDL_Renderer. A device comes from one of the two factories; textures
 * are then created and filled by id, a target is chosen, and drawing goes there until the next
 * SetTarget. With a software renderer, textured triangle lists pass through BlitQuad first, which
 * copies upright rectangles and leaves the rest for SDL_RenderGeometry. Draw calls, triangles and
 * uploads are counted in _stats.
 */
#include "engine/render/SdlRenderDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

// DrawTriangles casts the vertex array to SDL_Vertex without converting it, so size and member
// offsets have to agree; changing RenderVertex stops the build here.
static_assert(sizeof(RenderVertex) == sizeof(SDL_Vertex), "RenderVertex must match SDL_Vertex");
static_assert(offsetof(RenderVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(RenderVertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {
SDL_BlendMode ToSdl(BlendMode b) {
    switch (b) {
        case BlendMode::Alpha: return SDL_BLENDMODE_BLEND;
        case BlendMode::Additive: return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply: return SDL_BLENDMODE_MOD;
        case BlendMode::Opaque: return SDL_BLENDMODE_NONE;
    }
    return SDL_BLENDMODE_BLEND;
}
}  // namespace

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::CreateOffscreen(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error("Offscreen surface {}x{} failed: {}", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        Log::Error("Software renderer failed: {}", SDL_GetError());
        // No device owns the surface yet, so it is freed by hand; after the assignments below the
        // destructor takes care of both.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    std::unique_ptr<SdlRenderDevice> d(new SdlRenderDevice());
    d->_renderer = r;
    d->_surface = surface;
    d->_software = true;
    return d;
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::CreateForWindow(SDL_Window* window, bool vsync) {
    Uint32 flags = SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    // Tries hardware acceleration first, then repeats without that flag so that SDL may pick any
    // renderer that supports the rest.
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags | SDL_RENDERER_ACCELERATED);
    if (!r) r = SDL_CreateRenderer(window, -1, flags);
    if (!r) {
        Log::Error("No renderer for the window: {}", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlRenderDevice> d(new SdlRenderDevice());
    d->_renderer = r;
    SDL_RendererInfo info;
    // Vsync is a request that SDL may not grant, so the flags are read back from the renderer. If
    // the query fails, both stay false and drawing takes the plain geometry path.
    if (SDL_GetRendererInfo(r, &info) == 0) {
        d->_vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        d->_software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    return d;
}

SdlRenderDevice::~SdlRenderDevice() {
    // Order matters: textures belong to the renderer, and a software renderer draws into the
    // surface, so the surface goes last.
    for (auto& [id, t] : _textures) SDL_DestroyTexture(t.texture);
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
}

Vector2Int SdlRenderDevice::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return {w, h};
}

// Returns 0 on failure. Ids start at 1 and count up without reuse, so 0 can stand for "no texture"
// in SetTarget and DrawTriangles.
TextureId SdlRenderDevice::CreateTexture(int width, int height, bool renderTarget, bool linearFilter) {
    SDL_Texture* t = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32,
                                       renderTarget ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, width,
                                       height);
    if (!t) {
        Log::Error("Texture {}x{} failed: {}", width, height, SDL_GetError());
        return 0;
    }
    SDL_SetTextureScaleMode(t, linearFilter ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    TextureId id = _next++;
    _textures[id] = {t, {width, height}};
    return id;
}

SDL_Texture* SdlRenderDevice::Find(TextureId id) const {
    auto it = _textures.find(id);
    return it == _textures.end() ? nullptr : it->second.texture;
}

void SdlRenderDevice::UpdateTexture(TextureId id, const uint32_t* rgba) {
    auto it = _textures.find(id);
    if (it == _textures.end()) return;
    // The row pitch is width * 4 bytes, so rgba must hold width * height tightly packed pixels; a
    // 64-pixel-wide texture has a pitch of 256.
    SDL_UpdateTexture(it->second.texture, nullptr, rgba, it->second.size.x * 4);
    ++_stats.textureUploads;
}

void SdlRenderDevice::DestroyTexture(TextureId id) {
    auto it = _textures.find(id);
    if (it == _textures.end()) return;
    SDL_DestroyTexture(it->second.texture);
    _textures.erase(it);
}

Vector2Int SdlRenderDevice::TextureSize(TextureId id) const {
    auto it = _textures.find(id);
    return it == _textures.end() ? Vector2Int{} : it->second.size;
}

// Id 0 goes back to the window or offscreen surface, and so does an unknown id, because Find then
// gives null.
void SdlRenderDevice::SetTarget(TextureId id) { SDL_SetRenderTarget(_renderer, id ? Find(id) : nullptr); }

void SdlRenderDevice::Clear(Color c) {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    SDL_RenderClear(_renderer);
}

// Returns true when the quad is dealt with, even if it covers no pixels, and false when the caller
// must draw it as triangles.
bool SdlRenderDevice::BlitQuad(SDL_Texture* t, Vector2Int size, const RenderVertex* v, const int* idx) {
    // The draw list writes quads as (0,1,2, 0,2,3) over bottom-left, bottom-right, top-right, top-left.
    if (idx[3] != idx[0] || idx[4] != idx[2]) return false;
    const RenderVertex &a = v[idx[0]], &b = v[idx[1]], &c = v[idx[2]], &d = v[idx[5]];
    const float eps = 1e-3f;
    auto near = [&](float x, float y) { return x - y < eps && y - x < eps; };
    // The bottom and top edges must be level and the sides upright; a rotated or skewed quad fails
    // here.
    if (!near(a.y, b.y) || !near(b.x, c.x) || !near(c.y, d.y) || !near(d.x, a.x)) return false;
    // A blit has one colour for the whole copy, so the four packed colour bytes of every corner
    // must be equal. A gradient goes to the triangle path.
    if (std::memcmp(&a.r, &b.r, 4) || std::memcmp(&a.r, &c.r, 4) || std::memcmp(&a.r, &d.r, 4)) return false;
    const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), y0 = std::min(a.y, d.y), y1 = std::max(a.y, d.y);
    if (x1 - x0 < eps || y1 - y0 < eps) return true;  // nothing to draw
    const float u0 = std::min(a.u, b.u), u1 = std::max(a.u, b.u), v0 = std::min(a.v, d.v), v1 = std::max(a.v, d.v);
    // Texture coordinates become whole texels: u from 0.25 to 0.5 on a 64-pixel-wide texture gives
    // src.x = 16 and src.w = 16.
    SDL_Rect src{static_cast<int>(std::lround(u0 * size.x)), static_cast<int>(std::lround(v0 * size.y)),
                 static_cast<int>(std::lround((u1 - u0) * size.x)), static_cast<int>(std::lround((v1 - v0) * size.y))};
    // Less than half a texel rounds to an empty source, which a copy cannot stretch, so triangles
    // sample it instead.
    if (src.w <= 0 || src.h <= 0) return false;
    // Whole-pixel edges: the software blitter truncates, so 29.99998 would leave a one-pixel gap.
    const float l = std::round(x0), r = std::round(x1), t0 = std::round(y0), t1 = std::round(y1);
    // A quad from x = 10.1 to 10.4 rounds to 10 on both sides and covers no whole pixel, so it
    // counts as done.
    if (r <= l || t1 <= t0) return true;
    SDL_FRect dst{l, t0, r - l, t1 - t0};
    int flip = SDL_FLIP_NONE;
    // The rectangles above lost their direction through min and max. If x grows from a to b while
    // u shrinks, say x 100 to 116 with u 0.5 to 0.25, the copy must be mirrored.
    if ((a.x < b.x) != (a.u < b.u)) flip |= SDL_FLIP_HORIZONTAL;
    if ((d.y < a.y) != (d.v < a.v)) flip |= SDL_FLIP_VERTICAL;
    SDL_SetTextureColorMod(t, a.r, a.g, a.b);
    SDL_SetTextureAlphaMod(t, a.a);
    SDL_RenderCopyExF(_renderer, t, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    return true;
}

void SdlRenderDevice::DrawTriangles(TextureId texture, BlendMode blend, const RenderVertex* vertices, int vertexCount,
                                    const int* indices, int indexCount) {
    SDL_Texture* t = texture ? Find(texture) : nullptr;
    // Untextured geometry blends with the renderer's draw mode, not a texture's.
    if (t)
        SDL_SetTextureBlendMode(t, ToSdl(blend));
    else
        SDL_SetRenderDrawBlendMode(_renderer, ToSdl(blend));
    if (_software && t) {
        // Software triangles are slow; sprites and glyphs are rectangles, and blits are fast.
        const Vector2Int size = TextureSize(texture);
        // A member rather than a local, so its capacity is kept between draws.
        _rest.clear();
        for (int i = 0; i + 6 <= indexCount; i += 6)
            if (!BlitQuad(t, size, vertices, indices + i)) _rest.insert(_rest.end(), indices + i, indices + i + 6);
        // Indices beyond the last full group of six are kept as they are: with 15 indices, two
        // quads are tried and indices 12 to 14 remain as one triangle.
        for (int i = indexCount - indexCount % 6; i < indexCount; ++i) _rest.push_back(indices[i]);
        // BlitQuad leaves its tint on the texture. Without this reset a later DrawTexture of the
        // same texture, which sets no tint, would be coloured by it.
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
        if (!_rest.empty())
            SDL_RenderGeometry(_renderer, t, reinterpret_cast<const SDL_Vertex*>(vertices), vertexCount, _rest.data(),
                               static_cast<int>(_rest.size()));
    } else {
        SDL_RenderGeometry(_renderer, t, reinterpret_cast<const SDL_Vertex*>(vertices), vertexCount, indices, indexCount);
    }
    // Counts one call per batch, however many blits it was split into.
    ++_stats.drawCalls;
    _stats.triangles += indexCount / 3;
}

void SdlRenderDevice::DrawTexture(TextureId texture, BlendMode blend, Rect dst) {
    SDL_Texture* t = Find(texture);
    if (!t) return;
    SDL_SetTextureBlendMode(t, ToSdl(blend));
    SDL_FRect r{dst.x, dst.y, dst.width, dst.height};
    SDL_RenderCopyF(_renderer, t, nullptr, &r);
    ++_stats.drawCalls;
}

void SdlRenderDevice::SetClipRect(const Rect* rect) {
    if (!rect) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    // Whole pixels that the rectangle covers at least half of.
    const int x0 = static_cast<int>(std::lround(rect->x)), y0 = static_cast<int>(std::lround(rect->y));
    // The far edge is rounded, not the width, so adjoining rectangles meet without a gap. With x =
    // 10.4 and width = 5.2 the edges are 10 and 16, which makes the clip 6 wide.
    const int x1 = static_cast<int>(std::lround(rect->x + rect->width)), y1 = static_cast<int>(std::lround(rect->y + rect->height));
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(_renderer, &r);
}

void SdlRenderDevice::Present() { SDL_RenderPresent(_renderer); }

bool SdlRenderDevice::ReadPixels(std::vector<uint32_t>& out, int& width, int& height) {
    int w = 0, h = 0;
    // Reads whichever target is current, so the size comes from that texture or, without one, from
    // the renderer's output.
    SDL_Texture* target = SDL_GetRenderTarget(_renderer);
    if (target) {
        SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
    } else {
        SDL_GetRendererOutputSize(_renderer, &w, &h);
    }
    out.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    // On failure out has already been resized, but width and height keep the caller's values.
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), w * 4) != 0) {
        Log::Error("Reading pixels failed: {}", SDL_GetError());
        return false;
    }
    width = w;
    height = h;
    return true;
}

}  // namespace engine
