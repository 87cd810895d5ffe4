/*
 * Shows the popup by raising its camera's depth to infinity and activating its view; hiding sets
 * the depth to 0.
 */
#include "customer_work/rig/NoHeadsetPopup.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace Game {

void NoHeadsetPopup::SetVisible(bool visible) {
    if (engine::Camera* cam = mainCamera.Get()) cam->SetDepth(visible ? std::numeric_limits<float>::infinity() : 0.0f);
    if (engine::GameObject* v = view.Get()) v->SetActive(visible);
}

}  // namespace Game
