#pragma once

#include <string_view>

#include "engine/content/JsonMapper.h"
#include "engine/content/Resources.h"

namespace Game {

/// A needle size of the free-drawing machine: the brush radius and how many needles show.
class InkToolSizePreset : public engine::DataAsset {
public:
    static constexpr std::string_view TypeName() { return "InkToolSizePreset"; }

    float brushRadius = 0.01f;  ///< metres
    int needlesAmount = 1;      ///< views exist for 1, 3 and 5

    ENGINE_FIELDS(InkToolSizePreset, brushRadius, needlesAmount)
};

}  // namespace Game
