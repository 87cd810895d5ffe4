#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipResources.h"
#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/Color.h"

namespace engine {
class AudioSource;
class Material;
class Renderer;
}  // namespace engine

namespace Voq {
class PointerEvents;
}

namespace Game {

/// A pointable choice of a side panel: grows while pointed at, sounds, and reports hover and click with itself.
class BaseSelectionButton : public engine::MonoBehaviour {
public:
    static constexpr const char* TintProperty = "_Tint";
    static constexpr const char* MainTexProperty = "_MainTex";

    engine::Ref<engine::Renderer> iconRenderer;
    engine::Ref<engine::GameObject> selectionCheckmark;
    std::shared_ptr<engine::AudioClip> hoverSound;
    std::shared_ptr<engine::AudioClip> selectSound;
    float onHoverScale = 1.2f;
    int ButtonIndex = 0;
    engine::Event<BaseSelectionButton*> onHoverEnter;
    engine::Event<BaseSelectionButton*> onHoverExit;
    engine::Event<BaseSelectionButton*> onClick;

    /// Takes its position in the panel and the receiver and source of its object, then hooks the receiver.
    virtual void Initialize(int buttonIndex);
    /// Hooks enter, exit and click once (earlier hooks are removed first).
    virtual void SubscribeToEvents();
    virtual void UnsubscribeFromEvents();

    void SetColor(engine::Color colour);
    void SetMaterial(std::shared_ptr<engine::Material> material);
    void SetSelected(bool selected);

    void OnDestroyed() override;

    ENGINE_FIELDS(BaseSelectionButton, iconRenderer, selectionCheckmark, hoverSound, selectSound, onHoverScale)

protected:
    void Play(const std::shared_ptr<engine::AudioClip>& clip);

    engine::Ref<Voq::PointerEvents> _pointerEvents;
    engine::Ref<engine::AudioSource> _audioSource;
    bool _initialized = false;

private:
    engine::SubscriptionId _enter = 0, _exit = 0, _click = 0;
};

/// A skin-tone choice.
class SkinColorButton : public BaseSelectionButton {
public:
    engine::Color SkinColor = engine::Color::White();
    void Setup(engine::Color colour) {
        SkinColor = colour;
        SetColor(colour);
    }
};

/// An outfit choice.
class OutfitButton : public BaseSelectionButton {
public:
    void Setup(std::shared_ptr<engine::Material> material) { SetMaterial(std::move(material)); }
};

}  // namespace Game
