#pragma once
// The drawing device behind the render system: textures, render targets and batched
// triangles. Two backends: SDL (window or offscreen surface) and null (headless).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// One vertex in device pixels (origin top-left, y down). Same layout as SDL_Vertex.
struct RenderVertex {
    float x = 0, y = 0;
    uint8_t r = 255, g = 255, b = 255, a = 255;
    float u = 0, v = 0;
};

/// Device texture handle; 0 is "no texture".
using TextureId = uint32_t;

enum class BlendMode : uint8_t {
    Alpha,     // straight alpha over
    Additive,  // dst + src * alpha (lights)
    Multiply,  // dst * src (the light mask over the world)
    Opaque,
};

struct DeviceStats {
    int drawCalls = 0;
    int triangles = 0;
    int textureUploads = 0;
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    /// False for the headless device that produces no pixels.
    virtual bool producesPixels() const = 0;
    /// Size of the screen (or offscreen surface) in pixels.
    virtual Vector2Int outputSize() const = 0;

    /// Creates an RGBA texture; render targets can be drawn into with SetTarget.
    virtual TextureId CreateTexture(int width, int height, bool renderTarget, bool linearFilter) = 0;
    /// Replaces the whole texture; pixels are RGBA bytes in memory order, row after row.
    virtual void UpdateTexture(TextureId id, const uint32_t* rgba) = 0;
    virtual void DestroyTexture(TextureId id) = 0;
    virtual Vector2Int TextureSize(TextureId id) const = 0;

    /// Draws into a render target, or into the screen when id is 0.
    virtual void SetTarget(TextureId id) = 0;
    virtual void Clear(Color color) = 0;
    /// Indexed triangles sharing one texture and blend mode: one draw call.
    virtual void DrawTriangles(TextureId texture, BlendMode blend, const RenderVertex* vertices, int vertexCount,
                               const int* indices, int indexCount) = 0;
    /// Limits drawing to a rectangle in device pixels (null: the whole target).
    virtual void SetClipRect(const Rect* rect) = 0;
    /// Stretches a whole texture over dst (device pixels); used to lay render targets over the screen.
    virtual void DrawTexture(TextureId texture, BlendMode blend, Rect dst) = 0;
    /// Finishes the frame (shows it in the window, if any).
    virtual void Present() = 0;

    /// Reads the current target's pixels as RGBA bytes (memory order). False when the
    /// device has no pixels.
    virtual bool ReadPixels(std::vector<uint32_t>& out, int& width, int& height) = 0;

    /// Counters since the last ResetStats.
    const DeviceStats& stats() const { return _stats; }
    void ResetStats() { _stats = {}; }

protected:
    DeviceStats _stats;
};

/// Packs a colour into RGBA bytes in memory order (little-endian uint32).
inline uint32_t PackRGBA(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) | (static_cast<uint32_t>(b) << 16) |
           (static_cast<uint32_t>(a) << 24);
}
inline uint8_t ChannelR(uint32_t p) { return p & 0xff; }
inline uint8_t ChannelG(uint32_t p) { return (p >> 8) & 0xff; }
inline uint8_t ChannelB(uint32_t p) { return (p >> 16) & 0xff; }
inline uint8_t ChannelA(uint32_t p) { return (p >> 24) & 0xff; }
inline uint8_t ToByte(float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); }

}  // namespace engine
