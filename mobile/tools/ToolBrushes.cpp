/*
 * Scales a tool's paint brushes from radii recorded once. The first SetSize, or an earlier
 * TryToInitialize, collects the brushes and their radii before anything is resized, and later
 * sizes work from that record.
 */
#include "mobile/tools/ToolBrushes.h"

#include "engine/core/Transform.h"
#include "engine/paint/PaintDecal.h"
#include "engine/paint/PaintSphere.h"

namespace Game::Mobile {

namespace {

template <class Brush>
void Record(std::vector<engine::Ref<Brush>>& listed, std::vector<std::pair<engine::Ref<Brush>, float>>& sizes,
            const engine::GameObject& owner) {
    // Listed brushes take precedence; the children are searched only when the list is empty.
    if (listed.empty())
        for (Brush* b : owner.GetComponentsInChildren<Brush>(true)) listed.emplace_back(b);
    for (const auto& b : listed)
        if (Brush* brush = b.Get()) sizes.emplace_back(b, brush->Radius());
}

template <class Brush>
void Resize(const std::vector<std::pair<engine::Ref<Brush>, float>>& sizes, float scale) {
    // Multiplies the recorded radius, not the present one, so scales do not pile up: 0.02 at 1.5
    // gives 0.03, and at 1 gives 0.02 again.
    for (const auto& [b, radius] : sizes)
        if (Brush* brush = b.Get()) brush->SetRadius(radius * scale);
}

}  // namespace

void ToolBrushes::TryToInitialize() {
    if (_initialized) return;
    _initialized = true;
    Record(spheres, _sphereToDefaultSize, *GetGameObject());
    Record(decals, _decalToDefaultSize, *GetGameObject());
}

void ToolBrushes::SetSize(float sizeScale) {
    TryToInitialize();
    Resize(_sphereToDefaultSize, sizeScale);
    Resize(_decalToDefaultSize, sizeScale);
}

void ToolBrushes::SetActive(bool active) { GetGameObject()->SetActive(active); }

void ToolBrushes::MoveToPoint(engine::Vector3 position, engine::Quaternion rotation) {
    GetTransform()->SetPositionAndRotation(position, rotation);
}

}  // namespace Game::Mobile
