#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "vr_framework/hands/HandPose.h"

namespace engine {
class GameObject;
class Rigidbody;
class Text;
class Transform;
}  // namespace engine

namespace Voq {
class Grabbable;
class Grabber;
}  // namespace Voq

namespace Voq::Samples {

class ProjectileLauncher;

/// The glue of the framework's demo scene: greets the player on the debug log, spins the four gravity cubes, puts
/// the demo's items back, hands out clips, fires the demo launcher and updates the slider and joystick labels.
class DemoScript : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Text> LabelToUpdate;
    engine::Ref<ProjectileLauncher> DemoLauncher;
    int MaxLaunchedObjects = 5;
    engine::Ref<engine::Text> JoystickText;
    engine::Ref<engine::GameObject> AmmoObject;
    engine::Ref<engine::Transform> ItemsHolder;

    /// "Power : N%", and the launcher's force that share of its initial force.
    void UpdateSliderText(float sliderValue);
    /// "X : x\nY: y" with the integer parts.
    void UpdateJoystickText(float leverX, float leverY);
    /// Puts every recorded item still below ItemsHolder and not held back where it started, at rest.
    void ResetGrabbables();
    /// Hands grabber a new clip; more than four listed, the oldest loose one goes.
    void GrabAmmo(Grabber* grabber);
    /// Fires the launcher; more than MaxLaunchedObjects listed, the oldest goes first.
    void ShootLauncher();

    const std::vector<engine::Ref<engine::GameObject>>& LaunchedObjects() const { return launchedObjects; }
    const std::vector<engine::Ref<Grabbable>>& DemoClips() const { return demoClips; }

    void OnStarted() override;
    void OnFrame() override;

    ENGINE_FIELDS(DemoScript, LabelToUpdate, DemoLauncher, MaxLaunchedObjects, JoystickText, AmmoObject, ItemsHolder)

private:
    std::vector<engine::Ref<engine::GameObject>> launchedObjects;
    std::vector<std::pair<engine::Ref<Grabbable>, PosRot>> _initalGrabbables;
    engine::Ref<engine::Rigidbody> _cubes[4];
    std::vector<engine::Ref<Grabbable>> demoClips;
    engine::Vector3 rotateX{0.2f, 0.0f, 0.0f};
    engine::Vector3 rotateY{0.0f, 0.2f, 0.0f};
    engine::Vector3 rotateZ{0.0f, 0.0f, 0.2f};
    engine::Vector3 rotateXYX{0.2f, 0.2f, 0.2f};
};

}  // namespace Voq::Samples
