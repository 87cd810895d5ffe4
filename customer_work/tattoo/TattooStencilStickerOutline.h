#pragma once

#include "customer_work/tools/ToolEventHooks.h"

namespace Game {

/// Outlines the sticker while it is the grabbable a hand would take (near or remote).
class TattooStencilStickerOutline : public ToolEventHooks {
protected:
    void OnStarted() override;
};

}  // namespace Game
