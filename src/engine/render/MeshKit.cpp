/*
 * Builds triangle meshes as plain arrays on the CPU, then combines and reshades them. Round shapes
 * reduce to a profile that Revolve spins into a grid of vertices, while flat ends become rings
 * that EarClip fills; both send their faces through Triangle, which settles winding and drops
 * slivers, so the shape code need not care about corner order. That makes normals a prerequisite:
 * a vertex must carry its normal before a triangle refers to it. Append, SmoothNormals and Flat
 * work on finished meshes and take the winding from the indices they are given.
 */
#include "engine/render/MeshKit.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

namespace engine::render::MeshKit {
namespace {
constexpr float kPi = 3.14159265358979f;

// Pushes to all four arrays together, so they stay equally long and the returned index is valid in
// each of them.
uint32_t Vertex(MeshData& d, Vec3 p, Vec3 n, Color c, Vec2 uv = Vec2{0}) {
    d.positions.push_back(p);
    d.normals.push_back(n);
    d.colors.push_back(c);
    d.uvs.push_back(uv);
    return uint32_t(d.positions.size() - 1);
}

/// Adds a triangle unless it has no area, wound so that its face agrees with its vertices' normals
/// (outward by the right-hand rule, as the renderer expects), whatever order the caller gave.
void Triangle(MeshData& d, uint32_t a, uint32_t b, uint32_t c) {
    Vec3 pa = d.positions[a], pb = d.positions[b], pc = d.positions[c];
    Vec3 face = glm::cross(pb - pa, pc - pa);
    // The cross product's length is twice the area, so this drops triangles whose doubled area is
    // under 1e-7. Revolve and RoundedBox count on it: their grids hold collapsed cells at poles
    // and seams.
    if (glm::dot(face, face) < 1e-14f) return;
    Vec3 hint = d.normals[a] + d.normals[b] + d.normals[c];
    // Summing the three normals gives the outward side even where they differ, as on a curved
    // patch. Swapping two corners reverses the face without moving a vertex.
    if (glm::dot(face, hint) < 0) std::swap(b, c);
    d.indices.insert(d.indices.end(), {a, b, c});
}

// The corners must follow each other around the perimeter, since the split runs from a to c; a
// zigzag order would give two overlapping triangles.
void Quad(MeshData& d, uint32_t a, uint32_t b, uint32_t c, uint32_t e) {
    Triangle(d, a, b, c);
    Triangle(d, a, c, e);
}

/// Connects a grid of rows x cols vertices starting at first (row-major) into quads.
void Grid(MeshData& d, uint32_t first, int rows, int cols) {
    for (int i = 0; i + 1 < rows; ++i)
        for (int j = 0; j + 1 < cols; ++j) {
            // With 4 columns, row 1 and column 2 is vertex first + 6, and its quad uses 6, 7, 11
            // and 10.
            uint32_t a = first + uint32_t(i * cols + j);
            Quad(d, a, a + 1, a + uint32_t(cols) + 1, a + uint32_t(cols));
        }
}

/// Revolves profile points (radius, height) with their 2D normals around y.
MeshData Revolve(const std::vector<Vec2>& points, const std::vector<Vec2>& normals, Color color, int segments) {
    MeshData d;
    segments = std::max(segments, 3);
    // One column more than there are segments: the last repeats the first one's position, so u can
    // run from 0 to 1 instead of jumping back across the last strip.
    const int rows = int(points.size()), cols = segments + 1;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            float a = float(j) / segments * 2 * kPi;
            float c = std::cos(a), s = std::sin(a);
            Vec3 p{points[i].x * c, points[i].y, points[i].x * s};
            Vec3 n = glm::normalize(Vec3{normals[i].x * c, normals[i].y, normals[i].x * s});
            Vertex(d, p, n, color, {float(j) / segments, rows > 1 ? float(i) / (rows - 1) : 0});
        }
    Grid(d, 0, rows, cols);
    return d;
}

/// A flat polygon cap (indices into d, already placed) triangulated by ear clipping.
void EarClip(MeshData& d, std::vector<uint32_t> ring, Vec3 normal) {
    // Twice the signed area of a triangle seen against the normal: positive when a, b, c turn
    // counter-clockwise, negative for a reflex corner, near zero for a straight one.
    auto area2 = [&](uint32_t a, uint32_t b, uint32_t c) {
        return glm::dot(glm::cross(d.positions[b] - d.positions[a], d.positions[c] - d.positions[a]), normal);
    };
    // Make the ring counter-clockwise about the normal.
    float total = 0;
    // A fan from the first vertex. Parts outside a concave outline count negative and cancel, so
    // the sum's sign is that of the whole ring.
    for (size_t i = 0; i < ring.size(); ++i) total += area2(ring[0], ring[i], ring[(i + 1) % ring.size()]);
    if (total < 0) std::reverse(ring.begin(), ring.end());
    auto inside = [&](uint32_t p, uint32_t a, uint32_t b, uint32_t c) {
        // Points on an edge count as inside, so an ear that merely touches another vertex is
        // refused.
        return area2(a, b, p) >= 0 && area2(b, c, p) >= 0 && area2(c, a, p) >= 0;
    };
    while (ring.size() > 3) {
        bool clipped = false;
        for (size_t i = 0; i < ring.size() && !clipped; ++i) {
            uint32_t a = ring[(i + ring.size() - 1) % ring.size()], b = ring[i], c = ring[(i + 1) % ring.size()];
            // A reflex or straight corner cannot be an ear. A straight one stays in the ring until
            // clipping a neighbour gives it an angle.
            if (area2(a, b, c) <= 1e-9f) continue;
            bool ear = true;
            // Corners are told apart by index, not by position, so the ring should name each
            // vertex once.
            for (uint32_t p : ring)
                if (p != a && p != b && p != c && inside(p, a, b, c)) ear = false;
            if (!ear) continue;
            Triangle(d, a, b, c);
            // Removing the tip leaves a smaller ring with the same winding, and the search starts
            // over from its first corner.
            ring.erase(ring.begin() + long(i));
            clipped = true;
        }
        if (!clipped) break;  // not a simple polygon: keep what was clipped
    }
    if (ring.size() == 3) Triangle(d, ring[0], ring[1], ring[2]);
}
}  // namespace

MeshData Box(Vec3 size, Color color) {
    MeshData d;
    Vec3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.f, 1.f}) {
            Vec3 n{0};
            n[axis] = sign;
            Vec3 u{0}, v{0};
            u[(axis + 1) % 3] = 1;
            v[(axis + 2) % 3] = 1;
            // The component-wise product gives the face centre. For size (2, 4, 6), axis 1 and
            // sign +1, the centre is (0, 2, 0), du is (0, 0, 3) and dv is (1, 0, 0). Each face has
            // its own four vertices, which keeps the edges hard.
            Vec3 c = n * h;
            Vec3 du = u * h, dv = v * h;
            uint32_t a = Vertex(d, c - du - dv, n, color, {0, 0});
            uint32_t b = Vertex(d, c + du - dv, n, color, {1, 0});
            uint32_t e = Vertex(d, c + du + dv, n, color, {1, 1});
            uint32_t f = Vertex(d, c - du + dv, n, color, {0, 1});
            Quad(d, a, b, e, f);
        }
    return d;
}

MeshData RoundedBox(Vec3 size, float radius, Color color, int segments) {
    // At most half the smallest side, so that no component of inner goes negative and the corner
    // centres never cross over.
    radius = std::clamp(radius, 0.f, std::min({size.x, size.y, size.z}) * 0.5f);
    if (radius <= 1e-5f) return Box(size, color);
    segments = std::max(segments, 1);
    const Vec3 inner = size * 0.5f - Vec3{radius};
    // A sphere split at its equator and meridians, the halves pushed apart to the inner box's corners:
    // the duplicated seam rows and columns become the flat faces.
    MeshData d;
    // Each quarter turn takes segments + 1 columns, and one more column closes the ring. With 2
    // segments that is 6 rows by 13 columns.
    const int rows = 2 * (segments + 1), cols = 4 * (segments + 1) + 1;
    for (int i = 0; i < rows; ++i) {
        bool top = i <= segments;
        // Rows 0 to segments go from the top pole to the equator, the rest from the equator to the
        // bottom pole. The equator occurs twice, once at each height, and the strip between the
        // two rows is the upright wall.
        float lat = top ? kPi / 2 * (1 - float(i) / segments) : -kPi / 2 * float(i - segments - 1) / segments;
        for (int j = 0; j < cols; ++j) {
            int quadrant = std::min(j / (segments + 1), 3), k = j == cols - 1 ? 0 : j % (segments + 1);
            // The last column repeats column 0 exactly, corner offset included; as the end of
            // quadrant 3 it would land on the wrong corner.
            if (j == cols - 1) quadrant = 0;
            float lon = kPi / 2 * (quadrant + float(k) / segments);
            Vec3 n{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
            // Quadrants run from +x towards +z, so the signs of x and z are (+,+), (-,+), (-,-),
            // (+,-).
            Vec3 offset{(quadrant == 0 || quadrant == 3) ? inner.x : -inner.x, top ? inner.y : -inner.y,
                        quadrant < 2 ? inner.z : -inner.z};
            Vertex(d, offset + n * radius, n, color, {float(j) / (cols - 1), float(i) / (rows - 1)});
        }
    }
    Grid(d, 0, rows, cols);
    // The flat top and bottom between the four pole corners.
    for (int row : {0, rows - 1}) {
        uint32_t c[4];
        // On a pole row all columns of a quadrant share one point, so the first column of each
        // quadrant is enough to name the four corners.
        for (int q = 0; q < 4; ++q) c[q] = uint32_t(row * cols + q * (segments + 1));
        Quad(d, c[0], c[1], c[2], c[3]);
    }
    return d;
}

MeshData Sphere(float radius, Color color, int segments, int rings) {
    rings = std::max(rings, 2);
    std::vector<Vec2> p, n;
    for (int i = 0; i <= rings; ++i) {
        float a = -kPi / 2 + kPi * float(i) / rings;
        n.push_back({std::cos(a), std::sin(a)});
        p.push_back(n.back() * radius);
    }
    // The float cosine of a quarter turn is not exactly zero. Setting the radius to zero closes
    // the poles and lets Triangle drop the collapsed half of each cell there.
    p.front().x = p.back().x = 0;
    return Revolve(p, n, color, segments);
}

MeshData Capsule(float radius, float height, Color color, int segments, int rings) {
    rings = std::max(rings, 1);
    // Distance from the middle to each hemisphere's centre: radius 0.5 and height 2 give 0.5. A
    // height under twice the radius gives 0, which leaves a full sphere.
    float half = std::max(height * 0.5f - radius, 0.f);
    std::vector<Vec2> p, n;
    for (int i = 0; i <= rings; ++i) {
        float a = -kPi / 2 + kPi / 2 * float(i) / rings;
        n.push_back({std::cos(a), std::sin(a)});
        p.push_back(n.back() * radius - Vec2{0, half});
    }
    // Starts at the equator again, at the upper height. The strip between the two equator rows,
    // whose normals are both horizontal, becomes the straight wall.
    for (int i = 0; i <= rings; ++i) {
        float a = kPi / 2 * float(i) / rings;
        n.push_back({std::cos(a), std::sin(a)});
        p.push_back(n.back() * radius + Vec2{0, half});
    }
    p.front().x = p.back().x = 0;
    return Revolve(p, n, color, segments);
}

MeshData Cone(float radius, float height, Color color, int segments, float topRadius) {
    segments = std::max(segments, 3);
    topRadius = std::max(topRadius, 0.f);
    // The side's direction (topRadius - radius, height) turned a quarter outward. Radius 1, height
    // 1 and a pointed top give (0.71, 0.71); equal radii give a horizontal normal.
    Vec2 slope = glm::normalize(Vec2{height, radius - topRadius});
    MeshData d = Revolve({{radius, 0}, {topRadius, height}}, {slope, slope}, color, segments);
    // Caps get vertices of their own because their normals differ from the side's at the same rim.
    // The ring does not repeat its first vertex, as EarClip closes it by itself.
    auto cap = [&](float y, float r, float ny) {
        if (r <= 0) return;
        std::vector<uint32_t> ring;
        for (int j = 0; j < segments; ++j) {
            float a = float(j) / segments * 2 * kPi;
            ring.push_back(Vertex(d, {r * std::cos(a), y, r * std::sin(a)}, {0, ny, 0}, color,
                                  {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}));
        }
        EarClip(d, ring, {0, ny, 0});
    };
    cap(0, radius, -1);
    cap(height, topRadius, 1);
    return d;
}

MeshData Cylinder(float radius, float height, Color color, int segments) {
    MeshData d = Cone(radius, height, color, segments, radius);
    for (Vec3& p : d.positions) p.y -= height * 0.5f;
    return d;
}

MeshData Lathe(std::span<const Vec2> profile, Color color, int segments) {
    std::vector<Vec2> p(profile.begin(), profile.end()), n(p.size(), Vec2{1, 0});
    if (p.size() < 2) return {};
    for (Vec2& q : p) q.x = std::max(q.x, 0.f);
    for (size_t i = 0; i < p.size(); ++i) {
        // The direction from the previous to the next point, or to the point itself at either end.
        // A quarter turn clockwise makes it point outward: going straight up, (0, 1) becomes (1,
        // 0).
        Vec2 t = p[std::min(i + 1, p.size() - 1)] - p[i > 0 ? i - 1 : 0];
        Vec2 out{t.y, -t.x};
        float len = glm::length(out);
        n[i] = len > 1e-6f ? out / len : Vec2{1, 0};
        // On the axis the surface closes; its normal points along it.
        if (p[i].x <= 1e-6f) n[i] = {0, i == 0 ? -1.f : (i + 1 == p.size() ? 1.f : (n[i].y >= 0 ? 1.f : -1.f))};
    }
    return Revolve(p, n, color, segments);
}

MeshData Extrude(std::span<const Vec2> outline, float depth, Color color, float bevel) {
    MeshData d;
    const size_t count = outline.size();
    if (count < 3) return d;
    std::vector<Vec2> ring(outline.begin(), outline.end());
    float area = 0;
    // Shoelace sum, twice the signed area: 2 for a counter-clockwise unit square, -2 for a
    // clockwise one. The inset and side normals below depend on this winding.
    for (size_t i = 0; i < count; ++i)
        area += ring[i].x * ring[(i + 1) % count].y - ring[(i + 1) % count].x * ring[i].y;
    if (area < 0) std::reverse(ring.begin(), ring.end());  // counter-clockwise from +z
    const float half = depth * 0.5f;
    bevel = std::clamp(bevel, 0.f, half);
    // The inset outline of a bevel: each corner moved inward along its bisector.
    std::vector<Vec2> inset(ring);
    if (bevel > 0)
        for (size_t i = 0; i < count; ++i) {
            Vec2 a = ring[(i + count - 1) % count], b = ring[i], c = ring[(i + 1) % count];
            Vec2 e0 = glm::normalize(b - a), e1 = glm::normalize(c - b);
            Vec2 n0{-e0.y, e0.x}, n1{-e1.y, e1.x};  // inward for a counter-clockwise outline
            Vec2 bisector = n0 + n1;
            float len = glm::length(bisector);
            bisector = len > 1e-5f ? bisector / len : n0;
            // Lengthens the step so that both edges move in by bevel: at a right angle the dot
            // product is 0.71 and the step 1.41 bevels. The floor of 0.35 stops a needle-sharp
            // corner from shooting across the shape, at about 2.9 bevels.
            float miter = bevel / std::max(glm::dot(bisector, n0), 0.35f);
            inset[i] = b + bisector * miter;
        }
    // Where the straight wall ends. Depth 1 and bevel 0.1 put the wall between -0.4 and 0.4 and
    // the caps at -0.5 and 0.5.
    const float side = half - bevel;
    // Sides: one flat quad per edge.
    for (size_t i = 0; i < count; ++i) {
        Vec2 a = ring[i], b = ring[(i + 1) % count];
        Vec2 e = glm::normalize(b - a);
        Vec3 n{e.y, -e.x, 0};
        uint32_t v0 = Vertex(d, {a, -side}, n, color), v1 = Vertex(d, {b, -side}, n, color);
        uint32_t v2 = Vertex(d, {b, side}, n, color), v3 = Vertex(d, {a, side}, n, color);
        Quad(d, v0, v1, v2, v3);
        if (bevel > 0)
            for (float s : {-1.f, 1.f}) {
                Vec2 ia = inset[i], ib = inset[(i + 1) % count];
                Vec3 bn = glm::normalize(n + Vec3{0, 0, s});
                uint32_t w0 = Vertex(d, {a, s * side}, bn, color), w1 = Vertex(d, {b, s * side}, bn, color);
                uint32_t w2 = Vertex(d, {ib, s * half}, bn, color), w3 = Vertex(d, {ia, s * half}, bn, color);
                Quad(d, w0, w1, w2, w3);
            }
    }
    for (float s : {-1.f, 1.f}) {
        std::vector<uint32_t> cap;
        // Without a bevel, inset still equals the outline, so the caps meet the walls directly.
        // The outline coordinates double as texture coordinates.
        for (const Vec2& p : inset) cap.push_back(Vertex(d, {p, s * half}, {0, 0, s}, color, p));
        EarClip(d, cap, {0, 0, s});
    }
    return d;
}

void Append(MeshData& into, const MeshData& part, const Mat4& transform) {
    // Taken before anything is pushed, because part's indices count from its own first vertex.
    const auto base = uint32_t(into.positions.size());
    // Normals need the inverse transpose to stay perpendicular under uneven scale: stretching x by
    // 2 must halve a normal's x, not double it.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0;
    for (size_t i = 0; i < part.positions.size(); ++i) {
        into.positions.push_back(Vec3(transform * Vec4(part.positions[i], 1)));
        Vec3 n = i < part.normals.size() ? normalMatrix * part.normals[i] : Vec3{0, 1, 0};
        float len = glm::length(n);
        into.normals.push_back(len > 1e-8f ? n / len : Vec3{0, 1, 0});
        into.colors.push_back(i < part.colors.size() ? part.colors[i] : Color{});
        into.uvs.push_back(i < part.uvs.size() ? part.uvs[i] : Vec2{0});
    }
    for (size_t i = 0; i + 2 < part.indices.size(); i += 3) {
        uint32_t a = part.indices[i], b = part.indices[i + 1], c = part.indices[i + 2];
        // A mirroring transform turns each triangle over, while the normals still come out
        // pointing outward; the swap makes the two agree again.
        if (mirrored) std::swap(b, c);
        into.indices.insert(into.indices.end(), {base + a, base + b, base + c});
    }
}

void Paint(MeshData& data, Color color) { data.colors.assign(data.positions.size(), color); }

void SmoothNormals(MeshData& data) {
    // Vertices at the same place (a seam) share one normal; keyed by quantised position, in order.
    std::map<std::tuple<long, long, long>, Vec3> sums;
    auto key = [](Vec3 p) {
        // Cells of 1e-4 units absorb the rounding between a seam's first and last column, which
        // exact comparison would treat as different places.
        return std::tuple{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
    };
    for (size_t i = 0; i + 2 < data.indices.size(); i += 3) {
        const Vec3 a = data.positions[data.indices[i]], b = data.positions[data.indices[i + 1]],
                   c = data.positions[data.indices[i + 2]];
        Vec3 face = glm::cross(b - a, c - a);
        float len = glm::length(face);
        if (len < 1e-12f) continue;
        face /= len;
        // Weighted by the angle at each corner, so the result does not depend on how faces are split.
        const Vec3 corners[3] = {a, b, c};
        for (int k = 0; k < 3; ++k) {
            Vec3 e1 = corners[(k + 1) % 3] - corners[k], e2 = corners[(k + 2) % 3] - corners[k];
            float cosine = glm::dot(e1, e2) / std::max(glm::length(e1) * glm::length(e2), 1e-12f);
            // A square corner cut by the diagonal adds 45 + 45 degrees, the same as an uncut 90.
            // The clamp matters because rounding can push the cosine past 1, where acos returns
            // NaN.
            sums[key(corners[k])] += face * std::acos(std::clamp(cosine, -1.f, 1.f));
        }
    }
    data.normals.resize(data.positions.size());
    for (size_t i = 0; i < data.positions.size(); ++i) {
        // A vertex that no counted face touches gets a fresh zero sum here and so falls back to
        // straight up.
        Vec3 n = sums[key(data.positions[i])];
        float len = glm::length(n);
        data.normals[i] = len > 1e-12f ? n / len : Vec3{0, 1, 0};
    }
}

MeshData Flat(const MeshData& data) {
    MeshData out;
    for (size_t i = 0; i + 2 < data.indices.size(); i += 3) {
        uint32_t v[3] = {data.indices[i], data.indices[i + 1], data.indices[i + 2]};
        Vec3 face =
            glm::cross(data.positions[v[1]] - data.positions[v[0]], data.positions[v[2]] - data.positions[v[0]]);
        float len = glm::length(face);
        Vec3 n = len > 1e-12f ? face / len : Vec3{0, 1, 0};
        for (uint32_t k : v) {
            // No vertex is shared, so the indices simply count 0, 1, 2 and so on. Triangles
            // without area are kept, with an upward normal.
            out.indices.push_back(Vertex(out, data.positions[k], n, k < data.colors.size() ? data.colors[k] : Color{},
                                         k < data.uvs.size() ? data.uvs[k] : Vec2{0}));
        }
    }
    return out;
}

Mat4 Place(Vec3 position, Vec3 eulerDegrees, Vec3 scale) {
    // Read from the right: scale first, then rotate, then move, so scale acts along the part's own
    // axes and position is unaffected by either.
    return glm::translate(Mat4(1), position) * glm::mat4_cast(FromEuler(eulerDegrees)) * glm::scale(Mat4(1), scale);
}

}  // namespace engine::render::MeshKit
