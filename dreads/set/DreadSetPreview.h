#pragma once

#include "core/content/DreadSetData.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace Game {

/// Shows a dread set as still tubes under a "PreviewRoot" child (a standing customer, a target look): no tips,
/// dynamics, collisions or painting.
class DreadSetPreview : public engine::MonoBehaviour {
public:
    /// The shown set and the root object of its preview.
    struct PreviewState {
        const DreadSetData* dreadSet = nullptr;
        engine::Ref<engine::GameObject> dreadContainer;
    };

    /// Shows a set; the same set object again does nothing, none or the empty set shows nothing. The set must
    /// outlive the preview.
    void InitPreview(const DreadSetData* set);
    /// Removes the shown preview, if any.
    void RemovePreview();
    bool HasPreview() const { return _hasPreview; }
    engine::GameObject* PreviewRoot() const { return _previewState.dreadContainer.Get(); }

private:
    PreviewState _previewState;
    bool _hasPreview = false;
};

}  // namespace Game
