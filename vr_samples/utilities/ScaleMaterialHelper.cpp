/*
 * Applies tiling and offset once at start to the material that GetMaterial returns, and leaves
 * without a message when the object has no renderer or no material to change.
 */
#include "vr_samples/utilities/ScaleMaterialHelper.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Voq::Samples {

void ScaleMaterialHelper::OnStarted() {
    engine::Renderer* renderer = GetComponent<engine::Renderer>();
    if (!renderer || renderer->SharedMaterials().empty() || !renderer->SharedMaterial()) return;
    std::shared_ptr<engine::Material> material = renderer->GetMaterial();
    if (!material) return;
    material->SetTextureScale("_MainTex", Tiling);
    material->SetTextureOffset("_MainTex", Offset);
}

}  // namespace Voq::Samples
