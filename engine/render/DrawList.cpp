/*
 * Collects quads and meshes as device-space triangles, sorts them by packed keys and draws them in
 * as few calls as their order allows. The expected sequence is Begin, any number of additions,
 * Sort, then Submit, which may be repeated for different layer ranges. Items refer to textures by
 * slot number; TextureTable hands out the slots while the list is built and turns them into device
 * textures only at Submit. The sort moves items only, so vertices and indices stay where they were
 * added.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {
// Maps a float to an integer with the same ordering. Positive values get the top bit set and
// negative ones have all bits flipped: 1.0 becomes 0xBF800000 and -1.0 becomes 0x407FFFFF, so -1
// sorts below 1.
uint32_t SortableFloat(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return (u & 0x80000000u) ? ~u : (u | 0x80000000u);
}
// Shifts the signed range to 0..65535 so that negative layers sort first: -1 becomes 32767 and 0
// becomes 32768. Values outside 16 bits are clamped and so tie with the limit.
uint64_t Biased16(int v) { return static_cast<uint64_t>(std::clamp(v, -32768, 32767) + 32768); }
}  // namespace

void DrawList::Begin(const Affine2D& toDevice, Rect cullRect, TextureTable* textures) {
    Clear();
    _toDevice = toDevice;
    _cull = cullRect;
    _textures = textures;
}

// The remembered page and material must go too, or the first sprite of the next list could reuse a
// slot from an earlier texture table. Clearing keeps the vectors' capacity for the next fill.
void DrawList::Clear() {
    _clips.clear();
    _clip = 0;
    _vertices.clear();
    _indices.clear();
    _items.clear();
    _lastPage = -1;
    _lastMaterial = nullptr;
}

void DrawList::SetClip(const Rect* r) {
    if (!r) {
        _clip = 0;
        return;
    }
    // The transform may flip an axis, so the smaller coordinate and the absolute size are taken
    // from the two mapped corners.
    const Vector2 a = _toDevice.Apply({r->x, r->y}), b = _toDevice.Apply({r->x + r->width, r->y + r->height});
    _clips.push_back({std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)});
    // Stored one-based, because 0 means no clipping. Items copy this number when added, so a later
    // SetClip doesn't affect them.
    _clip = static_cast<uint16_t>(std::min<size_t>(_clips.size(), 0xffff));
}

uint32_t DrawList::TextureFor(int page, const Material* material) {
    // Outline colours can change at run time, so only cache materials without one.
    if (page == _lastPage && material == _lastMaterial && (!material || material->kind != MaterialKind::Outline))
        return _lastSlot;
    // Neighbouring sprites often share a page and material, and remembering the last pair spares
    // them the linear search in Slot.
    _lastPage = page;
    _lastMaterial = material;
    _lastSlot = _textures ? _textures->Slot(page, material) : 0;
    return _lastSlot;
}

void DrawList::PushItem(const DrawKey& key, uint32_t texture, BlendMode blend, uint32_t firstIndex,
                        uint32_t indexCount) {
    Item it;
    // Layer outranks order, and order outranks depth. The depth bits are inverted so that larger
    // depths sort first and are drawn beneath smaller ones: depth 5 gives 0x3F5FFFFF, depth 1
    // gives 0x407FFFFF.
    it.k1 = (Biased16(key.sortingLayer) << 48) | (Biased16(key.sortingOrder) << 32) | ~SortableFloat(key.depth);
    // Within equal k1, items group by texture, then blend, then id. The clip isn't part of the
    // key, so differing clips can still split a group.
    it.k2 = (static_cast<uint64_t>(texture & 0xffff) << 48) | (static_cast<uint64_t>(blend) << 40) | key.id;
    it.firstIndex = firstIndex;
    it.indexCount = indexCount;
    it.texture = texture;
    it.blend = blend;
    it.clip = _clip;
    it.layer = key.sortingLayer;
    _items.push_back(it);
}

void DrawList::AddQuad(const DrawKey& key, uint32_t texture, BlendMode blend, const Vector2 corners[4], float u0,
                       float v0, float u1, float v1, uint32_t rgba) {
    const int base = static_cast<int>(_vertices.size());
    const uint8_t r = ChannelR(rgba), g = ChannelG(rgba), b = ChannelB(rgba), a = ChannelA(rgba);
    // Corners run from (x0, y0) to (x1, y0), (x1, y1) and (x0, y1). The y0 edge takes v1 because v
    // runs against the quad's y direction.
    const float us[4] = {u0, u1, u1, u0}, vs[4] = {v1, v1, v0, v0};
    for (int i = 0; i < 4; ++i) {
        Vector2 p = _toDevice.Apply(corners[i]);
        _vertices.push_back({p.x, p.y, r, g, b, a, us[i], vs[i]});
    }
    const uint32_t first = static_cast<uint32_t>(_indices.size());
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    for (int i : idx) _indices.push_back(base + i);
    PushItem(key, texture, blend, first, 6);
}

bool DrawList::AddSprite(const DrawKey& key, const Sprite* sprite, const Material* material, Vector2 position,
                         float rotation, Vector2 scale, uint32_t rgba, bool flipX, bool flipY, bool tile) {
    if (!sprite) return false;
    const float ppu = sprite->pixelsPerUnit;
    // The cell has a one-pixel border on every side; the quad covers it so outlines show.
    const float border = tile ? 0.0f : 1.0f;
    // Extents are measured from the pivot, which becomes the local origin. A sprite 16 wide with
    // pivot 8 at 16 pixels per unit spans -9/16 to 9/16 with its border, or -0.5 to 0.5 as a tile.
    float x0 = (-border - sprite->pivot.x) / ppu, x1 = (sprite->width + border - sprite->pivot.x) / ppu;
    float y0 = (-border - sprite->pivot.y) / ppu, y1 = (sprite->height + border - sprite->pivot.y) / ppu;
    // Negating and exchanging the extents mirrors them about the pivot while keeping x0 below x1,
    // so the corner order stays the same.
    if (flipX) {
        float t = -x0;
        x0 = -x1;
        x1 = t;
    }
    if (flipY) {
        float t = -y0;
        y0 = -y1;
        y1 = t;
    }
    const float rad = rotation * Mathf::Deg2Rad, cs = std::cos(rad), sn = std::sin(rad);
    auto at = [&](float lx, float ly) {
        lx *= scale.x;
        ly *= scale.y;
        return Vector2{position.x + lx * cs - ly * sn, position.y + lx * sn + ly * cs};
    };
    Vector2 c[4] = {at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1)};
    float minX = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), maxX = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float minY = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), maxY = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    // Tests the bounding box of the rotated corners before any texture slot or vertex is used, so
    // an off-screen sprite costs nothing later.
    if (!Overlaps(minX, minY, maxX, maxY)) return false;
    float u0, v0, u1, v1;
    sprite->CellUV(u0, v0, u1, v1);
    // A tile's quad leaves out the border, so its texture area is cut by one texel on each side
    // too: 18 texels become 16. Cells of 2 or less would have nothing left.
    if (tile && sprite->cell.width > 2 && sprite->cell.height > 2) {
        const float du = (u1 - u0) / static_cast<float>(sprite->cell.width);
        const float dv = (v1 - v0) / static_cast<float>(sprite->cell.height);
        u0 += du, u1 -= du, v0 += dv, v1 -= dv;
    }
    // Mirroring swaps the texture corners, not the quad, so the pivot stays put.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    const BlendMode blend = material ? material->blend() : BlendMode::Alpha;
    // Snapping makes sense only while quad edges stay parallel to the pixel grid, so both the
    // sprite and the view must be unrotated. The scales a and d are divisors below and must not be
    // zero.
    if (snapToPixels && sn == 0.0f && _toDevice.b == 0.0f && _toDevice.c == 0.0f && _toDevice.a != 0.0f &&
        _toDevice.d != 0.0f) {
        if (tile) {
            // Every corner to its nearest pixel: the shared edge of two tiles rounds the same way.
            for (Vector2& p : c) {
                const Vector2 d = _toDevice.Apply(p);
                p += Vector2{(std::round(d.x) - d.x) / _toDevice.a, (std::round(d.y) - d.y) / _toDevice.d};
            }
        } else {
            // Move the whole quad by under a pixel so its corner lands on the pixel grid.
            const Vector2 d0 = _toDevice.Apply(c[0]);
            // The error is found in pixels and divided by the scale to return to world units. One
            // shift for all four corners keeps the sprite's size, which rounding each corner
            // separately could change by a pixel.
            const float dx = (std::round(d0.x) - d0.x) / _toDevice.a, dy = (std::round(d0.y) - d0.y) / _toDevice.d;
            for (Vector2& p : c) p += Vector2{dx, dy};
        }
    }
    AddQuad(key, TextureFor(sprite->page, material), blend, c, u0, v0, u1, v1, rgba);
    return true;
}

// Returns raw pointers into the lists for the caller to fill with untransformed positions and
// indices counted from 0. Nothing else may be added before EndMesh: growth could move the storage,
// and EndMesh treats everything up to the end as this mesh. Meshes aren't culled.
DrawList::Mesh DrawList::BeginMesh(const DrawKey& key, uint32_t texture, BlendMode blend, int vertexCount,
                                   int indexCount) {
    const size_t vbase = _vertices.size(), ibase = _indices.size();
    _vertices.resize(vbase + static_cast<size_t>(vertexCount));
    _indices.resize(ibase + static_cast<size_t>(indexCount));
    PushItem(key, texture, blend, static_cast<uint32_t>(ibase), static_cast<uint32_t>(indexCount));
    _pendingVertexBase = vbase;
    _pendingIndexBase = ibase;
    return {_vertices.data() + vbase, _indices.data() + ibase};
}

void DrawList::EndMesh() {
    for (size_t i = _pendingVertexBase; i < _vertices.size(); ++i) {
        Vector2 p = _toDevice.Apply({_vertices[i].x, _vertices[i].y});
        _vertices[i].x = p.x;
        _vertices[i].y = p.y;
    }
    const int base = static_cast<int>(_pendingVertexBase);
    // Turns the mesh's own indices into positions in the shared vertex list: with 100 vertices
    // before it, 0, 1, 2 become 100, 101, 102.
    for (size_t i = _pendingIndexBase; i < _indices.size(); ++i) _indices[i] += base;
    // With the bases moved to the end, calling EndMesh again straight away changes nothing.
    _pendingVertexBase = _vertices.size();
    _pendingIndexBase = _indices.size();
}

int DrawList::Sort(bool batchByTexture) {
    // LSD radix sort on (k1, k2), least significant byte first, skipping byte positions
    // where every key agrees (usually most: depth, layer and texture rarely vary).
    // Stable, so each pass keeps the order of the ones before. Without batching the
    // texture bits are ignored and submission order (the id) decides.
    const size_t n = _items.size();
    // The short mask keeps only the low 32 bits of k2, where the id sits; texture and blend drop
    // out.
    const uint64_t k2mask = batchByTexture ? ~0ull : 0xffffffffull;
    if (n > 1) {
        // One scan fills the counts for all 16 passes, which works because reordering items never
        // changes how many have a given byte. Tables 0 to 7 are for k2 and 8 to 15 for k1, so k1
        // is sorted last and dominates.
        uint32_t counts[16][256] = {};
        for (const Item& it : _items) {
            const uint64_t a = it.k2 & k2mask, b = it.k1;
            for (int byte = 0; byte < 8; ++byte) {
                ++counts[byte][(a >> (8 * byte)) & 0xff];
                ++counts[8 + byte][(b >> (8 * byte)) & 0xff];
            }
        }
        _scratch.resize(n);
        Item* src = _items.data();
        Item* dst = _scratch.data();
        for (int pass = 0; pass < 16; ++pass) {
            uint32_t* c = counts[pass];
            const int shift = 8 * (pass & 7);
            const uint64_t first = pass < 8 ? (src[0].k2 & k2mask) : src[0].k1;
            if (c[(first >> shift) & 0xff] == n) continue;  // all keys share this byte
            uint32_t offset[256];
            uint32_t sum = 0;
            // Each byte value gets the position where its run starts: with three 0s and two 1s,
            // the 0s start at 0 and the 1s at 3.
            for (int v = 0; v < 256; ++v) {
                offset[v] = sum;
                sum += c[v];
            }
            for (size_t i = 0; i < n; ++i) {
                const uint64_t key = pass < 8 ? (src[i].k2 & k2mask) : src[i].k1;
                dst[offset[(key >> shift) & 0xff]++] = src[i];
            }
            std::swap(src, dst);
        }
        // Each pass that isn't skipped swaps the buffers, so after an odd number of them the
        // result lies in the scratch buffer and has to be copied back.
        if (src != _items.data()) std::copy(src, src + n, _items.data());
    }
    int calls = 0;
    for (size_t i = 0; i < _items.size(); ++i)
        if (i == 0 || _items[i].texture != _items[i - 1].texture || _items[i].blend != _items[i - 1].blend ||
            _items[i].clip != _items[i - 1].clip)
            ++calls;
    return calls;
}

// Merges only neighbouring items, since joining distant ones would break the sorted order:
// textures 1, 1, 2, 1 take three calls. A forced blend replaces the mode at drawing time, but
// batches still split on the items' own modes.
int DrawList::Submit(RenderDevice& device, int minLayer, int maxLayer, std::optional<BlendMode> forceBlend) {
    int calls = 0;
    size_t i = 0;
    while (i < _items.size()) {
        if (_items[i].layer < minLayer || _items[i].layer > maxLayer) {
            ++i;
            continue;
        }
        const uint32_t tex = _items[i].texture;
        const BlendMode blend = _items[i].blend;
        const uint16_t clip = _items[i].clip;
        _sortedIndices.clear();
        while (i < _items.size() && _items[i].texture == tex && _items[i].blend == blend && _items[i].clip == clip &&
               _items[i].layer >= minLayer && _items[i].layer <= maxLayer) {
            const Item& it = _items[i];
            _sortedIndices.insert(_sortedIndices.end(), _indices.begin() + it.firstIndex,
                                  _indices.begin() + it.firstIndex + it.indexCount);
            ++i;
        }
        const TextureId id = _textures ? _textures->Resolve(tex, device) : 0;
        if (clip) device.SetClipRect(&_clips[clip - 1u]);
        // The indices refer to the whole vertex list, so the full list goes along with every call
        // and only the indices differ.
        device.DrawTriangles(id, forceBlend ? *forceBlend : blend, _vertices.data(), static_cast<int>(_vertices.size()), _sortedIndices.data(),
                             static_cast<int>(_sortedIndices.size()));
        if (clip) device.SetClipRect(nullptr);
        ++calls;
    }
    return calls;
}

// --- TextureTable ---

uint32_t TextureTable::Slot(int page, const Material* material) {
    const uint8_t variant = static_cast<uint8_t>(material ? material->pageVariant() : PageVariant::Normal);
    const uint32_t outline = material ? material->outlineRGBA() : 0;
    // Slots are one-based, leaving 0 for no texture. The outline colour is part of the match, so
    // each colour on a page gets its own slot and texture.
    for (size_t i = 0; i < _entries.size(); ++i)
        if (_entries[i].page == page && _entries[i].variant == variant && _entries[i].outline == outline)
            return static_cast<uint32_t>(i + 1);
    _entries.push_back({page, variant, outline, 0, 0});
    return static_cast<uint32_t>(_entries.size());
}

TextureId TextureTable::Resolve(uint32_t slot, RenderDevice& device) {
    if (slot == 0 || slot > _entries.size()) return 0;
    Entry& e = _entries[slot - 1];
    TexturePage* page = TexturePages::Get(e.page);
    if (!page) return 0;
    // Created on first use, so slots can be handed out without a device. The upload below is
    // repeated only when the page's version has changed since the last one.
    if (!e.texture) e.texture = device.CreateTexture(page->width(), page->height(), false, false);
    if (e.uploadedVersion != page->version()) {
        const auto& px = page->Variant(static_cast<PageVariant>(e.variant), e.outline);
        device.UpdateTexture(e.texture, px.data());
        e.uploadedVersion = page->version();
    }
    return e.texture;
}

// Voids all slots handed out so far, so lists built with them must be begun again before drawing.
// With a null device the textures are forgotten without being destroyed.
void TextureTable::Reset(RenderDevice* device) {
    if (device)
        for (auto& e : _entries)
            if (e.texture) device->DestroyTexture(e.texture);
    _entries.clear();
}

}  // namespace engine
