/*
 * Prints a design as a sticker that slides through the slot. A selection event or a direct call
 * reaches Print, which clears the container, instantiates and sizes a sticker, and starts a tween;
 * the tween moves it and, on completion, restores its collider and base and reports the print. The
 * tween's handle also serves as the busy flag, so a new print is accepted only once it is no
 * longer alive.
 */
#include "customer_work/tattoo/StencilPrinter.h"

#include <algorithm>

#include "core/analytics/GameplayEventSenders.h"
#include "customer_work/tattoo/StencilsSelector.h"
#include "customer_work/tattoo/TattooStencilSticker.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"

namespace Game {

void StencilPrinter::OnStarted() {
    SetPrintSize(defaultPrintSize);
    if (StencilsSelector* selector = stencilsSelector.Get()) {
        _listened = selector;
        engine::Ref<StencilPrinter> self(this);
        _selected = selector->OnStencilPresetSelected().AddListener([self](std::shared_ptr<TattooStencilPreset> p) {
            if (auto* printer = self.Get()) printer->Print(p);
        });
    }
}

void StencilPrinter::OnDestroyed() {
    if (StencilsSelector* selector = _listened.Get()) selector->OnStencilPresetSelected().RemoveListener(_selected);
    _printAction.Kill();
}

void StencilPrinter::SetPrintSize(float size) {
    _printSize = std::clamp(size, minPrintSize, maxPrintSize);
    if (engine::Transform* hole = printHoleHolder.Get()) hole->SetLocalScale(engine::Vector3(_printSize, 1, 1));
}

float StencilPrinter::PrintSizeInMeters() const {
    if (!printHoleLeftPoint || !printHoleRightPoint) return 0.0f;
    return engine::Vector3::Distance(printHoleLeftPoint->Position(), printHoleRightPoint->Position());
}

void StencilPrinter::ClearPrinter() {
    engine::Transform* container = stencilContainer.Get();
    if (!container) return;
    for (TattooStencilSticker* sticker : container->GetComponentsInChildren<TattooStencilSticker>(true)) {
        // Detached with its world pose kept, so a sticker that is still fading is not found again
        // by the next clear and does not move with the printer.
        sticker->GetTransform()->SetParent(nullptr, true);
        sticker->FadeOutAndDestroy();
    }
}

void StencilPrinter::Print(const std::shared_ptr<TattooStencilPreset>& stencilPreset) {
    if (IsPrinting()) return;
    const engine::GameObject* templ = stencilPrefab.Get();
    engine::Transform* anchor = printStencilAnchor.Get();
    // Checked before ClearPrinter, so a print refused here leaves the previous sticker in place.
    if (!templ || !anchor || !stencilPreset) {
        engine::Log::Warning("The stencil printer has no sticker template, print anchor or design", this);
        return;
    }
    ClearPrinter();
    engine::GameObject* printed = engine::Object::Instantiate(templ, stencilContainer.Get());
    printed->SetActive(true);
    auto* sticker = printed->GetComponent<TattooStencilSticker>();
    if (!sticker) {
        engine::Log::Warning("The stencil template has no TattooStencilSticker", this);
        engine::Object::Destroy(printed);
        return;
    }
    sticker->SetStencilPreset(stencilPreset);
    // The root collider stays off during the slide; the completion callback turns it on again.
    if (engine::Collider* root = sticker->RootCollider()) {
        root->SetEnabled(false);
        root->SetIsTrigger(true);
    }
    if (engine::Rigidbody* body = sticker->Body()) body->SetIsKinematic(true);
    sticker->SetNonTransparentBaseActive(false);
    // Must come before the length is measured, because the distance between the centre points
    // depends on the size. At the default size the value is 1.5 * 0.75 = 1.125.
    sticker->SetStencilSize(stencilSizeMultiplier * _printSize);
    sticker->ParentGrabPointsToRoot();

    const float length = sticker->TopCenterPoint() && sticker->BottomCenterPoint()
                                 ? engine::Vector3::Distance(sticker->TopCenterPoint()->Position(),
                                                             sticker->BottomCenterPoint()->Position())
                                 : 0.0f;
    const engine::Vector3 forward = anchor->Forward();
    // The slide is centred on the anchor: a sticker 0.2 long travels from 0.1 behind it to 0.1
    // ahead. Without both centre points the length is 0 and the sticker stays at the anchor.
    const engine::Vector3 start = anchor->Position() - forward * (length / 2);
    const engine::Vector3 finish = start + forward * length;
    printed->GetTransform()->SetPosition(start);
    printed->GetTransform()->SetRotation(engine::Quaternion::LookRotation(-forward, engine::Vector3::Up()));
    if (engine::AudioSource* audio = printAudioSource.Get()) audio->Play();

    // The callbacks run in later frames, so they hold references that are looked up on each use,
    // and a copy of the id.
    engine::Ref<TattooStencilSticker> printing(sticker);
    const std::string id = stencilPreset->Id();
    engine::Ref<StencilPrinter> self(this);
    _printAction = engine::Tween::Value(0.0f, 1.0f, printTime, [printing, start, finish](float p) {
        if (TattooStencilSticker* s = printing.Get())
            s->GetTransform()->SetPosition(start + (finish - start) * std::clamp(p, 0.0f, 1.0f));
    });
    _printAction.SetLink(this).OnComplete([printing, self, id] {
        if (TattooStencilSticker* s = printing.Get()) {
            if (engine::Collider* root = s->RootCollider()) root->SetEnabled(true);
            s->SetNonTransparentBaseActive(true);
        }
        // Checked apart from the sticker, so the print is reported even if the sticker is gone by
        // now.
        if (StencilPrinter* printer = self.Get())
            Lumbrix::Analytics::TattooStencilAnalytics::TrackPrintEvent(id, printer->PrintSizeInMeters());
    });
}

}  // namespace Game
