#pragma once

#include <memory>

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class RenderTexture;
}  // namespace engine

namespace Game {

/// The camera of one picker card: stands far below the scene and renders the card's preview customer on demand.
class CharacterPreviewCamera : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Camera> cam;

    /// Sets the target texture when it differs, then renders once.
    void RenderCameraToTexture(const std::shared_ptr<engine::RenderTexture>& texture);
    void GetPreview(const std::shared_ptr<engine::RenderTexture>& texture) { RenderCameraToTexture(texture); }
    /// A copy of the template under the camera, at the preview point.
    engine::GameObject* InstantiateCharacter(const engine::GameObject* characterTemplate);
    void PlaceCharacterToPreviewPoint(engine::GameObject* character);
    /// A separate spot 5 units apart for every card: (0, -(100 + 5 index), 0).
    void SetPosition(int index);
    void Cleanup();

    ENGINE_FIELDS(CharacterPreviewCamera, cam)
};

}  // namespace Game
