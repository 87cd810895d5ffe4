/*
 * Reads and writes a transform's position and rotation as a pair, turns rotations between a
 * transform's space and the world, and builds hierarchy paths. The setters that take another
 * transform read its world pose and pass it to the Pose overload. Nothing is kept between calls.
 */
#include "core/utils/TransformUtils.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

using engine::Pose;
using engine::Quaternion;
using engine::Transform;

Pose TransformUtils::GetWorldPose(const Transform& t) { return {t.Position(), t.Rotation()}; }

void TransformUtils::SetWorldPose(Transform& t, const Pose& pose) {
    t.SetPositionAndRotation(pose.position, pose.rotation);
}

void TransformUtils::SetWorldPose(Transform& t, const Transform& other) { SetWorldPose(t, GetWorldPose(other)); }

Pose TransformUtils::GetLocalPose(const Transform& t) { return {t.LocalPosition(), t.LocalRotation()}; }

void TransformUtils::SetLocalPose(Transform& t, const Pose& pose) {
    t.SetLocalPositionAndRotation(pose.position, pose.rotation);
}

void TransformUtils::SetLocalPose(Transform& t, const Transform& other) { SetLocalPose(t, GetWorldPose(other)); }

Quaternion TransformUtils::TransformRotation(const Transform& t, Quaternion localRotation) {
    // The order matters, as quaternion products do not commute: localRotation applies first, then
    // t's own.
    return t.Rotation() * localRotation;
}

Quaternion TransformUtils::InverseTransformRotation(const Transform& t, Quaternion worldRotation) {
    // Undoes TransformRotation: inverse(r) * (r * q) = q.
    return Quaternion::Inverse(t.Rotation()) * worldRotation;
}

std::string TransformUtils::GetFullPathStr(const Transform* t) {
    if (!t) return {};
    std::vector<const Transform*> chain;
    // Gathered from t upward, so the loop below runs backwards to put the root first.
    for (const Transform* p = t; p; p = p->Parent()) chain.push_back(p);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        // The iterator test keeps the separator after a root with an empty name: "" and "Leaf"
        // give "/Leaf".
        if (!path.empty() || it != chain.rbegin()) path += '/';
        // The object's name: renaming an object need not rename its components.
        const engine::GameObject* go = (*it)->GetGameObject();
        path += go ? go->Name() : (*it)->Name();
    }
    return path;
}
