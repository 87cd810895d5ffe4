/*
 * Keeps two flags and picks the renderer's shared material from them after each change: active
 * wins over hovering, and with neither set the material found at start returns.
 */
#include "vr_samples/utilities/DemoCube.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Voq::Samples {

void DemoCube::OnStarted() {
    _renderer = GetComponent<engine::MeshRenderer>();
    if (const engine::MeshRenderer* r = _renderer.Get()) initialMaterial = r->SharedMaterial();
}

void DemoCube::SetActive() {
    active = true;
    UpdateMaterial();
}

void DemoCube::SetInactive() {
    active = false;
    UpdateMaterial();
}

void DemoCube::SetHovering() {
    hovering = true;
    UpdateMaterial();
}

void DemoCube::ResetHovering() {
    // Pointing away also ends the active state, so the cube goes straight back to its initial
    // material.
    active = false;
    hovering = false;
    UpdateMaterial();
}

void DemoCube::UpdateMaterial() {
    engine::MeshRenderer* r = _renderer.Get();
    if (!r) return;
    r->SetSharedMaterial(active ? ActiveMaterial : hovering ? HighlightMaterial : initialMaterial);
}

}  // namespace Voq::Samples
