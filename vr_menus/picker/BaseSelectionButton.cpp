/*
 * Turns the pointer events of its own object into button behaviour: a sound and growth on hover, a
 * sound on click, and events that pass the button itself to their listeners. Initialize has to run
 * first, because it finds the receiver that SubscribeToEvents hooks and sets the flag that lets
 * OnDestroyed unhook. The colour, material and checkmark setters work without it and do nothing
 * while their reference is empty.
 */
#include "vr_menus/picker/BaseSelectionButton.h"

#include "engine/audio/AudioSource.h"
#include "vr_menus/widgets/ButtonFeedbacksConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "vr_framework/ui/PointerEvents.h"

namespace Game {

void BaseSelectionButton::Initialize(int buttonIndex) {
    _initialized = true;
    ButtonIndex = buttonIndex;
    _pointerEvents = GetComponent<Voq::PointerEvents>();
    _audioSource = GetComponent<engine::AudioSource>();
    SubscribeToEvents();
}

void BaseSelectionButton::SubscribeToEvents() {
    // Dropping the earlier listeners first keeps a repeated call from stacking a second set, which
    // would report one click twice.
    UnsubscribeFromEvents();
    Voq::PointerEvents* pointer = _pointerEvents.Get();
    if (!pointer) return;
    _enter = pointer->OnPointerEnterEvent.AddListener([this](engine::PointerEventData*) {
        Play(hoverSound);
        onHoverEnter.Invoke(this);
        GetTransform()->SetLocalScale(engine::Vector3(onHoverScale, onHoverScale, onHoverScale));
    });
    _exit = pointer->OnPointerExitEvent.AddListener([this](engine::PointerEventData*) {
        onHoverExit.Invoke(this);
        GetTransform()->SetLocalScale(engine::Vector3::One());
    });
    _click = pointer->OnPointerClickEvent.AddListener([this](engine::PointerEventData*) {
        Play(selectSound);
        onClick.Invoke(this);
    });
}

void BaseSelectionButton::UnsubscribeFromEvents() {
    Voq::PointerEvents* pointer = _pointerEvents.Get();
    if (!pointer) return;
    pointer->OnPointerEnterEvent.RemoveListener(_enter);
    pointer->OnPointerExitEvent.RemoveListener(_exit);
    pointer->OnPointerClickEvent.RemoveListener(_click);
    // Zero marks "not hooked", so a later call does not pass on ids that were already removed.
    _enter = _exit = _click = 0;
}

void BaseSelectionButton::OnDestroyed() {
    if (_initialized) UnsubscribeFromEvents();
}

void BaseSelectionButton::Play(const std::shared_ptr<engine::AudioClip>& clip) {
    ButtonFeedbacksConfig::Play(_audioSource.Get(), clip);
}

void BaseSelectionButton::SetColor(engine::Color colour) {
    if (engine::Renderer* r = iconRenderer.Get())
        if (std::shared_ptr<engine::Material> material = r->GetMaterial()) material->SetColor(TintProperty, colour);
}

void BaseSelectionButton::SetMaterial(std::shared_ptr<engine::Material> material) {
    if (engine::Renderer* r = iconRenderer.Get()) r->SetSharedMaterial(std::move(material));
}

void BaseSelectionButton::SetSelected(bool selected) {
    if (engine::GameObject* mark = selectionCheckmark.Get()) mark->SetActive(selected);
}

}  // namespace Game
