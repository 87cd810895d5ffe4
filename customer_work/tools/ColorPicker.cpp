/*
 * Connects a swatch to the saved hand material. Pointer events drive the outline, the sounds and
 * the click, while the marker is never set by the click itself: it follows OnSettingsChanged, so
 * the previously chosen swatch clears its marker by the same route. Start-up finds the children
 * and sets both visuals before hooking the pointer events.
 */
#include "customer_work/tools/ColorPicker.h"

#include "core/analytics/GameplayEventSenders.h"
#include "core/io/Loaders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "vr_framework/ui/PointerEvents.h"

namespace Game {

void ColorPicker::OnStarted() {
    engine::Transform* t = GetTransform();
    // Child order matters: index 0 must carry the outline image and index 1 is the marker. With a
    // child absent its reference stays empty and the matching update is skipped.
    if (t->ChildCount() > 0) _outline = t->GetChild(0)->GetGameObject()->GetComponent<engine::Image>();
    if (t->ChildCount() > 1) _selectedMarker = t->GetChild(1)->GetGameObject();
    ChangeOutline(false);
    _settingsChanged = IO::Loaders::OnSettingsChanged.SubscribeScoped([this] { UpdateMarker(); });
    // Sets the marker once from the settings already loaded, since the event covers only later
    // changes.
    UpdateMarker();
    if (auto* events = GetComponent<Voq::PointerEvents>()) {
        _events = events;
        engine::Ref<ColorPicker> self(this);
        _click = events->OnPointerClickEvent.AddListener([self](engine::PointerEventData*) {
            if (ColorPicker* p = self.Get()) p->OnClick();
        });
        _enter = events->OnPointerEnterEvent.AddListener([self](engine::PointerEventData*) {
            if (ColorPicker* p = self.Get()) p->OnPointerEnter();
        });
        _exit = events->OnPointerExitEvent.AddListener([self](engine::PointerEventData*) {
            if (ColorPicker* p = self.Get()) p->OnPointerExit();
        });
    }
}

void ColorPicker::OnDestroyed() {
    // Ends the settings subscription first; its handler captures this and must not outlive the
    // swatch.
    _settingsChanged = {};
    if (Voq::PointerEvents* events = _events.Get()) {
        events->OnPointerClickEvent.RemoveListener(_click);
        events->OnPointerEnterEvent.RemoveListener(_enter);
        events->OnPointerExitEvent.RemoveListener(_exit);
    }
}

void ColorPicker::ChangeOutline(bool enabled) {
    if (engine::Image* outline = _outline.Get()) outline->SetEnabled(enabled);
}

bool ColorPicker::MarkerShown() const {
    const engine::GameObject* marker = _selectedMarker.Get();
    return marker && marker->ActiveSelf();
}

void ColorPicker::UpdateMarker() {
    // Without loaded settings the marker is off. With saved id 2, only swatches whose
    // handMaterialID is 2 show it.
    if (engine::GameObject* marker = _selectedMarker.Get())
        marker->SetActive(IO::Loaders::settings && IO::Loaders::settings->HandMaterialID() == handMaterialID);
}

void ColorPicker::OnClick() {
    if (!IO::Loaders::settings) return;
    // The new id goes into the settings before they are saved, so the written data and the
    // analytics event both carry the new choice.
    IO::Loaders::settings->SetHandMaterialID(handMaterialID);
    IO::Loaders::SaveSettings();
    Lumbrix::Analytics::ChangeHandColorAnalytics::TrackEvent(IO::Loaders::settings->HandMaterialID());
    Play(selectSFX);
}

void ColorPicker::OnPointerEnter() {
    ChangeOutline(true);
    Play(hoverSFX);
}

void ColorPicker::Play(const std::shared_ptr<engine::AudioClip>& clip) {
    if (engine::AudioSource* source = audioSource.Get(); source && clip) source->PlayOneShot(clip);
}

}  // namespace Game
