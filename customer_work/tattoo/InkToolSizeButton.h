#pragma once

#include <memory>

#include "customer_work/tattoo/InkToolSizePreset.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialResources.h"
#include "engine/render/MeshRenderer.h"

namespace Game {

class InkTabletColorSelector;

/// A needle-size button on the tablet: the machine's needle touching it takes its size.
class InkToolSizeButton : public engine::MonoBehaviour {
public:
    std::shared_ptr<InkToolSizePreset> targetPreset;
    engine::Ref<engine::MeshRenderer> selectionRenderer;
    engine::Ref<InkTabletColorSelector> colorSelector;

    const std::shared_ptr<InkToolSizePreset>& GetInkToolSizePreset() const { return targetPreset; }
    /// The selector's selected material, or the renderer's own.
    void Select(bool isSelected);
    void OnTriggerEnter(engine::Collider& other) override;

    ENGINE_FIELDS(InkToolSizeButton, targetPreset, selectionRenderer, colorSelector)

private:
    std::shared_ptr<engine::Material> _originalMaterial;
    bool _tookOriginal = false;
};

}  // namespace Game
