#pragma once
// Named layers (0..31) and tags. Layers are tested by name in the game; the table is set at start.
#include <cstdint>
#include <string_view>

namespace engine {

namespace Layers {
inline constexpr int kCount = 32;
void Define(int layer, std::string_view name);
/// The layer of a name, or -1 when none has it.
int FromName(std::string_view name);
std::string_view Name(int layer);
/// A mask of the named layers.
uint32_t Mask(std::initializer_list<std::string_view> names);
}  // namespace Layers

}  // namespace engine
