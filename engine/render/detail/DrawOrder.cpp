#include "engine/core/ScratchVector.h"
#include "engine/render/detail/DrawOrder.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"

namespace engine::detail {

std::vector<const DrawItem*> DrawOrder(const CameraView& view, const std::vector<DrawItem>& items) {
    std::vector<const DrawItem*> out;
    DrawOrder(view, items, out);
    return out;
}

void DrawOrder(const CameraView& view, const std::vector<DrawItem>& items, std::vector<const DrawItem*>& out) {
    struct Entry {
        const DrawItem* item;
        int queue;
        float distance;
    };
    ScratchVector<Entry> entries;
    for (const DrawItem& item : items) {
        if (!item.mesh || !item.material || item.mesh->IsDestroyed() || item.material->IsDestroyed()) continue;
        if (!(view.cullingMask & (1 << (item.layer & 31)))) continue;
        const Shader* shader = item.material->GetShader();
        if (!shader || !shader->IsSupported()) continue;
        const Vector3 p(item.localToWorld.m03, item.localToWorld.m13, item.localToWorld.m23);
        const float distance = (p - view.position).SqrMagnitude();
        // A broken transform must not break the order's rules (std::sort needs them).
        entries->push_back({&item, item.material->RenderQueue(), std::isnan(distance) ? 0.0f : distance});
    }
    // Equal entries keep the items' order: the items lie in one array, so their addresses are that order, and
    // std::sort with them as the last key gives what a stable sort gives, without its buffer.
    std::sort(entries->begin(), entries->end(), [](const Entry& a, const Entry& b) {
        const bool ta = a.queue >= kTransparentQueue, tb = b.queue >= kTransparentQueue;
        if (ta != tb) return tb;
        if (a.queue != b.queue) return a.queue < b.queue;
        if (ta) {
            if (a.item->sortingOrder != b.item->sortingOrder) return a.item->sortingOrder < b.item->sortingOrder;
            if (a.distance != b.distance) return a.distance > b.distance;
        }
        return a.item < b.item;
    });
    out.clear();
    for (const Entry& e : *entries) out.push_back(e.item);
}

}  // namespace engine::detail
