/*
 * Collects triangles on the CPU during a frame and hands them to OpenGL in one pass. Add appends
 * to shared vertex, index and run lists, where a run is a stretch of indices drawn with one
 * texture, clip and space. DrawBatch2D uploads the lists whole, draws the runs in submission order
 * and empties them. InitBatch2D must succeed first, otherwise DrawBatch2D just discards what was
 * submitted.
 */
#include "engine/render/Batch2D.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/GlPrivate.h"
#include "engine/render/RendererPrivate.h"
#include "engine/render/Stats.h"
#include "engine/render/TexturePrivate.h"

namespace engine::render {
namespace {

// Matches the attribute layout set in InitBatch2D: position at byte 0, uv at 12, colour at 20, 24
// bytes in all. Change both together.
struct GpuVertex {
    float x, y, z;
    float u, v;
    uint8_t r, g, b, a;
};

// A range of gIndices drawn by one call. The texture pointer is not owned and is read again only
// in DrawBatch2D.
struct Run {
    const Texture* texture;
    std::optional<Rect> clip;
    Space2D space;
    uint32_t firstIndex;
    uint32_t indexCount;
};

std::vector<GpuVertex> gVertices;
std::vector<uint32_t> gIndices;
std::vector<Run> gRuns;

GLuint gProgram = 0, gVao = 0, gVbo = 0, gIbo = 0;
GLint gViewProjection = -1, gTexture = -1;

// Clamps before scaling so out-of-range colours saturate instead of wrapping: 1.2 gives 255, and
// 0.5 gives 127.5, rounded to 128.
uint8_t Byte(float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }

const char* kVertex = R"(#version 300 es
uniform mat4 uViewProjection;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* kFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 outColor;
void main() { outColor = texture(uTexture, vUv) * vColor; }
)";

// Once both are known to be set or both empty, testing a alone is enough before reading the two
// values.
bool SameClip(const std::optional<Rect>& a, const std::optional<Rect>& b) {
    return a.has_value() == b.has_value() && (!a || *a == *b);
}

}  // namespace

namespace Batch2D {

void Add(std::span<const Vertex2D> vertices, std::span<const uint32_t> indices, const Texture* texture,
         std::optional<Rect> clip, Space2D space) {
    if (indices.empty()) return;
    // Taken before anything is appended: base turns the caller's local indices into global ones.
    // With 4 vertices already stored, local index 2 becomes 6.
    auto base = uint32_t(gVertices.size());
    auto first = uint32_t(gIndices.size());
    for (const auto& v : vertices)
        gVertices.push_back({v.position.x, v.position.y, space == Space2D::Screen ? 0.f : v.position.z, v.uv.x, v.uv.y,
                             Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)});
    // Whole triangles only: a trailing partial one or an index past the vertices is dropped, not drawn
    // from another submission's vertices.
    size_t whole = indices.size() / 3 * 3, dropped = 0;
    for (size_t i = 0; i < whole; i += 3) {
        if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() || indices[i + 2] >= vertices.size()) {
            ++dropped;
            continue;
        }
        for (size_t k = 0; k < 3; ++k) gIndices.push_back(base + indices[i + k]);
    }
    // A leftover partial triangle counts as one more: 8 indices with one bad triangle report 2
    // dropped.
    if (dropped || indices.size() % 3)
        Log::Error("Batch2D: dropped {} triangle(s) with indices outside {} vertices",
                   dropped + (indices.size() % 3 ? 1 : 0), vertices.size());
    auto count = uint32_t(gIndices.size()) - first;
    if (!count) return;
    if (!gRuns.empty()) {
        // Only the newest run may grow, because its indices end exactly where the new ones begin
        // and drawing order must hold. Textures A, B, A therefore stay three runs.
        Run& last = gRuns.back();
        if (last.texture == texture && last.space == space && SameClip(last.clip, clip)) {
            last.indexCount += count;
            return;
        }
    }
    gRuns.push_back({texture, clip, space, first, count});
}

void AddQuad(Rect rect, Color color, const Texture* texture, Rect uv, std::optional<Rect> clip) {
    const Vertex2D v[4] = {
        {{rect.x, rect.y, 0}, {uv.x, uv.y}, color},
        {{rect.x + rect.width, rect.y, 0}, {uv.x + uv.width, uv.y}, color},
        {{rect.x + rect.width, rect.y + rect.height, 0}, {uv.x + uv.width, uv.y + uv.height}, color},
        {{rect.x, rect.y + rect.height, 0}, {uv.x, uv.y + uv.height}, color},
    };
    // Two triangles sharing the diagonal from bottom left to top right, counter-clockwise with y
    // up.
    const uint32_t i[6] = {0, 1, 2, 0, 2, 3};
    Add(v, i, texture, clip, Space2D::Screen);
}

int PendingDraws() { return int(gRuns.size()); }
int PendingTriangles() { return int(gIndices.size() / 3); }

// Clearing a vector keeps its capacity, so later frames can reuse the memory.
void Clear() {
    gVertices.clear();
    gIndices.clear();
    gRuns.clear();
}

}  // namespace Batch2D

namespace detail {

bool InitBatch2D() {
    gProgram = gl::Program("2d", kVertex, kFragment);
    if (!gProgram) return false;
    gViewProjection = glGetUniformLocation(gProgram, "uViewProjection");
    gTexture = glGetUniformLocation(gProgram, "uTexture");
    glGenVertexArrays(1, &gVao);
    glGenBuffers(1, &gVbo);
    glGenBuffers(1, &gIbo);
    glBindVertexArray(gVao);
    glBindBuffer(GL_ARRAY_BUFFER, gVbo);
    // The vertex array records this binding, so it must be made while gVao is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gIbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), (void*)offsetof(GpuVertex, x));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), (void*)offsetof(GpuVertex, u));
    glEnableVertexAttribArray(2);
    // GL_TRUE maps the bytes 0..255 to 0..1 for the shader.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex), (void*)offsetof(GpuVertex, r));
    glBindVertexArray(0);
    return true;
}

void ShutdownBatch2D() {
    if (gProgram) glDeleteProgram(gProgram);
    if (gVao) glDeleteVertexArrays(1, &gVao);
    if (gVbo) glDeleteBuffers(1, &gVbo);
    if (gIbo) glDeleteBuffers(1, &gIbo);
    // Zeroed names make a second call harmless and make DrawBatch2D discard its list until
    // InitBatch2D runs again.
    gProgram = gVao = gVbo = gIbo = 0;
}

void DrawBatch2D(Rect screenViewport, bool hasWorld, const Mat4& worldViewProjection, Rect worldViewport) {
    // The lists are emptied here too, or submissions would pile up from frame to frame.
    if (gRuns.empty() || !gProgram) {
        Batch2D::Clear();
        return;
    }
    glBindVertexArray(gVao);
    glBindBuffer(GL_ARRAY_BUFFER, gVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(gVertices.size() * sizeof(GpuVertex)), gVertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(gIndices.size() * sizeof(uint32_t)), gIndices.data(),
                 GL_STREAM_DRAW);
    glUseProgram(gProgram);
    glUniform1i(gTexture, 0);
    // Without depth testing, later runs cover earlier ones, so submission order alone decides what
    // is on top.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor of one, so coverage accumulates: 0.5 over 0.5 gives 0.75,
    // where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);

    const Mat4 screen = glm::ortho(0.f, Screen::kWidth, 0.f, Screen::kHeight, -1.f, 1.f);
    // Pixels per virtual unit: a viewport 540 wide for 1080 units gives 0.5.
    const float sx = screenViewport.width / Screen::kWidth, sy = screenViewport.height / Screen::kHeight;
    // Starts empty, which differs from either space, so the first run drawn sets the viewport and
    // matrix. Later runs set them only when the space changes.
    std::optional<Space2D> bound;
    for (const Run& run : gRuns) {
        if (run.space == Space2D::World && !hasWorld) continue;
        if (bound != run.space) {
            const Rect& vp = run.space == Space2D::Screen ? screenViewport : worldViewport;
            glViewport(GLint(vp.x), GLint(vp.y), GLsizei(vp.width), GLsizei(vp.height));
            glUniformMatrix4fv(gViewProjection, 1, GL_FALSE,
                               glm::value_ptr(run.space == Space2D::Screen ? screen : worldViewProjection));
            bound = run.space;
        }
        const Rect& vp = run.space == Space2D::Screen ? screenViewport : worldViewport;
        float x0 = vp.x, y0 = vp.y, x1 = vp.x + vp.width, y1 = vp.y + vp.height;
        if (run.clip) {
            // The clip is in virtual units, mapped through the virtual screen's viewport.
            x0 = std::max(x0, screenViewport.x + run.clip->x * sx);
            y0 = std::max(y0, screenViewport.y + run.clip->y * sy);
            // The clip can only shrink the viewport's rectangle, so a clip reaching outside it has
            // no effect there.
            x1 = std::min(x1, screenViewport.x + (run.clip->x + run.clip->width) * sx);
            y1 = std::min(y1, screenViewport.y + (run.clip->y + run.clip->height) * sy);
        }
        // Nothing would show, and a negative scissor size is a GL error.
        if (x1 <= x0 || y1 <= y0) continue;
        // Rounds the edges rather than the size, so clips that share an edge meet at the same
        // pixel: 10.4 to 20.6 becomes 10 to 21, width 11.
        auto ix0 = GLint(std::floor(x0 + 0.5f)), iy0 = GLint(std::floor(y0 + 0.5f));
        glScissor(ix0, iy0, GLint(std::floor(x1 + 0.5f)) - ix0, GLint(std::floor(y1 + 0.5f)) - iy0);
        TextureAccess::Bind(run.texture ? *run.texture : Texture::White(), 0);
        // With an index buffer bound, the last argument is a byte offset: first index 6 starts at
        // byte 24.
        glDrawElements(GL_TRIANGLES, GLsizei(run.indexCount), GL_UNSIGNED_INT,
                       (void*)(uintptr_t(run.firstIndex) * sizeof(uint32_t)));
        gl::CountDraw(int(run.indexCount / 3), 1);
        CurrentStats().batches2D++;
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    Batch2D::Clear();
}

}  // namespace detail
}  // namespace engine::render
