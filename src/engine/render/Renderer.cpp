/*
 * Draws a frame with OpenGL ES 3: the cameras' skies, meshes and blob shadows, then the 2D batch,
 * go into a multisampled target that is resolved, copied to the window and kept for ReadPixels.
 * Init must succeed before DrawFrame draws; Install hooks DrawFrame into the presentation phase,
 * and Shutdown undoes both. For each camera, visible renderers and draw sources become Items,
 * sorted so that equal mesh and material sit side by side and DrawItems can issue one instanced
 * call per run. Programs, buffers and the target live in gState, and steps rely on earlier ones
 * having restored the depth mask, blending and scissor.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <set>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Batch2D.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawSource.h"
#include "engine/render/GlPrivate.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RendererPrivate.h"
#include "engine/render/Stats.h"
#include "engine/render/TexturePrivate.h"

namespace engine::render {

// SetFrameUniforms reads one float from v when kind is 1 and four otherwise.
void ForEachGlobal(const std::function<void(const std::string&, int kind, const float* v)>& fn);

// ---- a mesh's GPU side ----

using Mat3 = glm::mat3;

namespace {
// These must match the layout locations in the shader sources. A mat4 takes four locations, 4 to
// 7, which is why the tint comes at 8.
constexpr GLuint kPosition = 0, kNormal = 1, kColor = 2, kUv = 3, kModel = 4, kTint = 8;

// One vertex as it lies in the buffer, 36 bytes. The attribute pointers in MeshAccess::Bind take
// their offsets from this struct, but their component counts and types have to be changed by hand
// along with it.
struct GpuVertex {
    float px, py, pz;
    float nx, ny, nz;
    uint8_t r, g, b, a;
    float u, v;
};

// Per-instance data, 80 bytes: the model matrix column by column, then the tint. DrawRun steps
// through the buffer by this size.
struct Instance {
    float model[16];
    float tint[4];
};

// Rounds rather than truncates: 0.5 becomes 128. Values outside 0..1 are clamped, since a byte
// would otherwise wrap around.
uint8_t Byte(float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }
}  // namespace

struct MeshAccess {
    /// Binds the mesh's vertex array, uploading it if it changed. Returns the index count.
    static int Bind(const Mesh& constMesh) {
        // The GL names and upload marks are a cache kept inside the mesh, so a mesh that is const
        // to its users still has to be updated here.
        auto& m = const_cast<Mesh&>(constMesh);
        // Names made under another device generation mean nothing in the present one. They are
        // replaced without being deleted, because the same numbers may now belong to other
        // objects.
        if (m._glGeneration != gl::DeviceGeneration() || !m._vao) {
            GLuint names[2];
            glGenVertexArrays(1, &names[0]);
            m._vao = names[0];
            glGenBuffers(2, names);
            m._vbo = names[0], m._ibo = names[1];
            m._glGeneration = gl::DeviceGeneration();
            // New buffers hold no data. Keeping the old mark could make it equal _version, and the
            // upload below would be skipped.
            m._uploadedVersion = 0;
            glBindVertexArray(m._vao);
            glBindBuffer(GL_ARRAY_BUFFER, m._vbo);
            // The element buffer binding is stored in the vertex array, so later binds of the
            // array bring it along. The array buffer is instead captured by each
            // glVertexAttribPointer call.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m._ibo);
            glEnableVertexAttribArray(kPosition);
            glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), (void*)offsetof(GpuVertex, px));
            glEnableVertexAttribArray(kNormal);
            glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), (void*)offsetof(GpuVertex, nx));
            glEnableVertexAttribArray(kColor);
            // GL_TRUE maps the bytes 0..255 to 0..1 in the shader.
            glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex),
                                  (void*)offsetof(GpuVertex, r));
            glEnableVertexAttribArray(kUv);
            glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), (void*)offsetof(GpuVertex, u));
            for (GLuint i = 0; i < 4; ++i) {
                glEnableVertexAttribArray(kModel + i);
                // Advances once per instance instead of once per vertex. The pointers themselves
                // are left to DrawRun, because they change with every run.
                glVertexAttribDivisor(kModel + i, 1);
            }
            glEnableVertexAttribArray(kTint);
            glVertexAttribDivisor(kTint, 1);
        } else {
            glBindVertexArray(m._vao);
        }
        // The data goes up again when the mesh's version has moved on since the last upload; an
        // unchanged mesh costs one bind.
        if (m._uploadedVersion != m._version) {
            const MeshData& d = m._data;
            // The positions decide the vertex count. Shorter normal, colour or uv arrays are
            // filled out with defaults instead of being read past their end.
            std::vector<GpuVertex> v(d.positions.size());
            for (size_t i = 0; i < v.size(); ++i) {
                Vec3 p = d.positions[i];
                Vec3 n = i < d.normals.size() ? d.normals[i] : Vec3{0, 1, 0};
                Color c = i < d.colors.size() ? d.colors[i] : Color{};
                Vec2 uv = i < d.uvs.size() ? d.uvs[i] : Vec2{0};
                v[i] = {p.x, p.y, p.z, n.x, n.y, n.z, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a), uv.x, uv.y};
            }
            // Indices past the vertices would read outside the buffer: such triangles are left out.
            std::vector<uint32_t> idx;
            idx.reserve(d.indices.size());
            for (size_t i = 0; i + 2 < d.indices.size(); i += 3)
                if (d.indices[i] < v.size() && d.indices[i + 1] < v.size() && d.indices[i + 2] < v.size())
                    idx.insert(idx.end(), {d.indices[i], d.indices[i + 1], d.indices[i + 2]});
            // Needed even when the vertex array was just bound, since the array buffer binding is
            // not part of it; the element buffer is.
            glBindBuffer(GL_ARRAY_BUFFER, m._vbo);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(GpuVertex)), v.data(), GL_STATIC_DRAW);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint32_t)), idx.data(),
                         GL_STATIC_DRAW);
            m._uploadedVersion = m._version;
            // Counts what survived the filter, not the mesh's own index count, so a draw never
            // runs past the uploaded indices.
            m._uploadedIndexCount = int(idx.size());
        }
        return m._uploadedIndexCount;
    }
};

// Passes the generation along with each name, so that a name from an earlier device can be told
// from an equal number in use now.
Mesh::~Mesh() {
    gl::DeferDeleteVertexArray(_vao, _glGeneration);
    gl::DeferDeleteBuffer(_vbo, _glGeneration);
    gl::DeferDeleteBuffer(_ibo, _glGeneration);
}

// ---- shaders ----

namespace {

// Shared by the lit, unlit and textured programs. MakeProgram puts the version line in front. The
// normal uses the inverse transpose of the model matrix, so uneven scale does not tilt it, and its
// length is left for the fragment shader to fix.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in mat4 aModel;
layout(location = 8) in vec4 aTint;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = transpose(inverse(mat3(aModel))) * aNormal;
    vColor = aColor * aTint;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

// One source for three programs, varied by UNLIT and TEXTURED. A surface edge-on to the light
// still gets some: (0 + 0.25) / 1.25 = 0.2, smoothed to about 0.10. The shoulder leaves colours up
// to 0.8 alone and bends the rest towards 1, so 1.0 becomes about 0.93. Emission, flash and fog
// come after it in that order, so fog also covers a glowing or flashing surface. The front-facing
// test relies on DrawItems setting the winding for mirrored instances.
const char* kMeshFragment = R"(
precision highp float;
uniform vec3 uCamera;
uniform vec3 uLightDirection;   // where the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uRimColor;
uniform float uRimStrength;
uniform vec3 uFogColor;
uniform vec3 uFog;              // start, end, on
uniform vec3 uEmission;
uniform float uRim;
uniform float uBlink;           // how much of the global flash this surface takes
uniform float uFogShare;        // how much of the fog it takes
uniform float BlinkFX;          // the global flash, set by the game
uniform sampler2D uMainTex;
uniform vec2 uMainTexOffset;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
out vec4 outColor;
void main() {
    vec4 base = vColor;
#ifdef TEXTURED
    base *= texture(uMainTex, vUv + uMainTexOffset);
    if (base.a < 0.02) discard;  // a clear texel shows what lies behind, as a decal or a trail does
#endif
    vec3 toCamera = uCamera - vWorld;
    float distance = length(toCamera);
    vec3 v = toCamera / max(distance, 1e-4);
    vec3 color;
#ifdef UNLIT
    color = base.rgb;
#else
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 l = -uLightDirection;
    // Wrapped diffuse: a soft terminator, like painted wood under a big sun.
    float wrap = clamp((dot(n, l) + 0.25) / 1.25, 0.0, 1.0);
    float diffuse = wrap * wrap * (3.0 - 2.0 * wrap);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    color = base.rgb * (ambient + uLightColor * diffuse);
    // A soft sheen, as on lacquer.
    vec3 h = normalize(l + v);
    color += uLightColor * pow(max(dot(n, h), 0.0), 28.0) * 0.12 * diffuse;
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * uRimStrength * uRim;
    color += uRimColor * rim * (0.35 + 0.65 * diffuse);
    // A soft shoulder instead of a hard clip, so bright lit colours keep their hue.
    vec3 over = max(color - 0.8, 0.0);
    color = min(color, 0.8) + 0.2 * (1.0 - exp(-over / 0.2));
#endif
    color += uEmission;
    color = mix(color, vec3(1.0), clamp(BlinkFX * uBlink, 0.0, 1.0));
    float fog = uFog.z * uFogShare * clamp((distance - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
    color = mix(color, uFogColor, fog * fog * (3.0 - 2.0 * fog));
    outColor = vec4(color, base.a);
}
)";

// Runs on the unit disc, so vLocal is 0 at the blob's centre and has length 1 at its rim, whatever
// the instance's radius. Just the tint's alpha is used, as the blob's strength.
const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aModel;
layout(location = 8) in vec4 aTint;
uniform mat4 uViewProjection;
out vec2 vLocal;
out vec3 vWorld;
out float vStrength;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vLocal = aPosition.xz;
    vWorld = world.xyz;
    vStrength = aTint.a;
    gl_Position = uViewProjection * world;
}
)";

// Full strength out to 0.35 of the radius, half at 0.675, nothing at the rim, which hides the
// disc's polygon edge. Fog lowers the alpha instead of mixing in a colour, so a distant blob
// dissolves into the fogged ground.
const char* kShadowFragment = R"(
precision highp float;
uniform vec3 uCamera;
uniform vec3 uFog;
uniform vec3 uShadowColor;
in vec2 vLocal;
in vec3 vWorld;
in float vStrength;
out vec4 outColor;
void main() {
    float r = length(vLocal);
    float blob = 1.0 - smoothstep(0.35, 1.0, r);
    float fog = uFog.z * clamp((length(uCamera - vWorld) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
    outColor = vec4(uShadowColor, vStrength * blob * (1.0 - fog));
}
)";

// Makes one triangle from the vertex number alone, with corners (-1,-1), (3,-1) and (-1,3). It
// covers the whole view without the diagonal seam two triangles would have, and needs no vertex
// buffer.
const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Turns each pixel back into a view ray by unprojecting a near and a far point. Under an
// orthographic camera all rays are parallel and would give one flat colour, so the height on
// screen is used instead. The gradient is complete at about 0.45, where t * 2.2 reaches 1.
const char* kSkyFragment = R"(
precision highp float;
uniform mat4 uInverseViewProjection;
uniform float uOrthographic;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
in vec2 vNdc;
out vec4 outColor;
void main() {
    vec4 a = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    float t = uOrthographic > 0.5 ? vNdc.y : dir.y;
    // Most of the change happens just above the horizon, as in a clear sky.
    vec3 color = t >= 0.0 ? mix(uHorizon, uTop, pow(clamp(t * 2.2, 0.0, 1.0), 0.6))
                          : mix(uHorizon, uBottom, pow(clamp(-t * 2.2, 0.0, 1.0), 0.5));
    outColor = vec4(color, 1.0);
}
)";

// A linked program with its uniform locations, looked up once by name. A name the program lacks is
// remembered as -1, which GL ignores when a value is set, so callers may set uniforms that a
// variant has compiled away.
struct Program {
    GLuint id = 0;
    std::map<std::string, GLint, std::less<>> uniforms;
    GLint Uniform(std::string_view name) {
        auto it = uniforms.find(name);
        if (it != uniforms.end()) return it->second;
        // A string_view need not end in a zero byte, which GL requires, hence the copy.
        GLint at = glGetUniformLocation(id, std::string(name).c_str());
        uniforms.emplace(std::string(name), at);
        return at;
    }
};

// The framebuffer that is drawn into, with colour and depth samples, and the single-sampled one it
// is resolved into. A zero name means not allocated, which is how EnsureTarget and ReadPixels
// recognise an empty target.
struct Target {
    GLuint msaaFbo = 0, msaaColor = 0, msaaDepth = 0;
    GLuint resolveFbo = 0, resolveColor = 0;
    int width = 0, height = 0, samples = 0;
};

// Everything the renderer keeps between calls. A systemId of -1 means not installed, hasFrame
// means a picture has been resolved at least once, and instances is scratch space refilled by each
// draw list.
struct State {
    bool ready = false;
    Program lit, unlit, textured, shadow, sky;
    GLuint instanceVbo = 0, skyVao = 0, shadowMesh = 0;
    std::shared_ptr<Mesh> disc;
    Target target;
    bool hasFrame = false;
    int systemId = -1;
    std::function<void()> present, beforeDraw;
    std::vector<Instance> instances;
    std::set<GLenum> reportedErrors;
};
State gState;

bool MakeProgram(Program& p, const char* name, const char* defines, const char* vertex, const char* fragment) {
    // The version directive has to be the first line of a GLSL ES 3.00 source, so the defines go
    // between it and the body.
    std::string vs = std::string("#version 300 es\n") + defines + vertex;
    std::string fs = std::string("#version 300 es\n") + defines + fragment;
    p.id = gl::Program(name, vs.c_str(), fs.c_str());
    // Locations belong to one linked program; entries left from an earlier one could point at
    // other uniforms.
    p.uniforms.clear();
    return p.id != 0;
}

// Works on a partly built or empty target too, since GL ignores zero names when deleting.
// Resetting the struct makes EnsureTarget allocate afresh next time.
void ReleaseTarget(Target& t) {
    if (t.msaaFbo) glDeleteFramebuffers(1, &t.msaaFbo);
    if (t.resolveFbo) glDeleteFramebuffers(1, &t.resolveFbo);
    GLuint rbs[3] = {t.msaaColor, t.msaaDepth, t.resolveColor};
    glDeleteRenderbuffers(3, rbs);
    t = {};
}

// Keeps the target while the size stays the same and rebuilds it otherwise. On failure everything
// is released, so the next frame tries again. It leaves a framebuffer bound, so the caller must
// bind the one it wants afterwards.
bool EnsureTarget(int width, int height) {
    Target& t = gState.target;
    if (t.msaaFbo && t.width == width && t.height == height) return true;
    ReleaseTarget(t);
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Four samples where the device has them, else as many as it offers.
    t.samples = std::min(4, int(maxSamples));
    t.width = width, t.height = height;
    glGenFramebuffers(1, &t.msaaFbo);
    glGenRenderbuffers(1, &t.msaaColor);
    glGenRenderbuffers(1, &t.msaaDepth);
    glBindFramebuffer(GL_FRAMEBUFFER, t.msaaFbo);
    glBindRenderbuffer(GL_RENDERBUFFER, t.msaaColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, t.samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.msaaColor);
    glBindRenderbuffer(GL_RENDERBUFFER, t.msaaDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, t.samples, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.msaaDepth);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glGenFramebuffers(1, &t.resolveFbo);
    glGenRenderbuffers(1, &t.resolveColor);
    glBindFramebuffer(GL_FRAMEBUFFER, t.resolveFbo);
    glBindRenderbuffer(GL_RENDERBUFFER, t.resolveColor);
    // The same colour format as the multisampled buffer: resolving between different formats is an
    // error in OpenGL ES 3.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.resolveColor);
    ok = ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!ok) {
        Log::Error("Renderer: cannot make a {}x{} framebuffer", width, height);
        ReleaseTarget(t);
    }
    return ok;
}

Vec3 Rgb(Color c) { return {c.r, c.g, c.b}; }

// ---- one camera ----

struct Item {
    const MeshRenderer* renderer;
    const Mesh* mesh;
    const Material* material;
    Mat4 model;
    Color color;
    float distance;  ///< Along the view axis; for transparent ordering.
    uint64_t order;  ///< Ties in sorting: the renderer's id, or after every renderer for draw sources.
    bool mirrored;   ///< A negative scale turns the winding over.
};

// The six planes bounding what a camera sees. A point p is inside when dot(plane, (p, 1)) is not
// negative for any of them.
struct Frustum {
    std::array<Vec4, 6> planes;
    explicit Frustum(const Mat4& m) {
        // Planes from the rows of the view-projection (Gribb and Hartmann), pointing inward.
        Vec4 r0{m[0][0], m[1][0], m[2][0], m[3][0]}, r1{m[0][1], m[1][1], m[2][1], m[3][1]};
        Vec4 r2{m[0][2], m[1][2], m[2][2], m[3][2]}, r3{m[0][3], m[1][3], m[2][3], m[3][3]};
        planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    }
    // Measures how far the box reaches along each plane's normal. For a plane with n = (1, 0, 0)
    // and w = 5, a box of half-width 2 at x = -6 gives 1 and is kept, and at x = -8 gives -1 and
    // is rejected. The planes need no normalising, as both terms scale alike. A box near a frustum
    // corner may pass although it is outside, which costs a draw but loses nothing.
    bool Sees(const Bounds& b) const {
        for (const Vec4& p : planes) {
            Vec3 n{p};
            float reach = std::abs(n.x) * b.extents.x + std::abs(n.y) * b.extents.y + std::abs(n.z) * b.extents.z;
            if (glm::dot(n, b.center) + p.w + reach < 0) return false;
        }
        return true;
    }
};

Program& ProgramFor(MaterialKind kind) {
    switch (kind) {
        case MaterialKind::Unlit:
            return gState.unlit;
        case MaterialKind::Textured:
            return gState.textured;
        default:
            return gState.lit;
    }
}

// Makes p current and sets what depends on the camera and the scene. Uniform values belong to a
// program, so this is repeated for each program a draw list switches to, and again for each
// camera.
void SetFrameUniforms(Program& p, const Mat4& viewProjection, Vec3 cameraPos) {
    const RenderSettings& s = RenderSettings::Current();
    glUseProgram(p.id);
    glUniformMatrix4fv(p.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(p.Uniform("uCamera"), 1, &cameraPos.x);
    // Stands in when the scene has no key light: sunlight from above, slightly slanted.
    Vec3 dir = glm::normalize(Vec3{0.35f, -1, 0.45f});
    Vec3 light = Rgb(Color::Hex(0xfff1d6));
    if (const Light* key = Light::Key()) {
        dir = glm::normalize(key->transform().Forward());
        light = Rgb(key->color) * key->intensity;
    }
    glUniform3fv(p.Uniform("uLightDirection"), 1, &dir.x);
    glUniform3fv(p.Uniform("uLightColor"), 1, &light.x);
    Vec3 sky = Rgb(s.ambient), warm{1.0f, 0.86f, 0.72f};
    // Light bounced off the ground: 0.6 of the sky's red but about 0.52 of its green and 0.43 of
    // its blue, hence darker and warmer.
    Vec3 ground = sky * warm * 0.6f;
    glUniform3fv(p.Uniform("uAmbientSky"), 1, &sky.x);
    glUniform3fv(p.Uniform("uAmbientGround"), 1, &ground.x);
    Vec3 rim = Rgb(s.rimColor);
    glUniform3fv(p.Uniform("uRimColor"), 1, &rim.x);
    glUniform1f(p.Uniform("uRimStrength"), s.rimStrength);
    Vec3 fogColor = Rgb(s.fogColor), fog{s.fogStart, s.fogEnd, s.fog ? 1.f : 0.f};
    glUniform3fv(p.Uniform("uFogColor"), 1, &fogColor.x);
    glUniform3fv(p.Uniform("uFog"), 1, &fog.x);
    // Texture unit 0, the one SetMaterialUniforms binds to.
    glUniform1i(p.Uniform("uMainTex"), 0);
    // Game-wide values reach the shader by name alone, BlinkFX among them. A program that does not
    // declare the name is skipped.
    ForEachGlobal([&](const std::string& name, int kind, const float* v) {
        GLint at = p.Uniform(name);
        if (at < 0) return;
        if (kind == 1)
            glUniform1f(at, v[0]);
        else
            glUniform4fv(at, 1, v);
    });
}

// Expects p to be current. Each value is written even when the material lacks it, because the
// program still holds the previous material's.
void SetMaterialUniforms(Program& p, const Material& m) {
    Vec3 emission = Rgb(m.GetColor("_Emission", Color(0, 0, 0, 0)));
    glUniform3fv(p.Uniform("uEmission"), 1, &emission.x);
    glUniform1f(p.Uniform("uRim"), m.GetFloat("_Rim", 1));
    glUniform1f(p.Uniform("uBlink"), m.GetFloat("_Blink", 0));
    glUniform1f(p.Uniform("uFogShare"), m.GetFloat("_Fog", 1));
    if (m.Kind() == MaterialKind::Textured) {
        auto tex = m.GetTexture("_MainTex");
        // A white texture multiplies by one, so a textured material without a picture shows its
        // plain colour.
        TextureAccess::Bind(tex ? *tex : Texture::White(), 0);
        const Vec2 offset{m.GetFloat("_MainTex_OffsetX", 0), m.GetFloat("_MainTex_OffsetY", 0)};
        glUniform2fv(p.Uniform("uMainTexOffset"), 1, &offset.x);
    }
}

/// Draws items[begin, end) that share mesh and material in one instanced call, their instance data
/// at instanceBase in the instance buffer.
void DrawRun(const Mesh& mesh, int instanceBase, int count) {
    // Must come first: it binds the mesh's vertex array, and the instance pointers set below are
    // recorded in whichever array is bound.
    int indexCount = MeshAccess::Bind(mesh);
    if (!indexCount) return;
    // Bind may have left the mesh's own vertex buffer bound, and the pointers below would then
    // read instances from it.
    glBindBuffer(GL_ARRAY_BUFFER, gState.instanceVbo);
    // OpenGL ES 3.0 has no draw call with a first instance, so the pointers are moved instead. For
    // instanceBase 3 the matrix columns start at bytes 240, 256, 272 and 288, and the tint at 304.
    auto base = uintptr_t(instanceBase) * sizeof(Instance);
    for (GLuint i = 0; i < 4; ++i)
        glVertexAttribPointer(kModel + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              (void*)(base + offsetof(Instance, model) + i * 4 * sizeof(float)));
    glVertexAttribPointer(kTint, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), (void*)(base + offsetof(Instance, tint)));
    glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, count);
    gl::CountDraw(indexCount / 3, count);
}

void PushInstance(const Mat4& model, Color tint) {
    Instance in;
    // glm stores matrices by columns in one block, the order the shader's mat4 attribute expects.
    std::memcpy(in.model, glm::value_ptr(model), sizeof in.model);
    in.tint[0] = tint.r, in.tint[1] = tint.g, in.tint[2] = tint.b, in.tint[3] = tint.a;
    gState.instances.push_back(in);
}

// Draws a list that is already in its final order. Neighbours for which same holds form a run, so
// same must imply equal mesh, material and mirroring: the first item of a run speaks for all of
// it.
template <class Same>
void DrawItems(const std::vector<Item>& items, const Mat4& viewProjection, Vec3 cameraPos, Same same) {
    // Instance data of the whole list first, then the runs.
    gState.instances.clear();
    // Instance i belongs to item i, which is why a run's start in items is also its base in the
    // buffer.
    for (const Item& it : items) PushInstance(it.model, it.color);
    glBindBuffer(GL_ARRAY_BUFFER, gState.instanceVbo);
    // Replaces the whole storage, so draws already issued from the previous contents are not
    // disturbed.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(gState.instances.size() * sizeof(Instance)), gState.instances.data(),
                 GL_STREAM_DRAW);
    Program* bound = nullptr;
    const Material* boundMaterial = nullptr;
    for (size_t i = 0; i < items.size();) {
        size_t j = i + 1;
        while (j < items.size() && same(items[i], items[j])) ++j;
        Program& p = ProgramFor(items[i].material->Kind());
        if (&p != bound) {
            SetFrameUniforms(p, viewProjection, cameraPos);
            bound = &p;
            // The new program has not seen this material, so its uniforms must be sent again.
            boundMaterial = nullptr;
        }
        if (items[i].material != boundMaterial) {
            SetMaterialUniforms(p, *items[i].material);
            boundMaterial = items[i].material;
        }
        // A negative scale reverses the winding on screen; without this flip, mirrored objects
        // would show their inside.
        glFrontFace(items[i].mirrored ? GL_CCW : GL_CW);
        DrawRun(*items[i].mesh, int(i), int(j - i));
        i = j;
    }
}

// Draws a soft disc under each caster, all in one instanced call. It has to run after the opaque
// items, whose depth decides where a blob is visible, and before the transparent ones.
void DrawShadows(const std::vector<Item>& casters, const Mat4& viewProjection, Vec3 cameraPos) {
    const RenderSettings& s = RenderSettings::Current();
    if (casters.empty() || s.shadowStrength <= 0) return;
    gState.instances.clear();
    for (const Item& it : casters) {
        Bounds b = it.mesh->GetBounds().Transformed(it.model);
        // The middle of the box at its lowest point, where the caster would touch the ground.
        Vec3 foot{b.center.x, b.Min().y, b.center.z};
        float ground = s.groundHeight ? s.groundHeight(foot) : foot.y;
        // A caster sunk below the ground counts as standing on it.
        float height = std::max(0.f, foot.y - ground);
        float radius = std::max(b.extents.x, b.extents.z) * 1.25f * it.renderer->shadowScale;
        // A blob fades and spreads as its caster rises off the ground.
        float fade = std::clamp(1 - height / std::max(radius * 6, 0.5f), 0.f, 1.f);
        if (fade <= 0 || radius <= 0) continue;
        // A blob of radius 1 is gone at height 6. At height 3 the fade is 0.5, so the blob has
        // half its strength and a radius of 1.25.
        radius *= 1 + 0.5f * (1 - fade);
        // Lifted slightly above the ground, which together with the polygon offset below keeps the
        // two surfaces from flickering through each other.
        Mat4 model = glm::translate(Mat4(1), Vec3{foot.x, ground + 0.015f, foot.z}) *
                     glm::scale(Mat4(1), Vec3{radius, 1, radius});
        PushInstance(model, {0, 0, 0, s.shadowStrength * fade});
    }
    if (gState.instances.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, gState.instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(gState.instances.size() * sizeof(Instance)), gState.instances.data(),
                 GL_STREAM_DRAW);
    Program& p = gState.shadow;
    glUseProgram(p.id);
    glUniformMatrix4fv(p.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(p.Uniform("uCamera"), 1, &cameraPos.x);
    Vec3 fog{s.fogStart, s.fogEnd, s.fog ? 1.f : 0.f};
    glUniform3fv(p.Uniform("uFog"), 1, &fog.x);
    // A theme tints its shadows through the global "_ShadowColor".
    Vec3 shade = Rgb(Shader::GetGlobalColor("_ShadowColor", Color(0.10f, 0.12f, 0.22f)));
    glUniform3fv(p.Uniform("uShadowColor"), 1, &shade.x);
    glEnable(GL_BLEND);
    // Blends colour as usual but leaves the target's alpha as it was.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // Depth is tested but not written, so overlapping blobs do not cut each other off and later
    // transparent items are not hidden by them.
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -4);
    glDisable(GL_CULL_FACE);
    DrawRun(*gState.disc, 0, int(gState.instances.size()));
    // The items drawn next and the next camera's depth clear depend on this state being put back.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void DrawSky(const Camera& camera, const Mat4& viewProjection) {
    const RenderSettings& s = RenderSettings::Current();
    Program& p = gState.sky;
    glUseProgram(p.id);
    Mat4 inverse = glm::inverse(viewProjection);
    glUniformMatrix4fv(p.Uniform("uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform1f(p.Uniform("uOrthographic"), camera.orthographic ? 1.f : 0.f);
    Vec3 top = Rgb(s.skyTop), horizon = Rgb(s.skyHorizon), bottom = Rgb(s.skyBottom);
    glUniform3fv(p.Uniform("uTop"), 1, &top.x);
    glUniform3fv(p.Uniform("uHorizon"), 1, &horizon.x);
    glUniform3fv(p.Uniform("uBottom"), 1, &bottom.x);
    // The sky is drawn first and must lie behind everything, so it neither tests nor writes depth.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    // An empty vertex array: the shader makes its corners itself, and the arrays of meshes stay
    // untouched.
    glBindVertexArray(gState.skyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    gl::CountDraw(1, 1);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

bool Drawable(const MeshRenderer* r, uint32_t mask) {
    if (!r->mesh || !r->material || !r->mesh->TriangleCount()) return false;
    const GameObject& o = r->gameObject();
    if (o.IsDestroyed() || !r->IsActiveAndEnabled()) return false;
    // Layer 3 is visible when bit 3 of the mask is set. Masking with 31 keeps the shift within the
    // width of the integer.
    return (mask >> (o.Layer() & 31)) & 1u;
}

// Draws one camera's view into its part of the target: background, opaque items, blob shadows,
// then transparent items. An area that rounds to no pixels is skipped altogether.
void DrawCamera(const Camera& camera, Rect viewport) {
    auto px = [&](Rect r) {
        // Virtual units to the target's pixels.
        float sx = viewport.width / Screen::kWidth, sy = viewport.height / Screen::kHeight;
        return Rect{viewport.x + r.x * sx, viewport.y + r.y * sy, r.width * sx, r.height * sy};
    };
    Rect vp = px(camera.ScreenRect());
    GLint x = GLint(std::lround(vp.x)), y = GLint(std::lround(vp.y));
    // Rounds both edges and subtracts, rather than rounding the width. Two views that meet at
    // 100.5 both use pixel 101 as the border, so there is neither a gap nor an overlap.
    GLsizei w = GLsizei(std::lround(vp.x + vp.width)) - x, h = GLsizei(std::lround(vp.y + vp.height)) - y;
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    // glClear ignores the viewport but obeys the scissor, so without it a camera would wipe the
    // areas of the others.
    glEnable(GL_SCISSOR_TEST);

    const Mat4 view = camera.ViewMatrix();
    const Mat4 viewProjection = camera.ProjectionMatrix() * view;
    const Vec3 cameraPos = camera.transform().Position();

    switch (camera.clearFlags) {
        case ClearFlags::Sky:
            // The sky covers every pixel of the area, so clearing the colour first would be
            // wasted.
            glClear(GL_DEPTH_BUFFER_BIT);
            DrawSky(camera, viewProjection);
            break;
        case ClearFlags::Color: {
            Color c = camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case ClearFlags::DepthOnly:
            // Keeps the picture of earlier cameras but lets this one draw over it regardless of
            // depth.
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case ClearFlags::Nothing:
            break;
    }

    Frustum frustum(viewProjection);
    std::vector<Item> opaque, transparent, casters;
    FrameStats& stats = detail::CurrentStats();
    for (const MeshRenderer* r : MeshRenderer::All()) {
        if (!Drawable(r, camera.cullingMask)) continue;
        const Mat4& model = r->transform().LocalToWorld();
        Bounds world = r->mesh->GetBounds().Transformed(model);
        Item item{
            r, r->mesh.get(), r->material.get(), model, r->DrawColor(), 0, r->Id(), glm::determinant(Mat3(model)) < 0};
        // A caster just outside the view can still throw its blob into it.
        if (r->castShadow && !r->material->IsTransparent()) {
            Bounds reach = world;
            // Extents of (1, 2, 1) grow to (1.6, 4, 1.6). The test comes before the caster's own
            // culling below, so an object out of sight can be in the shadow list alone.
            reach.extents += Vec3{world.extents.x, 0, world.extents.z} * 0.6f;
            reach.extents.y += world.extents.y;
            if (frustum.Sees(reach)) casters.push_back(item);
        }
        if (!frustum.Sees(world)) {
            stats.culled++;
            continue;
        }
        // Set after the shadow copy was made, as casters are not sorted by distance.
        item.distance = (view * Vec4(world.center, 1)).z;
        (r->material->IsTransparent() ? transparent : opaque).push_back(item);
    }
    static std::vector<DrawInstance> sourced;  // reused: particles come and go every frame
    sourced.clear();
    DrawSources::Collect(camera, sourced);
    for (size_t i = 0; i < sourced.size(); ++i) {
        const DrawInstance& d = sourced[i];
        if (!d.mesh || !d.material || !d.mesh->TriangleCount() || !((camera.cullingMask >> (d.layer & 31)) & 1u))
            continue;
        Bounds world = d.mesh->GetBounds().Transformed(d.model);
        if (!frustum.Sees(world)) {
            stats.culled++;
            continue;
        }
        const float distance = (view * Vec4(world.center, 1)).z;
        // The order starts at 2^63 - 1 and counts up, which places sourced items behind renderers
        // in a tie and keeps them in the order they were collected.
        Item item{nullptr, d.mesh,   d.material,           d.model,
                  d.color, distance, ~uint64_t{0} / 2 + i, glm::determinant(Mat3(d.model)) < 0};
        (d.material->IsTransparent() ? transparent : opaque).push_back(item);
    }

    // Sets the full state rather than trusting what the sky, the 2D batch or the previous camera
    // left.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);

    // The kind comes first so that each program is bound once, then material and mesh so that
    // equal items become neighbours. Using ids instead of addresses keeps the order independent of
    // memory layout, and the last field settles ties.
    auto key = [](const Item& a) {
        return std::tuple(int(a.material->Kind()), a.material->Id(), a.mesh->Id(), a.mirrored, a.order);
    };
    std::sort(opaque.begin(), opaque.end(), [&](const Item& a, const Item& b) { return key(a) < key(b); });
    auto sameDraw = [](const Item& a, const Item& b) {
        return a.material == b.material && a.mesh == b.mesh && a.mirrored == b.mirrored;
    };
    DrawItems(opaque, viewProjection, cameraPos, sameDraw);

    std::sort(casters.begin(), casters.end(),
              [](const Item& a, const Item& b) { return a.renderer->Id() < b.renderer->Id(); });
    DrawShadows(casters, viewProjection, cameraPos);

    if (!transparent.empty()) {
        // Farthest first, so nearer surfaces blend over those behind them. Equal distances fall
        // back to the order field; otherwise such items could swap places from frame to frame.
        std::sort(transparent.begin(), transparent.end(), [](const Item& a, const Item& b) {
            if (a.distance != b.distance) return a.distance > b.distance;
            return a.order < b.order;
        });
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        // Transparent items are still hidden by opaque ones but do not hide each other.
        glDepthMask(GL_FALSE);
        // The same run logic applies, but here equal items join only where depth order happens to
        // put them side by side.
        DrawItems(transparent, viewProjection, cameraPos, sameDraw);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    // The scissor also limits clears and blits, so leaving it on would crop the next frame's clear
    // and the copy to the window.
    glDisable(GL_SCISSOR_TEST);
    // A later element buffer bind would otherwise be written into the last mesh's vertex array.
    glBindVertexArray(0);
}

}  // namespace

// ---- the renderer ----

namespace Renderer {

// Returns an empty string on success, also when already initialised, and otherwise the reason.
// ready is set last, so after a failure DrawFrame draws nothing and Init can be called again.
std::string Init() {
    gl::DriverAllocations driver;
    if (gState.ready) return {};
    // glGetString gives null when no context is current on this thread.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version) return "no current OpenGL ES context";
    if (!std::strstr(version, "OpenGL ES 3") && !std::strstr(version, "OpenGL ES 4"))
        return fmt::format("OpenGL ES 3.0 is needed; the context is {}", version);
    detail::BeginDevice();
    bool ok = MakeProgram(gState.lit, "lit", "", kMeshVertex, kMeshFragment) &&
              MakeProgram(gState.unlit, "unlit", "#define UNLIT\n", kMeshVertex, kMeshFragment) &&
              MakeProgram(gState.textured, "textured", "#define TEXTURED\n", kMeshVertex, kMeshFragment) &&
              MakeProgram(gState.shadow, "shadow", "", kShadowVertex, kShadowFragment) &&
              MakeProgram(gState.sky, "sky", "", kSkyVertex, kSkyFragment) && detail::InitBatch2D();
    if (!ok) {
        detail::EndDevice();
        return "the shaders did not compile";
    }
    glGenBuffers(1, &gState.instanceVbo);
    glGenVertexArrays(1, &gState.skyVao);
    MeshData disc;
    // A flat unit disc in x-z, centre vertex plus a ring; the blob's falloff is in the shader.
    disc.positions.push_back({0, 0, 0});
    constexpr int kRing = 20;
    for (int i = 0; i < kRing; ++i) {
        float a = float(i) / kRing * 6.2831853f;
        disc.positions.push_back({std::cos(a), 0, std::sin(a)});
    }
    // The next ring vertex comes before the current one so that the disc faces up. The modulo
    // closes the ring: for i = 19 the triangle is 0, 1, 20.
    for (int i = 0; i < kRing; ++i)
        disc.indices.insert(disc.indices.end(), {0u, uint32_t(1 + (i + 1) % kRing), uint32_t(1 + i)});
    disc.normals.assign(disc.positions.size(), Vec3{0, 1, 0});
    gState.disc = Mesh::Create(std::move(disc));
    gState.ready = true;
    Log::Info("Renderer: {} on {}", version, reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return {};
}

bool Ready() { return gState.ready; }

void Shutdown() {
    gl::DriverAllocations driver;
    if (!gState.ready) return;
    // Comes first, so the engine cannot call DrawFrame while things are being taken apart.
    Uninstall();
    // The disc's destructor hands over its GL names, so it must run before EndDevice.
    gState.disc.reset();
    for (Program* p : {&gState.lit, &gState.unlit, &gState.textured, &gState.shadow, &gState.sky}) {
        glDeleteProgram(p->id);
        *p = {};
    }
    glDeleteBuffers(1, &gState.instanceVbo);
    glDeleteVertexArrays(1, &gState.skyVao);
    ReleaseTarget(gState.target);
    detail::ShutdownBatch2D();
    detail::EndDevice();
    gState = {};
}

// Draws all cameras and the 2D batch at the given pixel size and copies the result to the window,
// without presenting it. When it cannot draw, it still clears the 2D batch, which would otherwise
// carry over into a later frame.
void DrawFrame(int width, int height) {
    gl::DriverAllocations driver;
    if (!gState.ready) {
        Batch2D::Clear();
        return;
    }
    detail::FlushDeletes();
    detail::BeginStats();
    // A minimised window can report a size of 0, for which no framebuffer can be made.
    width = std::max(width, 1), height = std::max(height, 1);
    if (!EnsureTarget(width, height)) {
        Batch2D::Clear();
        detail::EndStats();
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, gState.target.msaaFbo);
    glViewport(0, 0, width, height);
    // Clears obey the scissor and the depth mask, so both are reset to make the clear reach the
    // whole target.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);  // the letterbox bars
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // The virtual screen inside this target, letterboxed the way engine::Screen does for the window.
    Rect viewport = Screen::Viewport();
    // The ready-made viewport fits the window alone; for another size it is worked out here. With
    // a virtual screen of 100x100, a 300x100 target gives scale 1 and bars 100 pixels wide on the
    // left and right.
    if (Screen::WindowWidth() != width || Screen::WindowHeight() != height || viewport.width <= 0) {
        float scale = std::min(width / Screen::kWidth, height / Screen::kHeight);
        viewport = {(width - Screen::kWidth * scale) / 2, (height - Screen::kHeight * scale) / 2,
                    Screen::kWidth * scale, Screen::kHeight * scale};
    }
    for (const Camera* camera : Camera::AllByDepth())
        if (camera->IsActiveAndEnabled() && !camera->gameObject().IsDestroyed()) DrawCamera(*camera, viewport);

    bool hasWorld = false;
    Mat4 worldViewProjection(1);
    Rect worldViewport = viewport;
    // The main camera's matrix and pixel area let the 2D batch place items at world positions.
    // Without a main camera, hasWorld stays false.
    if (const Camera* main = Camera::Main()) {
        hasWorld = true;
        worldViewProjection = main->ProjectionMatrix() * main->ViewMatrix();
        Rect r = main->ScreenRect();
        float sx = viewport.width / Screen::kWidth, sy = viewport.height / Screen::kHeight;
        worldViewport = {viewport.x + r.x * sx, viewport.y + r.y * sy, r.width * sx, r.height * sy};
    }
    detail::DrawBatch2D(viewport, hasWorld, worldViewProjection, worldViewport);

    // Resolve the samples, keep the picture readable, and show it.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gState.target.msaaFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, gState.target.resolveFbo);
    // A multisampled source needs equal rectangles and a matching format, which the window may not
    // have. Resolving into our own buffer first avoids that and leaves a copy for ReadPixels.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gState.target.resolveFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Copies into the window's back buffer; it becomes visible when the present callback runs.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gState.hasFrame = true;
    // A GL error is a fault of ours: report it (once per kind) rather than draw wrong pictures silently.
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError())
        if (gState.reportedErrors.insert(e).second) Log::Error("Renderer: GL error 0x{:x} in a frame", e);
    detail::EndStats();
}

// Copies the last drawn frame as RGBA bytes, top row first. Returns false and leaves the outputs
// alone when there is no frame, including after a failed resize, which leaves resolveFbo at 0.
bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    gl::DriverAllocations driver;
    if (!gState.ready || !gState.hasFrame || !gState.target.resolveFbo) return false;
    width = gState.target.width, height = gState.target.height;
    // Widened before multiplying, so a large picture does not overflow int.
    rgba.resize(size_t(width) * height * 4);
    // Reads the resolved copy, because multisampled buffers cannot be read directly and the
    // window's contents are undefined after presenting.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gState.target.resolveFbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL reads rows from the bottom; images are stored from the top.
    const size_t row = size_t(width) * 4;
    std::vector<uint8_t> swap(row);
    // Swaps rows from the outside in. With 5 rows, 0 trades with 4 and 1 with 3, while the middle
    // one stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = &rgba[size_t(y) * row];
        uint8_t* b = &rgba[size_t(height - 1 - y) * row];
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    return true;
}

// Registers one system that runs beforeDraw, DrawFrame and present in that order, and returns its
// id. Installing again replaces the previous callbacks instead of drawing each frame twice.
int Install(std::function<void()> present, std::function<void()> beforeDraw) {
    Uninstall();
    gState.present = std::move(present);
    gState.beforeDraw = std::move(beforeDraw);
    gState.systemId = Engine::AddSystem(Phase::Presentation, kDrawOrder, [](float) {
        // Looks the callbacks up in gState at each frame, and either of them may be empty.
        if (gState.beforeDraw) gState.beforeDraw();
        DrawFrame(Screen::WindowWidth(), Screen::WindowHeight());
        if (gState.present) gState.present();
    });
    return gState.systemId;
}

// Does nothing harmful when not installed: the id is then -1 and the callbacks are already empty.
// Install and Shutdown both count on that.
void Uninstall() {
    if (gState.systemId >= 0) Engine::RemoveSystem(gState.systemId);
    gState.systemId = -1;
    gState.present = nullptr;
    gState.beforeDraw = nullptr;
}

}  // namespace Renderer
}  // namespace engine::render
