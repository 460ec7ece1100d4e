/*
 * Maps layer numbers to names in one fixed table, where slot 0 starts as "Default", and turns
 * names into bit masks.
 */
#include "engine/core/Layers.h"

#include <array>
#include <string>

#include "engine/core/Log.h"

namespace engine::Layers {

namespace {
std::array<std::string, kCount>& names() {
    static std::array<std::string, kCount> n = [] {
        std::array<std::string, kCount> a;
        a[0] = "Default";
        return a;
    }();
    return n;
}
}  // namespace

void Define(int layer, std::string_view name) {
    if (layer < 0 || layer >= kCount) {
        Log::Error("layer {} is out of range 0..{}", layer, kCount - 1);
        return;
    }
    names()[layer] = std::string(name);
}

int FromName(std::string_view name) {
    // Undefined slots hold empty strings, so an empty name would otherwise match the first of
    // them. With duplicate names the lowest layer wins.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (names()[i] == name) return i;
    return -1;
}

std::string_view Name(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return names()[layer];
}

// Unknown names are logged and add no bit; "Default" at layer 0 alone gives 1.
uint32_t Mask(std::initializer_list<std::string_view> list) {
    uint32_t mask = 0;
    for (std::string_view n : list) {
        int layer = FromName(n);
        if (layer < 0)
            Log::Warn("no layer is named \"{}\"", n);
        else
            mask |= 1u << layer;
    }
    return mask;
}

}  // namespace engine::Layers
