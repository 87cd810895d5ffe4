/*
 * Collects the cups below the tablet at start and shows the selected one by swapping marker
 * materials. The selection itself lives in each cup's isSelected flag: a newly dipped cup calls
 * ResetSelection, sets its own flag, then calls ChangeMaterials.
 */
#include "customer_work/tattoo/InkTabletColorSelector.h"

#include "customer_work/tattoo/InkContainer.h"

namespace Game {

namespace {
// A missing marker or material leaves the look as it was; callers change the flag regardless.
void Mark(InkContainer& cup, const std::shared_ptr<engine::Material>& material) {
    if (engine::MeshRenderer* marker = cup.selectorRenderer.Get())
        if (material) marker->SetSharedMaterial(material);
}
}  // namespace

void InkTabletColorSelector::OnStarted() {
    inkContainers.clear();
    for (InkContainer* cup : GetComponentsInChildren<InkContainer>(true)) inkContainers.emplace_back(cup);
    SelectFirst();
}

// Flag and marker only: no machine receives the first cup's colour here.
void InkTabletColorSelector::SelectFirst() {
    if (inkContainers.empty()) return;
    InkContainer* first = inkContainers.front().Get();
    if (!first) return;
    Mark(*first, selectedMaterial);
    first->isSelected = true;
}

void InkTabletColorSelector::ResetSelection() {
    for (auto& c : inkContainers)
        if (InkContainer* cup = c.Get(); cup && cup->isSelected) {
            Mark(*cup, baseMaterial);
            cup->isSelected = false;
        }
}

void InkTabletColorSelector::ChangeMaterials() {
    for (auto& c : inkContainers)
        if (InkContainer* cup = c.Get(); cup && cup->isSelected) Mark(*cup, selectedMaterial);
}

}  // namespace Game
