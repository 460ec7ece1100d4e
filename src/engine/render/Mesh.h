#pragma once
// Triangle geometry: positions, normals, vertex colours, uvs and indices, with its bounds. Kept in memory
// and uploaded when first drawn; change the data, then call Apply so the bounds and the GPU copy follow.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine::render {

/// An axis-aligned box.
struct Bounds {
    Vec3 center{0};
    Vec3 extents{0};  ///< Half the size.
    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    static Bounds FromMinMax(Vec3 min, Vec3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
    /// The box around this one after a transform.
    Bounds Transformed(const Mat4& m) const;
};

/// The plain data of a mesh; what the mesh kit builds and merges.
struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;  ///< One per position.
    std::vector<Color> colors;  ///< One per position; white where empty.
    std::vector<Vec2> uvs;      ///< One per position; zero where empty.
    std::vector<uint32_t> indices;

    int VertexCount() const { return int(positions.size()); }
    int TriangleCount() const { return int(indices.size() / 3); }
};

class Mesh {
public:
    Mesh() : Mesh(MeshData{}) {}
    explicit Mesh(MeshData data);
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    static std::shared_ptr<Mesh> Create(MeshData data) { return std::make_shared<Mesh>(std::move(data)); }

    const MeshData& Data() const { return _data; }
    /// Writable data; call Apply after changing it.
    MeshData& Edit() { return _data; }
    /// Recomputes the bounds and schedules a new upload. Missing normals become smooth ones.
    void Apply();

    const Bounds& GetBounds() const { return _bounds; }
    int TriangleCount() const { return _data.TriangleCount(); }
    /// Unique in the process, in creation order (a stable sort key).
    uint64_t Id() const { return _id; }

private:
    friend struct MeshAccess;
    MeshData _data;
    Bounds _bounds;
    uint64_t _id;
    uint32_t _version = 1;
    // GPU side, valid for one device generation.
    uint32_t _vao = 0, _vbo = 0, _ibo = 0;
    uint32_t _glGeneration = 0;
    uint32_t _uploadedVersion = 0;
    int _uploadedIndexCount = 0;
};

}  // namespace engine::render
