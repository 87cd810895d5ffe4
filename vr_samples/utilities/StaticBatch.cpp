/*
 * Combines child meshes while the object stands at the world origin without rotation, then puts it
 * back. In that pose the children's world matrices do not contain the root's position and
 * rotation, which would otherwise be applied twice once the pose returns. The matrices must
 * therefore be read between the move and the restore.
 */
#include "vr_samples/utilities/StaticBatch.h"

#include <vector>

#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace Voq::Samples {

void StaticBatch::OnStarted() {
    if (!CombineMaterial) {
        engine::Log::Info("No material specified for mesh combine. Forget to assign it in the inspector?");
        return;
    }
    engine::Transform* t = GetTransform();
    const engine::Vector3 position = t->Position();
    const engine::Quaternion rotation = t->Rotation();
    t->SetPositionAndRotation(engine::Vector3::Zero(), engine::Quaternion::Identity());
    // A renderer that is already present keeps its material; CombineMaterial is assigned to one
    // added here.
    if (!GetComponent<engine::MeshRenderer>())
        GetGameObject()->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(CombineMaterial);

    std::vector<engine::MeshFilter*> filters = GetComponentsInChildren<engine::MeshFilter>();
    std::vector<std::shared_ptr<engine::Mesh>> keep;  // the sources stay alive while they are combined
    std::vector<engine::CombineInstance> parts;
    for (std::size_t i = 1; i < filters.size(); ++i) {
        std::shared_ptr<engine::Mesh> mesh = filters[i]->SharedMesh();
        if (mesh) {
            keep.push_back(mesh);
            parts.push_back({mesh.get(), 0, filters[i]->GetTransform()->LocalToWorldMatrix()});
        }
        // Also reached for a filter without a mesh, so its object is switched off although it adds
        // nothing.
        filters[i]->GetGameObject()->SetActive(false);
    }
    auto* own = GetComponent<engine::MeshFilter>();
    if (!own) own = GetGameObject()->AddComponent<engine::MeshFilter>();
    auto combined = std::make_shared<engine::Mesh>(GetGameObject()->Name() + " (combined)");
    combined->CombineMeshes(parts, true, true);
    own->SetSharedMesh(combined);
    GetGameObject()->SetActive(true);
    t->SetPositionAndRotation(position, rotation);
}

}  // namespace Voq::Samples
