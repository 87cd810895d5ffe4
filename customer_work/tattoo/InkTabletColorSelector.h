#pragma once

#include <memory>
#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialResources.h"

namespace Game {

class InkContainer;

/// The tablet's ink cups: which is selected, shown by the markers' materials (the selected material also marks the
/// selected size button).
class InkTabletColorSelector : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<InkContainer>> inkContainers;  ///< found below it when first enabled
    std::shared_ptr<engine::Material> baseMaterial, selectedMaterial;

    /// The first cup is selected and marked.
    void SelectFirst();
    /// Every selected cup is unselected and unmarked.
    void ResetSelection();
    /// Every selected cup is marked.
    void ChangeMaterials();

    ENGINE_FIELDS(InkTabletColorSelector, baseMaterial, selectedMaterial)

protected:
    void OnStarted() override;
};

}  // namespace Game
