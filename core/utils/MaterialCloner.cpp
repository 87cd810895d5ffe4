/*
 * Swaps the renderer's shared material for a copy at creation and destroys that copy at the end.
 * The renderer and its material must be in place before this component is created, as no later
 * attempt is made.
 */
#include "core/utils/MaterialCloner.h"

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

void MaterialCloner::OnCreated() {
    engine::Renderer* renderer = GetGameObject()->GetComponent<engine::Renderer>();
    if (!renderer || !renderer->SharedMaterial()) {
        engine::Log::Warning("MaterialCloner on '" + GetGameObject()->Name() +
                                     "' needs a renderer with a material; nothing was cloned",
                             this);
        return;
    }
    _originalMaterial = renderer->SharedMaterial();
    _materialClone = std::make_shared<engine::Material>(*_originalMaterial);
    _materialClone->SetName(_originalMaterial->Name() + "--Clone");
    renderer->SetSharedMaterial(_materialClone);
    _isReady = true;
    // Raised last, so listeners already find the copy on the renderer and IsReady true.
    onReady.Invoke();
}

void MaterialCloner::OnDestroyed() {
    // Only the copy is destroyed, and not twice if something else destroyed it first.
    if (_isReady && _materialClone && !_materialClone->IsDestroyed()) _materialClone->Destroy();
    _materialClone.reset();
}
