/*
 * Stands in for a drawing backend where no pixels are wanted. Callers create, measure and destroy
 * textures as usual, but only the dimensions are stored, and drawing calls just raise the counters
 * inherited from the base class.
 */
#pragma once
// Headless device: keeps texture sizes and counts draw calls, draws nothing.
#include <unordered_map>

#include "engine/render/RenderDevice.h"

namespace engine {

class NullRenderDevice final : public RenderDevice {
public:
    NullRenderDevice(int width = 1280, int height = 720) : _size{width, height} {}

    bool producesPixels() const override { return false; }
    Vector2Int outputSize() const override { return _size; }
    void SetOutputSize(int width, int height) { _size = {width, height}; }

    TextureId CreateTexture(int width, int height, bool, bool) override {
        _textures[_next] = {width, height};
        // Ids start at 1 because 0 means "no texture", and a destroyed id is not handed out again.
        return _next++;
    }
    void UpdateTexture(TextureId, const uint32_t*) override { ++_stats.textureUploads; }
    void DestroyTexture(TextureId id) override { _textures.erase(id); }
    Vector2Int TextureSize(TextureId id) const override {
        auto it = _textures.find(id);
        // An unknown or destroyed id yields a default Vector2Int rather than an error.
        return it == _textures.end() ? Vector2Int{} : it->second;
    }
    void SetTarget(TextureId) override {}
    void Clear(Color) override {}
    void DrawTriangles(TextureId, BlendMode, const RenderVertex*, int, const int*, int indexCount) override {
        ++_stats.drawCalls;
        // Three indices make one triangle, so 12 indices add 4.
        _stats.triangles += indexCount / 3;
    }
    void DrawTexture(TextureId, BlendMode, Rect) override { ++_stats.drawCalls; }
    void SetClipRect(const Rect*) override {}
    void Present() override {}
    bool ReadPixels(std::vector<uint32_t>&, int&, int&) override { return false; }

private:
    Vector2Int _size;
    std::unordered_map<TextureId, Vector2Int> _textures;
    TextureId _next = 1;
};

}  // namespace engine
