#pragma once
// A ribbon through points with a width and colour per point, for lines and trails.
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

class Sprite;
class Material;

struct StripPoint {
    Vector2 position;
    float width;
    uint32_t rgba;
};

/// Adds the ribbon as one mesh; texture stretches along it (null: plain colour).
/// Returns false when it is out of view or has fewer than two points.
bool AddStrip(DrawList& list, const DrawKey& key, const std::vector<StripPoint>& points, bool loop,
              const Sprite* texture, const Material* material);

/// Linear interpolation over keys (time in [0,1], value); empty gives 1.
struct CurveKey {
    float time = 0;
    float value = 1;
};
float EvaluateCurve(const std::vector<CurveKey>& keys, float t);

struct GradientKey {
    float time = 0;
    Color color;
};
Color EvaluateGradient(const std::vector<GradientKey>& keys, float t);

}  // namespace engine
