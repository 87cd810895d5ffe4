#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// The project's layer names (0..31) and masks built from them. Starts with the standard names: 0 "Default",
/// 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI". Process-wide, main thread only.
class LayerMask {
public:
    /// Layer number of a name, -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    /// Name of a layer, empty when it has none or is outside 0..31.
    static std::string LayerToName(int layer);
    /// Names a layer (an empty name clears it); layers outside 0..31 are ignored.
    static void SetLayerName(int layer, std::string name);
    /// Mask with the bit of every named layer set; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    /// Puts the standard names back.
    static void ResetNames();
};

}  // namespace engine
