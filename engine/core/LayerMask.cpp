/*
 * Translates between layer names and numbers through one table of 32 strings, created on first use
 * and shared by the whole process. Changes made by SetLayerName stay until ResetNames replaces the
 * table.
 */
#include "engine/core/LayerMask.h"

#include <array>

namespace engine {

namespace {

std::array<std::string, 32> StandardNames() {
    std::array<std::string, 32> names{};
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = StandardNames();
    return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this check an empty name would match the first
    // of them, layer 3 in the standard table.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < 32; ++i) {
        if (names[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer > 31) return {};
    return Names()[static_cast<std::size_t>(layer)];
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer > 31) return;
    Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        // The unsigned shift keeps layer 31 well defined; "Default" and "UI" together give 1 | 32
        // = 33.
        if (layer >= 0) mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

void LayerMask::ResetNames() { Names() = StandardNames(); }

}  // namespace engine
