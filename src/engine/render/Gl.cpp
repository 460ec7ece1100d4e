/*
 * Builds shader programs, queues GL objects for later deletion and counts draw work per frame.
 * BeginDevice starts a new generation, and queued names carry the generation they were made under,
 * so a flush can tell which still belong to the current context. Counts gather in gCurrent between
 * BeginStats and EndStats, which publishes them to gLast for Stats.
 */
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/core/Log.h"
#include "engine/render/GlPrivate.h"
#include "engine/render/RendererPrivate.h"
#include "engine/render/Stats.h"

namespace engine::render {
namespace {
// A GL name is only meaningful within its context, and a newer one may reuse the same number,
// hence the generation beside it.
struct Pending {
    GLuint name;
    uint32_t generation;
};
std::vector<Pending> gTextures, gBuffers, gArrays;
FrameStats gLast, gCurrent;
uint32_t gGeneration = 0;
bool gReady = false;

GLuint Compile(const char* name, GLenum type, const char* source) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[2048] = {};
        glGetShaderInfoLog(s, sizeof text, nullptr, text);
        Log::Error("shader {} ({}): {}", name, type == GL_VERTEX_SHADER ? "vertex" : "fragment", text);
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

// Gives the last finished frame's figures, so readers do not see a half-counted one.
const FrameStats& Stats() { return gLast; }

namespace gl {
uint32_t DeviceGeneration() { return gGeneration; }
bool DeviceReady() { return gReady; }

GLuint Program(const char* name, const char* vertex, const char* fragment) {
    // Both stages compile before either is checked, so one attempt logs the errors of both.
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertex);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragment);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Attached shaders are only marked here. GL frees them when the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[2048] = {};
        glGetProgramInfoLog(p, sizeof text, nullptr, text);
        Log::Error("shader {} (link): {}", name, text);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

void DeferDeleteTexture(GLuint name, uint32_t generation) {
    // Zero is GL's "no object", so objects that were not uploaded queue nothing.
    if (name) gTextures.push_back({name, generation});
}
void DeferDeleteBuffer(GLuint name, uint32_t generation) {
    if (name) gBuffers.push_back({name, generation});
}
void DeferDeleteVertexArray(GLuint name, uint32_t generation) {
    if (name) gArrays.push_back({name, generation});
}

void FlushDeletes() {
    // Names of an older context died with it; only the current one's are deleted.
    if (gReady) {
        for (auto& p : gTextures)
            if (p.generation == gGeneration) glDeleteTextures(1, &p.name);
        for (auto& p : gBuffers)
            if (p.generation == gGeneration) glDeleteBuffers(1, &p.name);
        for (auto& p : gArrays)
            if (p.generation == gGeneration) glDeleteVertexArrays(1, &p.name);
    }
    // Emptied even when no device is ready: those names are forgotten without a GL call.
    gTextures.clear();
    gBuffers.clear();
    gArrays.clear();
}

#if defined(__SANITIZE_ADDRESS__)
DriverAllocations::DriverAllocations() { __lsan_disable(); }
DriverAllocations::~DriverAllocations() { __lsan_enable(); }
#else
DriverAllocations::DriverAllocations() = default;
DriverAllocations::~DriverAllocations() = default;
#endif

void CountDraw(int triangles, int instances) {
    gCurrent.drawCalls++;
    // Triangles are per instance: 12 triangles in 50 instances add 600, but one draw call.
    gCurrent.triangles += triangles * instances;
    gCurrent.instances += instances;
}
}  // namespace gl

namespace detail {
void BeginDevice() {
    ++gGeneration;
    gReady = true;
}
void EndDevice() {
    // Must run before gReady drops, or the queued names would be discarded without being deleted.
    FlushDeletes();
    gReady = false;
}
void FlushDeletes() { gl::FlushDeletes(); }
FrameStats& CurrentStats() { return gCurrent; }
void BeginStats() { gCurrent = {}; }
void EndStats() { gLast = gCurrent; }
}  // namespace detail

}  // namespace engine::render
