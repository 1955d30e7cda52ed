#pragma once
// SDL_Renderer backend: a window's renderer, or a software renderer drawing into an
// offscreen surface (no display needed; used for screenshots and tests).
#include <unordered_map>
#include <vector>

#include "engine/render/RenderDevice.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class SdlRenderDevice final : public RenderDevice {
public:
    /// A software renderer over a width × height surface; null when SDL fails (logged).
    static std::unique_ptr<SdlRenderDevice> CreateOffscreen(int width, int height);
    /// The window's renderer; asks for vsync when vsync is true. Null when SDL fails.
    static std::unique_ptr<SdlRenderDevice> CreateForWindow(SDL_Window* window, bool vsync);
    ~SdlRenderDevice() override;

    bool producesPixels() const override { return true; }
    Vector2Int outputSize() const override;

    TextureId CreateTexture(int width, int height, bool renderTarget, bool linearFilter) override;
    void UpdateTexture(TextureId id, const uint32_t* rgba) override;
    void DestroyTexture(TextureId id) override;
    Vector2Int TextureSize(TextureId id) const override;

    void SetTarget(TextureId id) override;
    void Clear(Color color) override;
    void DrawTriangles(TextureId texture, BlendMode blend, const RenderVertex* vertices, int vertexCount,
                       const int* indices, int indexCount) override;
    void DrawTexture(TextureId texture, BlendMode blend, Rect dst) override;
    void SetClipRect(const Rect* rect) override;
    void Present() override;
    bool ReadPixels(std::vector<uint32_t>& out, int& width, int& height) override;

    /// Whether presenting waits for the display's vertical blank.
    bool vsyncActive() const { return _vsync; }
    SDL_Renderer* sdlRenderer() const { return _renderer; }

private:
    SdlRenderDevice() = default;
    struct Tex {
        SDL_Texture* texture = nullptr;
        Vector2Int size;
    };
    SDL_Texture* Find(TextureId id) const;
    /// Software rendering: draws axis-aligned quads as blits; returns false when the
    /// quad at indices[i..i+6) is not one.
    bool BlitQuad(SDL_Texture* texture, Vector2Int size, const RenderVertex* v, const int* idx);
    SDL_Renderer* _renderer = nullptr;
    SDL_Surface* _surface = nullptr;  // offscreen only
    std::unordered_map<TextureId, Tex> _textures;
    TextureId _next = 1;
    bool _vsync = false;
    bool _software = false;
    std::vector<int> _rest;  // indices that are not blittable quads
};

}  // namespace engine
