/*
 * Adjusts one uniform scale by the frame time from a stick or two keys, clamps it, and writes it
 * to the listed objects on each frame.
 */
#include "vr_framework/locomotion/PlayerScaler.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "vr_framework/input/InputBridge.h"

namespace Voq {

void PlayerScaler::OnFrame() {
    const InputBridge* bridge = InputBridge::ExistingInstance();
    // Without a bridge the stick reads as centred, leaving the keys.
    const float y = bridge ? bridge->RightThumbstickAxis.y : 0.0f;
    if (y < -0.5f || engine::Input::GetKeyDown(engine::KeyCode::H)) {
        Scale -= engine::Time::DeltaTime();
    } else if (y > 0.5f || engine::Input::GetKeyDown(engine::KeyCode::J)) {
        Scale += engine::Time::DeltaTime();
    }
    Scale = std::clamp(Scale, 0.1f, 2.0f);
    for (const auto& t : ScaleObjects) {
        if (t) t->SetLocalScale(engine::Vector3(Scale, Scale, Scale));
    }
}

}  // namespace Voq
