/*
 * On start, either destroys its own object because a kit already runs, or detaches and wakes the
 * referenced kit; an empty reference leaves the scene as it was.
 */
#include "core/analytics/NavrokInitializer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "services_kit/core/Navrok.h"

namespace Lumbrix::Analytics {

void NavrokInitializer::OnStarted() {
    if (Services::Navrok::Initialized()) {
        engine::Object::Destroy(GetGameObject());
        return;
    }
    auto* kit = navrok.Get();
    if (!kit) return;
    kit->GetGameObject()->GetTransform()->SetParent(nullptr);
    kit->GetGameObject()->SetActive(true);
}

}  // namespace Lumbrix::Analytics
