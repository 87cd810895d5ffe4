#pragma once

// A posable test hand: a wrist and five three-joint fingers lying side by side along +z, with an open pose (every
// joint straight) and a closed pose (every joint bent 90 degrees down about x), also written as the packaged
// resources "Open" and "Closed" in a temporary content folder.

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "testing/TempDir.h"
#include "vr_framework/hands/HandPose.h"
#include "vr_framework/hands/HandPoser.h"

namespace Voq::test {

inline constexpr std::array<const char*, 5> kFingerNames = {"Thumb", "Index", "Middle", "Ring", "Pinky"};
inline constexpr float kJointLength = 0.03f;
inline constexpr float kFingerSpacing = 0.02f;

/// x of a finger's root: thumb at -0.04 up to pinky at +0.04.
inline float FingerX(int finger) { return kFingerSpacing * static_cast<float>(finger - 2); }

inline HandPoser::JointList& FingerList(HandPoser& poser, int finger) {
    HandPoser::JointList* lists[] = {&poser.ThumbJoints, &poser.IndexJoints, &poser.MiddleJoints, &poser.RingJoints,
                                     &poser.PinkyJoints};
    return *lists[finger];
}

inline std::vector<FingerJoint>& FingerList(HandPoseDefinition& pose, int finger) {
    std::vector<FingerJoint>* lists[] = {&pose.ThumbJoints, &pose.IndexJoints, &pose.MiddleJoints, &pose.RingJoints,
                                         &pose.PinkyJoints};
    return *lists[finger];
}

/// A pose with every finger joint bent by degrees about x.
inline std::shared_ptr<HandPose> MakeHandPose(const std::string& name, float degrees) {
    auto pose = std::make_shared<HandPose>();
    pose->SetName(name);
    pose->PoseName = name;
    pose->Joints.WristJoint = {"Wrist", engine::Vector3::Zero(), engine::Quaternion::Identity()};
    for (int f = 0; f < 5; ++f)
        for (int j = 0; j < 3; ++j)
            FingerList(pose->Joints, f)
                    .push_back({std::string(kFingerNames[static_cast<std::size_t>(f)]) + std::to_string(j),
                                j == 0 ? engine::Vector3(FingerX(f), 0, 0) : engine::Vector3(0, 0, kJointLength),
                                engine::Quaternion::Euler(degrees, 0, 0)});
    return pose;
}

/// A hand model named name under parent (or at the root) with a HandPoser and the skeleton above.
inline HandPoser* MakePosedHand(const std::string& name, engine::Transform* parent = nullptr) {
    auto* root = engine::GameObject::Create(name, parent);
    auto* poser = root->AddComponent<HandPoser>();
    auto* wrist = engine::GameObject::Create("Wrist", root->GetTransform())->GetTransform();
    poser->WristJoint = wrist;
    for (int f = 0; f < 5; ++f) {
        engine::Transform* at = wrist;
        for (int j = 0; j < 3; ++j) {
            at = engine::GameObject::Create(std::string(kFingerNames[static_cast<std::size_t>(f)]) + std::to_string(j),
                                            at)
                         ->GetTransform();
            at->SetLocalPosition(j == 0 ? engine::Vector3(FingerX(f), 0, 0) : engine::Vector3(0, 0, kJointLength));
            FingerList(*poser, f).emplace_back(at);
        }
    }
    return poser;
}

/// Writes "Open" and "Closed" into a temporary content folder and points the resources at it for its lifetime.
class PackagedHandPoses {
public:
    PackagedHandPoses() : _previous(engine::Resources::Root()) {
        Write("Open", 0.0f);
        Write("Closed", 90.0f);
        engine::Resources::SetRoot(_dir.Path());
        engine::Resources::ClearCache();
    }
    ~PackagedHandPoses() {
        engine::Resources::SetRoot(_previous);
        engine::Resources::ClearCache();
    }
    PackagedHandPoses(const PackagedHandPoses&) = delete;
    PackagedHandPoses& operator=(const PackagedHandPoses&) = delete;

private:
    void Write(const std::string& name, float degrees) {
        std::ofstream(_dir / (name + ".json")) << engine::ToJson(*MakeHandPose(name, degrees));
    }
    engine::test::TempDir _dir;
    std::filesystem::path _previous;
};

}  // namespace Voq::test
