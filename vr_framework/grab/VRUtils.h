#pragma once

#include <memory>
#include <string>

#include "engine/content/JsonMapper.h"
#include "engine/content/MathFields.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class AudioClip;
class AudioSource;
class Transform;
}  // namespace engine

namespace Voq {

/// The framework's utility singleton: spatial one-shot sounds and an on-screen debug log.
class VRUtils : public engine::MonoBehaviour {
public:
    engine::Color LogTextColor{0.0f, 1.0f, 1.0f, 1.0f};
    engine::Color WarnTextColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    engine::Color ErrTextColor{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Ref<engine::Transform> DebugTextHolder;
    int MaxTextEntries = 10;

    /// The registered instance, else one in the scene, else a new object "VRUtils".
    static VRUtils* Instance();

    void Log(const std::string& msg);
    void Warn(const std::string& msg);
    void Error(const std::string& msg);
    /// Shows msg in the debug text holder; a repeat of the last message rewrites its line with a count.
    void VRDebugLog(const std::string& msg, engine::Color color);
    /// Plays clip once at position on a temporary object "SpatialAudio - Temp", destroyed after the clip's length;
    /// null for no clip.
    engine::AudioSource* PlaySpatialClipAt(const std::shared_ptr<engine::AudioClip>& clip, engine::Vector3 position,
                                           float volume, float spatialBlend = 1.0f, float randomizePitch = 0.0f);
    /// The time scale, plus a uniform random value in [-amount, amount] when amount is not 0.
    float getRandomizedPitch(float amount);

    void OnCreated() override;
    void OnDestroyed() override;

    ENGINE_FIELDS(VRUtils, LogTextColor, WarnTextColor, ErrTextColor, DebugTextHolder, MaxTextEntries)

private:
    std::string _lastMessage;
    int _repeatCount = 0;
    inline static engine::Ref<VRUtils> _instance;
};

}  // namespace Voq
