#pragma once

#include <memory>
#include <string>
#include <vector>

#include "customer_work/feedback/HapticConfig.h"

namespace Game {

/// The game's named phone haptic effects, reached through the global manager's common audio player. Only hit
/// and click are read by code; the others are there for authored use. availableClips are the clips the run-time
/// haptic editor offers.
class HapticConfigsSet : public engine::DataAsset {
public:
    static constexpr std::string_view TypeName() { return "HapticConfigsSet"; }

    std::shared_ptr<HapticConfig> finishButtonLoading;
    std::shared_ptr<HapticConfig> grower;
    std::shared_ptr<HapticConfig> razor;
    std::shared_ptr<HapticConfig> spray;
    std::shared_ptr<HapticConfig> stencil;
    std::shared_ptr<HapticConfig> trimmer;
    std::shared_ptr<HapticConfig> undoButton;
    std::shared_ptr<HapticConfig> victoryScreenStar1;
    std::shared_ptr<HapticConfig> victoryScreenStar2;
    std::shared_ptr<HapticConfig> victoryScreenStar3;
    std::shared_ptr<HapticConfig> hit;    ///< the hitting hands
    std::shared_ptr<HapticConfig> click;  ///< every button click
    std::vector<std::string> availableClips;

    ENGINE_FIELDS(HapticConfigsSet, finishButtonLoading, grower, razor, spray, stencil, trimmer, undoButton,
                  victoryScreenStar1, victoryScreenStar2, victoryScreenStar3, hit, click, availableClips)
};

}  // namespace Game
