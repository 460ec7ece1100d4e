#pragma once
// Process-wide counts of changes that systems following the scene compare: while a count stands still,
// nothing of that kind has changed since they last looked.
#include <cstdint>

namespace engine::detail {

/// Every change of any transform's pose.
uint64_t& TransformChanges();
/// Every change of any object's layer.
uint64_t& LayerChanges();

}  // namespace engine::detail
