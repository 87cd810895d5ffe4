/*
 * Paints or fills the registry's stems with one colour, which is kept both in the field and in a
 * private material made on creation.
 */
#include "dreads/tools/DreadSphereColorBrush.h"

#include "core/utils/RTUtils.h"
#include "dreads/stem/DreadRegistry.h"
#include "dreads/stem/DreadStem.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"

namespace Game {

void DreadSphereColorBrush::OnCreated() {
    const auto proto = brushMaterialProto ? brushMaterialProto : Vessar::Utils::RTUtils::GetBlitMaterial();
    // Copied because SetColor writes into the material, which would otherwise recolour the shared
    // template. With neither template nor blit material it stays null and PaintDreads does
    // nothing.
    _brushMaterial = proto ? std::make_shared<engine::Material>(*proto) : nullptr;
    SetColor(color);
}

void DreadSphereColorBrush::OnDestroyed() { _brushMaterial.reset(); }

// Writing the field directly after creation leaves the material on the old colour; go through
// here.
void DreadSphereColorBrush::SetColor(engine::Color value) {
    color = value;
    if (_brushMaterial) _brushMaterial->SetMainColor(value);
}

void DreadSphereColorBrush::PaintDreads(const std::function<void(DreadStem*)>& onPainted) {
    DreadRegistry* registry = DreadRegistry::Instance();
    if (!registry || !_brushMaterial) return;
    const engine::Vector3 centre = GetTransform()->Position();
    for (DreadStem* stem : registry->Stems())
        if (stem->ColorPaintSphereBrush(centre, radius, _brushMaterial) && onPainted) onPainted(stem);
}

// Needs no brush material, so it works even when PaintDreads cannot.
void DreadSphereColorBrush::FillAllDreads() {
    DreadRegistry* registry = DreadRegistry::Instance();
    if (!registry) return;
    for (DreadStem* stem : registry->Stems()) stem->ColorPaintClear(color);
}

}  // namespace Game
