#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

namespace Game {

class TattooInkToolFreeDrawing;

/// On the free-drawing machine's needle collider (tagged "Needle"): which machine the needle belongs to.
class InkToolNeedle : public engine::MonoBehaviour {
public:
    static constexpr const char* NeedleTag = "Needle";

    /// The machine among the needle's ancestors, looked up at the first read and cached.
    TattooInkToolFreeDrawing* InkTool();

    /// The machine of a needle collider that touched a cup or button: none unless it is tagged "Needle" and
    /// carries an InkToolNeedle of a machine.
    static TattooInkToolFreeDrawing* MachineOfNeedle(engine::Collider& collider);
    /// The selection pulse and sound of the ColorPickerFeedback on the collider's object or its ancestors.
    static void PlaySelectionFeedback(engine::Collider& collider);

private:
    engine::Ref<TattooInkToolFreeDrawing> _parentInkTool;
    bool _looked = false;
};

}  // namespace Game
