#pragma once

#include <string>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/AnimationCurve.h"
#include "engine/routine/Routine.h"

namespace Game {

/// A picture of the brief that fades in: the alpha of its material's colour goes from 0 to 1 over Duration seconds
/// of game time, shaped by curve.
class ClipboardImage : public engine::MonoBehaviour {
public:
    static constexpr float Duration = 2.0f;

    std::string colorKey = "_Color";  ///< the material colour that fades
    engine::AnimationCurve curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    /// Does nothing (the picture is shown by its frame).
    void Show() {}
    /// Fades the picture in on the renderer's material of this object; finishes at full alpha.
    engine::Routine FadeInRoutine();

    ENGINE_FIELDS(ClipboardImage, colorKey)
};

}  // namespace Game
