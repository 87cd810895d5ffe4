#pragma once

#include <memory>

#include "engine/content/JsonMapper.h"
#include "engine/render/MeshResources.h"

namespace Game {

/// The pair of meshes a baked outline view was made from: the object's own mesh and its inflated copy. An
/// authoring record kept beside the views; the running game draws the views and never reads it.
struct QelOutlineMesh {
    std::shared_ptr<engine::Mesh> OriginalMesh;
    std::shared_ptr<engine::Mesh> OutlineMesh;

    ENGINE_FIELDS(QelOutlineMesh, OriginalMesh, OutlineMesh)
};

}  // namespace Game
