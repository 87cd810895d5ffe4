#pragma once

#include "core/scoring/Skin.h"

namespace Game {

/// A piece of skin to practise on at the tattoo station (no customer needed): its paintable textures are
/// activated when it starts, so the needles, stencils and cleaners work on it at once.
class TattooPracticeSkin : public Skin {
protected:
    void OnStarted() override;
};

}  // namespace Game
