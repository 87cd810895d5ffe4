#pragma once

#include <memory>

#include "customer_work/feedback/HapticConfig.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"

namespace Game {

/// A scene component that plays one phone haptic config.
class BaseHapticComponent : public engine::MonoBehaviour {
public:
    /// Plays the config (nothing without one).
    virtual void Play();
    /// Stops the library's clip playback.
    virtual void Stop();

    const std::shared_ptr<HapticConfig>& Config() const { return hapticConfig; }
    void SetConfig(std::shared_ptr<HapticConfig> config) { hapticConfig = std::move(config); }

    ENGINE_FIELDS(BaseHapticComponent, hapticConfig)

protected:
    std::shared_ptr<HapticConfig> hapticConfig;
};

/// Plays its config over and over, every replayTime seconds, from Play until Stop (a tool at work).
class ContinuousHapticComponent : public BaseHapticComponent {
public:
    float replayTime = 0.05f;  ///< seconds between replays; 0 or less plays once

    void Play() override;
    void Stop() override;
    bool IsActive() const { return _isActive; }

    ENGINE_FIELDS_WITH_BASE(ContinuousHapticComponent, BaseHapticComponent, replayTime)

protected:
    void OnFrame() override;

private:
    bool _isActive = false;
    float _replayTimer = 0.0f;
};

/// Plays its config once each time it is enabled, when playOnEnable.
class SingleHapticComponent : public BaseHapticComponent {
public:
    bool playOnEnable = false;

    ENGINE_FIELDS_WITH_BASE(SingleHapticComponent, BaseHapticComponent, playOnEnable)

protected:
    void OnEnabled() override;
};

}  // namespace Game
