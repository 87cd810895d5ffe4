#pragma once

#include <memory>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"
#include "vr_framework/hands/HandPose.h"
#include "vr_framework/hands/HandPoseType.h"
#include "vr_framework/input/InputEnums.h"

namespace Voq {

class Grabber;

/// A child transform of a grabbable where a hand takes hold: the hand pose used there, which hands may use it, and
/// how far the hand's rotation may differ from the point's. Grabbable::GetClosestGrabPoint picks among them.
class GrabPoint : public engine::MonoBehaviour {
public:
    HandPoseType handPoseType = HandPoseType::HandPose;
    std::shared_ptr<Voq::HandPose> SelectedHandPose;
    HandPoseId HandPose = HandPoseId::Default;
    bool LeftHandIsValid = true;
    bool RightHandIsValid = true;
    /// 360 means any angle, and also switches off the preference for the smaller angle.
    float MaxDegreeDifferenceAllowed = 360.0f;
    float IndexBlendMin = 0.0f, IndexBlendMax = 0.0f;
    float ThumbBlendMin = 0.0f, ThumbBlendMax = 0.0f;

    /// Local position of a left hand model relative to a grab point.
    inline static engine::Vector3 previewModelOffsetLeft{0.007f, -0.0179f, 0.0071f};
    /// The same for a right hand model.
    inline static engine::Vector3 previewModelOffsetRight{-0.029f, 0.0328f, 0.044f};

    /// The first Grabber of that hand among the children of the scene's VoqPlayerController.
    static bool FindGrabber(ControllerHand hand, Grabber*& grabber);

    /// Authoring preview: keeps the preview hand models under the point in step with its settings.
    void UpdatePreviewTransforms();

    ENGINE_FIELDS(GrabPoint, handPoseType, SelectedHandPose, HandPose, LeftHandIsValid, RightHandIsValid,
                  MaxDegreeDifferenceAllowed, IndexBlendMin, IndexBlendMax, ThumbBlendMin, ThumbBlendMax)
};

}  // namespace Voq
