#pragma once
// Private to the drawing module's .cpp files: the GL ES 3 headers and a few functions around them.
// No public header includes this.
#include <GLES3/gl3.h>

#include <cstdint>
#include <string>

namespace engine::render::gl {

/// Bumped each time a context is set up; GPU objects made under an older one are remade.
uint32_t DeviceGeneration();
bool DeviceReady();

/// Compiles and links; on failure logs the compiler's text and returns 0.
GLuint Program(const char* name, const char* vertex, const char* fragment);

/// Deletes GL objects at the next frame, when a context is current (destructors may run without one).
void DeferDeleteTexture(GLuint name, uint32_t generation);
void DeferDeleteBuffer(GLuint name, uint32_t generation);
void DeferDeleteVertexArray(GLuint name, uint32_t generation);
void FlushDeletes();

/// Counts one draw call in this frame's stats.
void CountDraw(int triangles, int instances);

/// While one lives, this thread's allocations are not leak-checked. The software GL driver keeps a few
/// blocks of its own, made inside our GL calls from its compiled shader code, until the process ends;
/// their stacks name no library, so no suppression can match them. Only GL work is wrapped.
struct DriverAllocations {
    DriverAllocations();
    ~DriverAllocations();
    DriverAllocations(const DriverAllocations&) = delete;
    DriverAllocations& operator=(const DriverAllocations&) = delete;
};

}  // namespace engine::render::gl
