#include "engine/entities/DiscSolver.h"

#include <algorithm>
#include <cmath>

namespace engine {

DiscSolverState& DiscSolver::StateOf(World& world) {
    if (!world._solver) world._solver = std::make_unique<DiscSolverState>();
    return *world._solver;
}

const std::vector<CollisionEvent>& DiscSolver::CollisionEvents(World& world) { return StateOf(world).collisions; }
const std::vector<TriggerEvent>& DiscSolver::TriggerEvents(World& world) { return StateOf(world).triggers; }

// Counting sort of the discs into square cells at least one contact wide, so a disc's partners lie in
// its own and the eight neighbouring cells. Stable: within a cell, discs keep the solver's order.
void DiscSolver::BuildGrid(State& s) {
    size_t n = s.b.size();
    float maxR = 0, minX = s.b[0].x, maxX = s.b[0].x, minZ = s.b[0].z, maxZ = s.b[0].z;
    for (size_t i = 0; i < n; ++i) {
        maxR = std::max(maxR, s.b[i].r);
        minX = std::min(minX, s.b[i].x);
        maxX = std::max(maxX, s.b[i].x);
        minZ = std::min(minZ, s.b[i].z);
        maxZ = std::max(maxZ, s.b[i].z);
    }
    float size = std::max(2 * maxR + s.margin, 1e-3f);
    // A scattered crowd must not make a huge grid: widen the cells until it holds a few per body.
    const double cap = 4.0 * double(n) + 64;
    while (double(std::floor((maxX - minX) / size) + 1) * double(std::floor((maxZ - minZ) / size) + 1) > cap) size *= 2;
    s.cellSize = size;
    s.minX = minX;
    s.minZ = minZ;
    s.nx = int((maxX - minX) / size) + 1;
    s.nz = int((maxZ - minZ) / size) + 1;
    size_t cells = size_t(s.nx) * size_t(s.nz);
    s.cellStart.assign(cells + 1, 0);
    s.cell.resize(n);
    for (size_t i = 0; i < n; ++i) {
        int cx = std::min(int((s.b[i].x - minX) / size), s.nx - 1);
        int cz = std::min(int((s.b[i].z - minZ) / size), s.nz - 1);
        s.cell[i] = uint32_t(cz * s.nx + cx);
        ++s.cellStart[s.cell[i] + 1];
    }
    for (size_t c = 0; c < cells; ++c) s.cellStart[c + 1] += s.cellStart[c];
    s.order.resize(n);
    s.cursor.assign(s.cellStart.begin(), s.cellStart.end() - 1);
    for (size_t i = 0; i < n; ++i) s.order[s.cursor[s.cell[i]]++] = uint32_t(i);
}

namespace {
// The unit normal from disc i to disc j; coincident centres get a fixed axis, so they still separate.
inline void Normal(float ex, float ez, float& nx, float& nz, float& d) {
    d = std::sqrt(ex * ex + ez * ez);
    if (d > 1e-6f) {
        nx = ex / d;
        nz = ez / d;
    } else {
        nx = 1;
        nz = 0;
    }
}
}  // namespace

// The discs ranked from the crowd's middle outward, in rings one cell wide (a stable counting sort, so
// the order follows from the solver's order alone). A crowd pulled together is pressed from its middle:
// a sweep over pairs in this order carries the stop from the middle to the rim in one pass, where the
// grid's order would need a sweep per layer of discs.
void DiscSolver::RankFromMiddle(State& s) {
    size_t n = s.b.size();
    double sx = 0, sz = 0;
    for (size_t i = 0; i < n; ++i) {
        sx += s.b[i].x;
        sz += s.b[i].z;
    }
    float cx = float(sx / double(n)), cz = float(sz / double(n));
    s.cx = cx;
    s.cz = cz;
    float extent = std::max(float(s.nx), float(s.nz)) * s.cellSize;
    uint32_t rings = uint32_t(extent / s.cellSize) + 2;
    float inv = 1 / s.cellSize;
    s.ringStart.assign(rings + 1, 0);
    s.ring.resize(n);
    for (size_t i = 0; i < n; ++i) {
        float ex = s.b[i].x - cx, ez = s.b[i].z - cz;
        s.ring[i] = std::min(uint32_t(std::sqrt(ex * ex + ez * ez) * inv), rings - 1);
        ++s.ringStart[s.ring[i] + 1];
    }
    for (uint32_t r = 0; r < rings; ++r) s.ringStart[r + 1] += s.ringStart[r];
    s.radial.resize(n);
    s.rank.resize(n);
    for (size_t i = 0; i < n; ++i) {
        uint32_t at = s.ringStart[s.ring[i]]++;
        s.radial[at] = uint32_t(i);
        s.rank[i] = at;
    }
}

void DiscSolver::FindPairs(State& s) {
    s.pairs.clear();
    size_t n = s.b.size();
    for (uint32_t r = 0; r < n; ++r) {
        uint32_t i = s.radial[r];
        int cx = int(s.cell[i] % uint32_t(s.nx)), cz = int(s.cell[i] / uint32_t(s.nx));
        const State::Body bi = s.b[i];
        for (int dz = -1; dz <= 1; ++dz) {
            int z = cz + dz;
            if (z < 0 || z >= s.nz) continue;
            int x0 = std::max(cx - 1, 0), x1 = std::min(cx + 1, s.nx - 1);
            // The three cells of a row are adjacent in the cell order: one run of discs.
            uint32_t begin = s.cellStart[uint32_t(z * s.nx + x0)], end = s.cellStart[uint32_t(z * s.nx + x1) + 1];
            for (uint32_t k = begin; k < end; ++k) {
                uint32_t j = s.order[k];
                if (s.rank[j] <= r) continue;
                float ex = s.b[j].x - bi.x, ez = s.b[j].z - bi.z;
                float reach = bi.r + s.b[j].r + s.margin;
                if (ex * ex + ez * ez >= reach * reach) continue;
                State::Pair p{i, j, 0, 0, 0};
                float d;
                Normal(ex, ez, p.nx, p.nz, d);
                p.gap = d - bi.r - s.b[j].r;
                s.pairs.push_back(p);
            }
        }
    }
    // Pairs come out by the first disc's rank, then by the fixed cell walk: a stable order.
}

void DiscSolver::FindTriggers(World& world, State& s) {
    s.triggers.clear();
    auto* volumes = world.FindPool<TriggerVolume>();
    auto* poses = world.FindPool<LocalTransform>();
    if (!volumes || !poses || s.b.empty()) return;
    for (size_t t = 0; t < volumes->dense.size(); ++t) {
        Entity te = volumes->dense[t];
        if (world._slots[te.index].prefab || world.Has<DiscBody>(te)) continue;
        const LocalTransform* pose = poses->Find(te.index);
        if (!pose) continue;
        const TriggerVolume& v = volumes->data[t];
        glm::mat3 rot = glm::mat3_cast(pose->rotation);
        glm::vec3 he = v.halfExtents * pose->scale;
        float radius = v.radius * pose->scale;
        float ax, az;  // half size of the volume's footprint on the ground
        if (v.shape == TriggerVolume::Shape::Disc) {
            ax = az = radius;
        } else {
            ax = std::abs(rot[0][0]) * he.x + std::abs(rot[1][0]) * he.y + std::abs(rot[2][0]) * he.z;
            az = std::abs(rot[0][2]) * he.x + std::abs(rot[1][2]) * he.y + std::abs(rot[2][2]) * he.z;
        }
        float maxR = s.cellSize / 2;
        int x0 = std::max(0, int(std::floor((pose->position.x - ax - maxR - s.minX) / s.cellSize)));
        int x1 = std::min(s.nx - 1, int(std::floor((pose->position.x + ax + maxR - s.minX) / s.cellSize)));
        int z0 = std::max(0, int(std::floor((pose->position.z - az - maxR - s.minZ) / s.cellSize)));
        int z1 = std::min(s.nz - 1, int(std::floor((pose->position.z + az + maxR - s.minZ) / s.cellSize)));
        glm::mat3 inv = glm::transpose(rot);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) {
                uint32_t c = uint32_t(z * s.nx + x);
                for (uint32_t k = s.cellStart[c]; k < s.cellStart[c + 1]; ++k) {
                    uint32_t i = s.order[k];
                    bool inside;
                    if (v.shape == TriggerVolume::Shape::Disc) {
                        float ex = s.b[i].x - pose->position.x, ez = s.b[i].z - pose->position.z;
                        float reach = radius + s.b[i].r;
                        inside = ex * ex + ez * ez < reach * reach;
                    } else {
                        // The disc as a ball resting on the ground, against the oriented box.
                        glm::vec3 local = inv * (glm::vec3(s.b[i].x, s.b[i].r, s.b[i].z) - pose->position);
                        glm::vec3 nearest = glm::clamp(local, -he, he);
                        glm::vec3 off = local - nearest;
                        inside = glm::dot(off, off) < s.b[i].r * s.b[i].r;
                    }
                    if (inside) s.triggers.push_back({te, s.entity[i]});
                }
            }
    }
}

void DiscSolver::Step(World& world, float dt) {
    State& s = StateOf(world);
    s.entity.clear();
    s.b.clear();
    s.collisions.clear();
    s.triggers.clear();
    auto* discs = world.FindPool<DiscBody>();
    auto* poses = world.FindPool<LocalTransform>();
    auto* vels = world.FindPool<PhysicsVelocity>();
    if (discs && poses && vels)
        for (size_t k = 0; k < discs->dense.size(); ++k) {
            Entity e = discs->dense[k];
            if (world._slots[e.index].prefab) continue;
            LocalTransform* p = poses->Find(e.index);
            PhysicsVelocity* v = vels->Find(e.index);
            if (!p || !v) continue;
            const DiscBody& b = discs->data[k];
            s.entity.push_back(e);
            s.b.push_back({p->position.x, p->position.z, v->linear.x, v->linear.z, b.radius * p->scale,
                           b.mass > 0 ? 1 / b.mass : 0, b.raisesEvents});
        }
    size_t n = s.entity.size();
    if (n == 0) {
        s.nx = s.nz = 0;
        return;
    }
    // Pairs that can meet within the step: a contact seen late would let fast discs sink into each other.
    float maxSpeed2 = 0;
    for (size_t i = 0; i < n; ++i) maxSpeed2 = std::max(maxSpeed2, s.b[i].vx * s.b[i].vx + s.b[i].vz * s.b[i].vz);
    // Half a step of the fastest disc: the sweeps from the middle outward stop what closes faster, and a
    // head-on pair that still meets is separated by the overlap pass.
    s.margin = kContactMargin + std::sqrt(maxSpeed2) * dt;
    // Room for a crushed crowd's pairs and the largest grid, so steady stepping never grows a buffer.
    if (s.pairs.capacity() < 16 * n) s.pairs.reserve(16 * n), s.previous.reserve(16 * n), s.collisions.reserve(16 * n);
    if (s.cellStart.capacity() < 4 * n + 66) s.cellStart.reserve(4 * n + 66), s.cursor.reserve(4 * n + 66);
    BuildGrid(s);
    RankFromMiddle(s);
    FindPairs(s);

    // Velocity pass: no pair may close faster than its gap allows within the step. Approach speed is
    // removed; separation is never added beyond undoing this step's own push (the accumulated impulse of
    // a pair stays at or above 0). Each pair starts from last step's impulse: a crowd pressed into its
    // leader needs about the same every step, so few sweeps suffice. The sweeps alternate direction so
    // that a push travels through the crowd both ways.
    float invDt = dt > 0 ? 1 / dt : 0;
    size_t m = s.pairs.size();
    for (State::Pair& p : s.pairs) {
        p.other = s.entity[p.j].index;
        uint32_t e = s.entity[p.i].index;
        if (e < s.previousFirst.size())
            for (uint32_t k = s.previousFirst[e], end = k + s.previousCount[e]; k < end; ++k)
                if (s.previous[k].other == p.other) {
                    p.impulse = s.previous[k].impulse * kWarmStart;
                    break;
                }
        float k = p.impulse;
        s.b[p.i].vx -= p.nx * k * s.b[p.i].w;
        s.b[p.i].vz -= p.nz * k * s.b[p.i].w;
        s.b[p.j].vx += p.nx * k * s.b[p.j].w;
        s.b[p.j].vz += p.nz * k * s.b[p.j].w;
    }
    for (State::Pair& p : s.pairs) {
        float wsum = s.b[p.i].w + s.b[p.j].w;
        p.mass = wsum > 0 ? 1 / wsum : 0;  // a pair of immovable discs gets no impulse
        p.bias = -std::max(p.gap, 0.f) * invDt;
    }
    for (int it = 0; it < kVelocityIterations; ++it)
        for (size_t q = 0; q < m; ++q) {
            State::Pair& p = s.pairs[it % 2 == 0 ? q : m - 1 - q];
            State::Body& bi = s.b[p.i];
            State::Body& bj = s.b[p.j];
            float vn = (bj.vx - bi.vx) * p.nx + (bj.vz - bi.vz) * p.nz;
            float total = std::max(p.impulse + (p.bias - vn) * p.mass, 0.f);
            float k = total - p.impulse;
            p.impulse = total;
            bi.vx -= p.nx * k * bi.w;
            bi.vz -= p.nz * k * bi.w;
            bj.vx += p.nx * k * bj.w;
            bj.vz += p.nz * k * bj.w;
        }
    // A last sweep from the middle outward treats the inner disc of each pair as immovable: what pressure
    // the sweeps above left unresolved is stopped at once instead of squeezing the crowd step by step.
    for (size_t q = 0; q < m; ++q) {
        const State::Pair& p = s.pairs[q];
        State::Body& bi = s.b[p.i];
        State::Body& bj = s.b[p.j];
        float vn = (bj.vx - bi.vx) * p.nx + (bj.vz - bi.vz) * p.nz;
        float k = std::max(p.bias - vn, 0.f);
        // Whichever of the two lies farther from the middle gives way, outward.
        bool jOuter = p.nx * (bi.x + bj.x - 2 * s.cx) + p.nz * (bi.z + bj.z - 2 * s.cz) >= 0;
        State::Body& outer = jOuter ? bj : bi;
        if (outer.w <= 0) continue;
        float sign = jOuter ? 1.f : -1.f;
        outer.vx += sign * p.nx * k;
        outer.vz += sign * p.nz * k;
    }
    // Keep this step's impulses for the next.
    s.previous.assign(s.pairs.begin(), s.pairs.end());
    uint32_t maxIndex = 0;
    for (const Entity& e : s.entity) maxIndex = std::max(maxIndex, e.index);
    s.previousFirst.assign(maxIndex + 1, 0);
    s.previousCount.assign(maxIndex + 1, 0);
    for (size_t q = m; q-- > 0;) {
        uint32_t e = s.entity[s.pairs[q].i].index;
        s.previousFirst[e] = uint32_t(q);
        ++s.previousCount[e];
    }
    for (size_t i = 0; i < n; ++i) {
        s.b[i].x += s.b[i].vx * dt;
        s.b[i].z += s.b[i].vz * dt;
    }
    // Overlap pass: positions only. The last sweep, from the middle outward, moves only the outer disc of
    // each pair, so what overlap the sweeps before it left is pushed out to the rim in one pass.
    for (int it = 0; it <= kOverlapIterations; ++it) {
        const bool shock = it == kOverlapIterations;
        for (size_t q = 0; q < m; ++q) {
            const State::Pair& p = s.pairs[it % 2 == 0 || shock ? q : m - 1 - q];
            State::Body& bi = s.b[p.i];
            State::Body& bj = s.b[p.j];
            float ex = bj.x - bi.x, ez = bj.z - bi.z, reach = bi.r + bj.r;
            float d2 = ex * ex + ez * ez;
            if (d2 >= reach * reach || p.mass == 0) continue;
            float nx, nz, d;
            Normal(ex, ez, nx, nz, d);
            float depth = reach - d;
            if (shock) {
                bool jOuter = nx * (bi.x + bj.x - 2 * s.cx) + nz * (bi.z + bj.z - 2 * s.cz) >= 0;
                State::Body& outer = jOuter ? bj : bi;
                if (outer.w <= 0) continue;
                float sign = jOuter ? 1.f : -1.f;
                outer.x += sign * nx * depth;
                outer.z += sign * nz * depth;
                continue;
            }
            float k = depth * p.mass;
            bi.x -= nx * k * bi.w;
            bi.z -= nz * k * bi.w;
            bj.x += nx * k * bj.w;
            bj.z += nz * k * bj.w;
        }
    }

    for (size_t i = 0; i < n; ++i) {
        uint32_t idx = s.entity[i].index;
        LocalTransform& p = *poses->Find(idx);
        PhysicsVelocity& v = *vels->Find(idx);
        p.position.x = s.b[i].x;
        p.position.z = s.b[i].z;
        v.linear.x = s.b[i].vx;
        v.linear.z = s.b[i].vz;
    }
    for (const State::Pair& p : s.pairs) {
        if (p.gap >= kContactMargin) continue;  // near, not touching
        if (s.b[p.i].events || s.b[p.j].events) s.collisions.push_back({s.entity[p.i], s.entity[p.j]});
    }
    // The volumes test the discs where they now stand.
    if (auto* volumes = world.FindPool<TriggerVolume>(); volumes && volumes->Size() > 0) {
        s.margin = kContactMargin;
        BuildGrid(s);
        FindTriggers(world, s);
    }
}

}  // namespace engine
