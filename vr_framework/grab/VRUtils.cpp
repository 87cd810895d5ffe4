/*
 * One shared component offers temporary sound sources and a debug log shown in the scene. Instance
 * finds or creates it on demand, while OnCreated and OnDestroyed keep the static handle on a
 * single live object. Log, Warn and Error write to the engine log first and then to the on-screen
 * list, which does nothing without a holder.
 */
#include "vr_framework/grab/VRUtils.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/math/Random.h"
#include "engine/ui/Text.h"

namespace Voq {

VRUtils* VRUtils::Instance() {
    if (VRUtils* u = _instance.Get()) return u;
    if (auto* found = engine::Object::FindObjectOfType<VRUtils>()) {
        _instance = found;
        return found;
    }
    auto* made = engine::GameObject::Create("VRUtils")->AddComponent<VRUtils>();
    // OnCreated may already have registered the new component, so the handle is set only if it is
    // still empty.
    if (!_instance) _instance = made;
    return _instance.Get();
}

void VRUtils::OnCreated() {
    // The first instance stays registered; a later one removes itself.
    if (VRUtils* other = _instance.Get(); other && other != this) {
        engine::Object::Destroy(this);
        return;
    }
    _instance = this;
}

void VRUtils::OnDestroyed() {
    // The test keeps a removed duplicate from clearing the handle of the registered instance.
    if (_instance.Get() == this) _instance.Reset();
}

void VRUtils::Log(const std::string& msg) {
    engine::Log::Info(msg);
    VRDebugLog(msg, LogTextColor);
}

void VRUtils::Warn(const std::string& msg) {
    engine::Log::Warning(msg);
    VRDebugLog(msg, WarnTextColor);
}

void VRUtils::Error(const std::string& msg) {
    engine::Log::Error(msg);
    VRDebugLog(msg, ErrTextColor);
}

void VRUtils::VRDebugLog(const std::string& msg, engine::Color color) {
    engine::Transform* holder = DebugTextHolder.Get();
    if (!holder) return;
    // A repeat needs an existing line to rewrite: "Hit" sent three times ends as the single line
    // "(3) Hit".
    if (msg == _lastMessage && holder->ChildCount() > 0) {
        ++_repeatCount;
        if (auto* text = holder->GetChild(holder->ChildCount() - 1)->GetComponent<engine::Text>())
            text->SetText("(" + std::to_string(_repeatCount) + ") " + msg);
    } else {
        auto* line = engine::GameObject::Create("Debug Text", holder);
        line->GetTransform()->SetLocalPositionAndRotation(engine::Vector3::Zero(), engine::Quaternion::Identity());
        line->GetTransform()->SetLocalScale(engine::Vector3::One());
        auto* text = line->AddComponent<engine::Text>();
        text->SetText(msg);
        text->SetColor(color);
        text->SetFontSize(32);
        text->SetRaycastTarget(false);
        _repeatCount = 1;
    }
    // The oldest line is child 0. Removal has to be immediate, since a deferred one would leave
    // ChildCount unchanged and the loop would not end.
    while (holder->ChildCount() > MaxTextEntries)
        engine::Object::DestroyImmediate(holder->GetChild(0)->GetGameObject());
    // Stored without the count, so the next repeat still compares equal.
    _lastMessage = msg;
}

engine::AudioSource* VRUtils::PlaySpatialClipAt(const std::shared_ptr<engine::AudioClip>& clip,
                                                engine::Vector3 position, float volume, float spatialBlend,
                                                float randomizePitch) {
    if (!clip) return nullptr;
    auto* object = engine::GameObject::Create("SpatialAudio - Temp");
    object->GetTransform()->SetPosition(position);
    auto* source = object->AddComponent<engine::AudioSource>();
    source->SetClip(clip);
    source->SetPitch(getRandomizedPitch(randomizePitch));
    source->SetSpatialBlend(spatialBlend);
    source->SetVolume(volume);
    source->Play();
    // The returned source lives only as long as this object, so callers should not keep the
    // pointer beyond the clip's length.
    engine::Object::Destroy(object, clip->Length());
    return source;
}

float VRUtils::getRandomizedPitch(float amount) {
    if (amount == 0.0f) return engine::Time::TimeScale();
    // Sounds follow slow motion: with amount 0.1 the pitch lies between 0.9 and 1.1 at time scale
    // 1, and between 0.4 and 0.6 at 0.5.
    return engine::Random::Range(-amount, amount) + engine::Time::TimeScale();
}

}  // namespace Voq
