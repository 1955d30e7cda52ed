/*
 * Compares the draw list's ordering with a plain stable sort over the same random quads. A
 * recording device stands in for a real one and notes which quad comes when, so order can be
 * checked without pixels. The same number sequence continues through a run with batching and one
 * without, and both must match the reference.
 */
#include <algorithm>
#include <tuple>

#include "engine/core/Random.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteLibrary.h"
#include "RenderFixture.h"

namespace rendertest {

// Records the first vertex of every submitted quad, in draw order.
class RecordingDevice final : public RenderDevice {
public:
    std::vector<float> quadTags;
    bool producesPixels() const override { return false; }
    Vector2Int outputSize() const override { return {64, 64}; }
    TextureId CreateTexture(int, int, bool, bool) override { return 1; }
    void UpdateTexture(TextureId, const uint32_t*) override {}
    void DestroyTexture(TextureId) override {}
    Vector2Int TextureSize(TextureId) const override { return {1, 1}; }
    void SetTarget(TextureId) override {}
    void Clear(Color) override {}
    void DrawTriangles(TextureId, BlendMode, const RenderVertex* v, int, const int* idx, int n) override {
        // A quad is six indices, and the x of its first vertex carries the tag.
        for (int i = 0; i < n; i += 6) quadTags.push_back(v[idx[i]].x);
        ++_stats.drawCalls;
    }
    void SetClipRect(const Rect*) override {}
    void DrawTexture(TextureId, BlendMode, Rect) override {}
    void Present() override {}
    bool ReadPixels(std::vector<uint32_t>&, int&, int&) override { return false; }
};

TEST(DrawListTest, SortsByLayerOrderFartherDepthThenIdLikeAReferenceSort) {
    Rng rng(7);
    struct Ref {
        int layer, order;
        float depth;
        uint32_t id;
        float tag;
    };
    for (bool batch : {true, false}) {
        DrawList list;
        TextureTable textures;
        // The bounds are huge so that no quad is dropped for being out of view.
        list.Begin({}, {-1e9f, -1e9f, 2e9f, 2e9f}, &textures);
        std::vector<Ref> refs;
        for (int i = 0; i < 3000; ++i) {
            // The narrow ranges produce many ties, which pushes the decision down to depth and id.
            Ref r{rng.Range(0, 4), rng.Range(-300, 300), static_cast<float>(rng.Range(-3, 3)) * 0.5f,
                  static_cast<uint32_t>(rng.Range(1, 1 << 30)), static_cast<float>(i)};
            if (i % 5 == 0) r.order = -40000;  // clamps to the lowest order
            refs.push_back(r);
            const Vector2 c[4] = {{r.tag, 0}, {r.tag + 1, 0}, {r.tag + 1, 1}, {r.tag, 1}};
            list.AddQuad({r.layer, r.order, r.depth, r.id}, 1, BlendMode::Alpha, c, 0, 0, 1, 1, 0xffffffffu);
        }
        list.Sort(batch);
        RecordingDevice device;
        // One texture and one blend mode throughout, so a single draw call is enough even without
        // batching.
        EXPECT_EQ(list.Submit(device), 1);
        std::stable_sort(refs.begin(), refs.end(), [](const Ref& a, const Ref& b) {
            // Depth is negated to put farther quads first, and -40000 is raised to -32768 to
            // mirror the list's clamp.
            auto key = [](const Ref& r) { return std::make_tuple(r.layer, std::max(r.order, -32768), -r.depth, r.id); };
            return key(a) < key(b);
        });
        ASSERT_EQ(device.quadTags.size(), refs.size());
        for (size_t i = 0; i < refs.size(); ++i) ASSERT_EQ(device.quadTags[i], refs[i].tag) << "at " << i << " batch " << batch;
    }
}

}  // namespace rendertest
