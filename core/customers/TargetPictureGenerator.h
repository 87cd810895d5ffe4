#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/customers/TransformState.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Pose.h"
#include "engine/render/Camera.h"

namespace engine {
class GameObject;
class Texture;
class Texture2D;
}  // namespace engine

namespace Game {

class HairstyleCameraPoint;

/// Photographs a customer dressed in its target look from the camera points of its template, for the brief and
/// the phone screens; also takes the phone edition's share photo. Its own transform is the photo point where
/// customers are posed. The capture camera stays disabled and renders only on request, through whichever back
/// end draws (the GPU one, or the null back end's CPU rasteriser).
class TargetPictureGenerator : public engine::MonoBehaviour {
public:
    /// Prefix of every picture's name; the customer object's name follows.
    static constexpr const char* PictureNamePrefix = "HairstyleResultTexture";

    engine::Ref<engine::Camera> cam;  ///< the capture camera
    int textureSize = 512;            ///< side of every picture, pixels

    /// One picture per active camera point of the customer's photo points, in their order, named after the
    /// customer; the customer is put back where it was (parent, pose, active flag). The pictures belong to the
    /// caller. Empty, with an error logged, without photo points or a capture camera.
    std::vector<std::shared_ptr<engine::Texture>> GenerateHairstyleResultTextures(engine::GameObject& character);
    /// Poses the customer at the photo point and takes one picture from cameraPoint, without restoring it.
    std::shared_ptr<engine::Texture2D> GenerateHairstyleResultTexture(engine::GameObject& character,
                                                                      HairstyleCameraPoint& cameraPoint);
    /// Turns the customer to the point's light angle, moves the camera to the point, takes a photo.
    std::shared_ptr<engine::Texture2D> TakeAPhoto(HairstyleCameraPoint& cameraPoint, engine::GameObject& character);
    /// Renders the capture camera in its current pose into a new picture (null without a camera).
    std::shared_ptr<engine::Texture2D> TakeAPhoto();
    /// Takes the reference camera's world pose and field of view, then photographs from there.
    std::shared_ptr<engine::Texture2D> TakeAPhoto(const engine::Camera& camReference);
    /// Puts the capture camera at the pose with that vertical field of view (degrees) and takes a photo.
    std::shared_ptr<engine::Texture2D> TakeAPhoto(const engine::Pose& worldPose, float fov);
    /// Remembers the customer's transform state, parents it here at zero local pose and activates it.
    void MoveCharacterToPhotoPoint(engine::GameObject& character);
    /// Applies the remembered transform state.
    void RestoreCharacterOriginalTransforms(engine::GameObject& character);

    ENGINE_FIELDS(TargetPictureGenerator, cam, textureSize)

private:
    TransformState _characterState;
};

}  // namespace Game
