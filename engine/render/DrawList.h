#pragma once
// Geometry gathered for one pass of one frame. Renderers add quads and meshes in their
// own space (world units for the world pass, screen pixels for the overlay); the list
// maps them to device pixels at once. Items are then sorted and merged into as few
// draw calls as the order allows. Buffers keep their capacity, so a steady frame
// allocates nothing.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class Material;
class Sprite;
class TextureTable;

/// Where an item goes in the draw order: sorting layer, then order in layer, then
/// depth (larger z is farther and drawn first), then texture and material (to batch),
/// then a per-renderer id (creation order), so equal keys never flicker.
struct DrawKey {
    int sortingLayer = 0;
    int sortingOrder = 0;
    float depth = 0;
    uint32_t id = 0;
};

/// 2D affine map from list space to device pixels.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
};

class DrawList {
public:
    void Begin(const Affine2D& toDevice, Rect cullRect, TextureTable* textures);
    /// Unrotated sprites are shifted to start on whole device pixels, so pixel art
    /// does not shimmer as it moves (on by default).
    bool snapToPixels = true;
    void Clear();

    /// Rectangle visible in list space; renderers skip what lies outside.
    Rect cullRect() const { return _cull; }
    bool Overlaps(float xMin, float yMin, float xMax, float yMax) const {
        return xMax >= _cull.x && xMin <= _cull.x + _cull.width && yMax >= _cull.y && yMin <= _cull.y + _cull.height;
    }
    const Affine2D& toDevice() const { return _toDevice; }

    /// Items added from now on are clipped to this rectangle in list space (null: none).
    void SetClip(const Rect* listRect);

    /// Texture slot for a page drawn with a material (null: default).
    uint32_t TextureFor(int page, const Material* material);

    /// A quad with corners in order bottom-left, bottom-right, top-right, top-left and
    /// texture coordinates u0,v0 (top-left) to u1,v1 (bottom-right).
    void AddQuad(const DrawKey& key, uint32_t texture, BlendMode blend, const Vector2 corners[4], float u0, float v0,
                 float u1, float v1, uint32_t rgba);
    /// A sprite quad from its pivot frame: position, rotation in degrees, scale (signs flip).
    /// Returns false (adding nothing) when the sprite lies outside the cull rectangle.
    /// A tile leaves out the cell's transparent border and snaps every edge to the pixel
    /// grid, so neighbouring tiles share their edges exactly.
    bool AddSprite(const DrawKey& key, const Sprite* sprite, const Material* material, Vector2 position,
                   float rotation, Vector2 scale, uint32_t rgba, bool flipX = false, bool flipY = false,
                   bool tile = false);
    /// Reserves a mesh; the caller fills the vertices (list space, mapped on Commit) and
    /// the indices (0-based within the mesh).
    struct Mesh {
        RenderVertex* vertices;
        int* indices;
    };
    Mesh BeginMesh(const DrawKey& key, uint32_t texture, BlendMode blend, int vertexCount, int indexCount);
    /// Maps the mesh begun last to device pixels. The pointers BeginMesh gave are
    /// invalid after the next addition.
    void EndMesh();

    /// Sorts the items; with batchByTexture, items with equal layer, order and depth
    /// are grouped by texture and material before creation order (world); without it
    /// they keep submission order (screen overlays). Returns the draw calls needed.
    int Sort(bool batchByTexture);
    /// Submits the sorted items to the device, merging neighbours that share a texture
    /// and blend mode. Items whose sorting layer lies outside [minLayer, maxLayer] are skipped.
    /// A forced blend mode replaces every item's (the light pass adds).
    int Submit(RenderDevice& device, int minLayer = -1000000, int maxLayer = 1000000,
               std::optional<BlendMode> forceBlend = std::nullopt);

    int itemCount() const { return static_cast<int>(_items.size()); }
    int vertexCount() const { return static_cast<int>(_vertices.size()); }

private:
    struct Item {
        uint64_t k1;  // layer, order, depth
        uint64_t k2;  // texture slot, blend, id
        uint32_t firstIndex;
        uint32_t indexCount;
        uint32_t texture;
        BlendMode blend;
        uint16_t clip;  // index into _clips + 1, or 0
        int layer;
    };
    void PushItem(const DrawKey& key, uint32_t texture, BlendMode blend, uint32_t firstIndex, uint32_t indexCount);

    Affine2D _toDevice;
    Rect _cull;
    TextureTable* _textures = nullptr;
    std::vector<RenderVertex> _vertices;
    std::vector<int> _indices;
    std::vector<Item> _items;
    std::vector<Item> _scratch;  // radix sort buffer
    std::vector<int> _sortedIndices;
    std::vector<Rect> _clips;  // device pixels
    uint16_t _clip = 0;
    size_t _pendingVertexBase = 0, _pendingIndexBase = 0;
    // Cache of the last texture lookup: most sprites share page and material.
    int _lastPage = -1;
    const Material* _lastMaterial = nullptr;
    uint32_t _lastSlot = 0;
};

/// Device textures for (page, material variant) pairs, uploaded when a page changes.
class TextureTable {
public:
    uint32_t Slot(int page, const Material* material);
    /// Uploads stale pages and returns the device texture of a slot (0 when none).
    TextureId Resolve(uint32_t slot, RenderDevice& device);
    /// Forgets device textures (new device, or pages cleared).
    void Reset(RenderDevice* device);

private:
    struct Entry {
        int page;
        uint8_t variant;
        uint32_t outline;
        TextureId texture = 0;
        uint32_t uploadedVersion = 0;
    };
    std::vector<Entry> _entries;
};

}  // namespace engine
