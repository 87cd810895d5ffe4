#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

namespace Game {

/// Covers the view while no headset is connected: its camera draws over everything and its view shows.
class NoHeadsetPopup : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::GameObject> view;

    bool CanShowPopup() const { return false; }
    void OnHeadsetConnectionChanged(bool isHeadsetConnected) { SetVisible(!isHeadsetConnected); }
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    void SetVisible(bool visible);

    ENGINE_FIELDS(NoHeadsetPopup, mainCamera, view)
};

}  // namespace Game
