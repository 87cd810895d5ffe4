#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/content/MathFields.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Rigidbody;
}

namespace Voq::Samples {

/// Moves its rigid body's centre of mass at start: to the local position of CenterOfMassTransform when set, else to
/// CenterOfMass.
class CustomCenterOfMass : public engine::MonoBehaviour {
public:
    engine::Vector3 CenterOfMass = engine::Vector3::Zero();
    engine::Ref<engine::Transform> CenterOfMassTransform;
    bool ShowGizmo = true;  ///< editor aid only

    void OnStarted() override;
    virtual void SetCenterOfMass(engine::Vector3 center);
    engine::Vector3 getThisCenterOfMass() const;

    ENGINE_FIELDS(CustomCenterOfMass, CenterOfMass, CenterOfMassTransform, ShowGizmo)

private:
    engine::Ref<engine::Rigidbody> rigid;
};

}  // namespace Voq::Samples
