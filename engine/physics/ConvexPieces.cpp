/*
 * Turns a polygon outline into convex pieces in three stages: clean and orient the points, cut
 * triangles off the corners, then join neighbouring pieces while the result stays convex and
 * within the corner limit. Once cleaned and oriented, the points stay fixed and pieces are rings
 * of indices into them, so shared edges are found by comparing integers rather than coordinates.
 * The cutting and joining rely on counter-clockwise order. The caller's list is touched only once
 * the split has succeeded.
 */
#include "engine/physics/ConvexPieces.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Twice the signed area of triangle abc: positive when the path turns left at b, negative when it
// turns right.
float Cross(Vector2 a, Vector2 b, Vector2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Twice the enclosed area, positive for counter-clockwise outlines: the unit square (0,0), (1,0),
// (1,1), (0,1) sums to 0 + 1 + 1 + 0 = 2.
float SignedArea2(const std::vector<Vector2>& p) {
    float a = 0.0f;
    for (size_t i = 0, n = p.size(); i < n; ++i) a += p[i].x * p[(i + 1) % n].y - p[(i + 1) % n].x * p[i].y;
    return a;
}

/// Drops repeated points and points on a straight line between their neighbours.
std::vector<Vector2> Clean(const std::vector<Vector2>& in, float eps) {
    std::vector<Vector2> p = in;
    bool changed = true;
    while (changed && p.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            size_t n = p.size();
            Vector2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
            // The cross product divided by the length of ac is b's distance from that line, so eps
            // acts as a distance. A spike out to b and back to the same point goes too, since both
            // sides are then zero.
            if ((b - a).sqrMagnitude() <= eps * eps || std::fabs(Cross(a, b, c)) <= eps * (c - a).magnitude()) {
                p.erase(p.begin() + static_cast<long>(i));
                changed = true;
                // Removing a point changes the corners of its neighbours, so the scan starts over.
                // Fewer than three points may remain, which the caller checks.
                break;
            }
        }
    }
    return p;
}

// Needs abc counter-clockwise; points on the border count as inside.
bool InsideOrOn(Vector2 p, Vector2 a, Vector2 b, Vector2 c, float eps) {
    return Cross(a, b, p) >= -eps && Cross(b, c, p) >= -eps && Cross(c, a, p) >= -eps;
}

/// True when two edges that share no corner cross or touch.
bool CrossesItself(const std::vector<Vector2>& p, float eps) {
    size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        Vector2 a = p[i], b = p[(i + 1) % n];
        for (size_t j = i + 1; j < n; ++j) {
            if (j == i || (j + 1) % n == i || (i + 1) % n == j) continue;
            Vector2 c = p[j], d = p[(j + 1) % n];
            float d1 = Cross(a, b, c), d2 = Cross(a, b, d), d3 = Cross(c, d, a), d4 = Cross(c, d, b);
            if (((d1 > eps && d2 < -eps) || (d1 < -eps && d2 > eps)) &&
                ((d3 > eps && d4 < -eps) || (d3 < -eps && d4 > eps)))
                return true;
        }
    }
    return false;
}

using Ring = std::vector<int>;

// Expects a counter-clockwise ring; a corner that is straight within eps still passes.
bool Convex(const Ring& r, const std::vector<Vector2>& pts, float eps) {
    for (size_t i = 0, n = r.size(); i < n; ++i)
        if (Cross(pts[static_cast<size_t>(r[i])], pts[static_cast<size_t>(r[(i + 1) % n])],
                  pts[static_cast<size_t>(r[(i + 2) % n])]) < -eps)
            return false;
    return true;
}

/// Drops corners where the merged outline runs straight on.
void DropStraight(Ring& r, const std::vector<Vector2>& pts, float eps) {
    // After an erase i stays put, because the next corner has moved into its slot.
    for (size_t i = 0; i < r.size() && r.size() > 3;) {
        size_t n = r.size();
        Vector2 a = pts[static_cast<size_t>(r[(i + n - 1) % n])], b = pts[static_cast<size_t>(r[i])],
                c = pts[static_cast<size_t>(r[(i + 1) % n])];
        if (std::fabs(Cross(a, b, c)) <= eps * (c - a).magnitude())
            r.erase(r.begin() + static_cast<long>(i));
        else
            ++i;
    }
}

/// Joins two pieces along a shared edge when the result stays convex and small enough.
bool TryMerge(const Ring& p, const Ring& q, const std::vector<Vector2>& pts, int maxVertices, float eps, Ring& out) {
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        int a = p[i], b = p[(i + 1) % n];
        for (size_t j = 0, m = q.size(); j < m; ++j) {
            // Both rings run counter-clockwise, so a shared edge appears as a, b in p and as b, a
            // in q. For {0,1,2} and {0,2,3} that edge is 2, 0 and the joined ring is 0, 1, 2, 3.
            if (q[j] != b || q[(j + 1) % m] != a) continue;
            out.clear();
            for (size_t k = 0; k < n; ++k) out.push_back(p[(i + 1 + k) % n]);      // b ... a
            for (size_t k = 2; k < m; ++k) out.push_back(q[(j + k) % m]);          // after a, up to before b
            DropStraight(out, pts, eps);
            // The first shared edge decides. On failure out holds the rejected ring, so callers
            // use it only after true.
            return static_cast<int>(out.size()) <= maxVertices && Convex(out, pts, eps);
        }
    }
    return false;
}

}  // namespace

bool SplitIntoConvexPieces(const std::vector<Vector2>& outline, int maxVertices,
                           std::vector<std::vector<Vector2>>& out) {
    maxVertices = std::max(3, maxVertices);
    float extent = 0.0f;
    for (Vector2 v : outline) extent = std::max({extent, std::fabs(v.x), std::fabs(v.y)});
    // The tolerance grows with the coordinates, as float error does: an extent of 50 gives 5e-5.
    const float eps = 1e-6f * std::max(1.0f, extent);

    std::vector<Vector2> pts = Clean(outline, eps);
    if (pts.size() < 3) return false;
    float area = SignedArea2(pts);
    if (std::fabs(area) <= eps * eps || CrossesItself(pts, eps)) return false;
    // From here on a positive cross product means a convex corner.
    if (area < 0) std::reverse(pts.begin(), pts.end());

    Ring all(pts.size());
    for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
    if (static_cast<int>(pts.size()) <= maxVertices && Convex(all, pts, eps)) {
        out.push_back(pts);
        return true;
    }

    // Ear clipping: cut off convex corners whose triangle holds no other point.
    std::vector<Ring> pieces;
    Ring left = all;
    // Each pass removes one corner, so n points end as n - 2 triangles, the last being what is
    // left.
    while (left.size() > 3) {
        bool cut = false;
        for (size_t i = 0, n = left.size(); i < n && !cut; ++i) {
            int ia = left[(i + n - 1) % n], ib = left[i], ic = left[(i + 1) % n];
            Vector2 a = pts[static_cast<size_t>(ia)], b = pts[static_cast<size_t>(ib)], c = pts[static_cast<size_t>(ic)];
            // Flat and inward corners cannot be cut off.
            if (Cross(a, b, c) <= eps) continue;
            bool empty = true;
            for (int k : left) {
                if (k == ia || k == ib || k == ic) continue;
                if (InsideOrOn(pts[static_cast<size_t>(k)], a, b, c, eps)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            pieces.push_back({ia, ib, ic});
            left.erase(left.begin() + static_cast<long>(i));
            cut = true;
        }
        // Nothing has been added to out yet, so failure leaves it as it was.
        if (!cut) return false;  // no ear left: the outline crosses itself
    }
    pieces.push_back(left);

    // Merge neighbouring triangles back into larger convex pieces.
    Ring merged;
    // Each join shifts the indices and may open further joins, so the search restarts. An L with
    // six corners gives four triangles, which can join into two four-cornered pieces.
    for (bool again = true; again;) {
        again = false;
        for (size_t i = 0; i < pieces.size() && !again; ++i) {
            for (size_t j = i + 1; j < pieces.size() && !again; ++j) {
                if (!TryMerge(pieces[i], pieces[j], pts, maxVertices, eps, merged)) continue;
                pieces[i] = merged;
                pieces.erase(pieces.begin() + static_cast<long>(j));
                again = true;
            }
        }
    }
    for (const Ring& r : pieces) {
        std::vector<Vector2> piece;
        for (int k : r) piece.push_back(pts[static_cast<size_t>(k)]);
        out.push_back(std::move(piece));
    }
    return true;
}

}  // namespace engine
