#include "engine/render/detail/DrawOrder.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"

namespace engine::detail {

std::vector<const DrawItem*> DrawOrder(const CameraView& view, const std::vector<DrawItem>& items) {
    struct Entry {
        const DrawItem* item;
        int queue;
        float distance;
    };
    std::vector<Entry> entries;
    entries.reserve(items.size());
    for (const DrawItem& item : items) {
        if (!item.mesh || !item.material || item.mesh->IsDestroyed() || item.material->IsDestroyed()) continue;
        if (!(view.cullingMask & (1 << (item.layer & 31)))) continue;
        const Shader* shader = item.material->GetShader();
        if (!shader || !shader->IsSupported()) continue;
        const Vector3 p(item.localToWorld.m03, item.localToWorld.m13, item.localToWorld.m23);
        entries.push_back({&item, item.material->RenderQueue(), (p - view.position).SqrMagnitude()});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        const bool ta = a.queue >= kTransparentQueue, tb = b.queue >= kTransparentQueue;
        if (ta != tb) return tb;
        if (a.queue != b.queue) return a.queue < b.queue;
        if (!ta) return false;
        if (a.item->sortingOrder != b.item->sortingOrder) return a.item->sortingOrder < b.item->sortingOrder;
        return a.distance > b.distance;
    });
    std::vector<const DrawItem*> out;
    out.reserve(entries.size());
    for (const Entry& e : entries) out.push_back(e.item);
    return out;
}

}  // namespace engine::detail
