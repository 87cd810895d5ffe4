/*
 * Cycles a spray can through colour presets on a button press. SwitchPreset picks the index, then
 * two coroutines run: one applies the colours and locks switching briefly, the other shows the
 * colour display for a moment. The same colouring routine runs once at start to apply the initial
 * preset.
 */
#include "customer_work/tools/UniversalSpraycan.h"

#include <cstddef>

#include "engine/routine/Wait.h"

namespace Game {

namespace {
template <class T>
const T* At(const std::vector<T>& list, int index) {
    // Null stands for "no entry". The pointer leads into the list itself, so it must not be kept
    // across a change of that list.
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? &list[static_cast<std::size_t>(index)]
                                                                       : nullptr;
}
}  // namespace

void UniversalSpraycan::OnStarted() {
    if (engine::GameObject* display = colorDisplay.Get()) {
        anim = display->GetComponentInChildren<engine::Animator>(true);
        display->SetActive(false);
    }
    events = GetComponent<Voq::GrabbableSceneEvents>();
    canParticles = GetComponentInChildren<engine::ParticleSystem>();
    if (Voq::GrabbableSceneEvents* e = events.Get()) {
        engine::Ref<UniversalSpraycan> self(this);
        _buttonListener = e->onButton1Down.AddListener([self] {
            if (auto* can = self.Get()) can->SwitchPreset();
        });
    }
    StartCoroutine(SwitchRoutine());
}

void UniversalSpraycan::OnDestroyed() {
    if (Voq::GrabbableSceneEvents* e = events.Get()) e->onButton1Down.RemoveListener(_buttonListener);
}

void UniversalSpraycan::SwitchPreset() {
    if (!canSwitch || labelColors.empty()) return;
    // The label list alone sets the number of presets: with three labels, index 2 gives 2 + 1 >= 3
    // and wraps to 0.
    currentIndex = currentIndex + 1 >= static_cast<int>(labelColors.size()) ? 0 : currentIndex + 1;
    StartCoroutine(SwitchRoutine());
    // An earlier display routine would otherwise hide the display in the middle of the new press's
    // second.
    StopCoroutine(_displayRoutine);
    _displayRoutine = StartCoroutine(DisplayRoutine());
}

engine::Routine UniversalSpraycan::SwitchRoutine() {
    canSwitch = false;
    SetColor(currentIndex);
    co_await engine::Wait::Seconds(0.1f);
    canSwitch = true;
}

void UniversalSpraycan::SetColor(int i) {
    // Preset arrays of differing lengths (or none) leave the parts without an entry as they are.
    if (const auto* c = At(labelColors, i); c && canMaterial) canMaterial->SetColor(SprayColorProperty, *c);
    if (const auto* c = At(particleColors, i); c && canParticles) canParticles->SetStartColor(*c);
    const engine::Color* paint = At(paintSpereColors, i);
    if (!paint) return;
    if (engine::PaintSphere* brush = canColor.Get()) brush->SetColor(*paint);
    if (engine::Image* image = currentColor.Get()) image->SetColor(*paint);
    // Wraps by the length of the paint list, which may differ from that of the labels.
    const int next = i + 1 < static_cast<int>(paintSpereColors.size()) ? i + 1 : 0;
    if (engine::Image* image = nextColor.Get()) image->SetColor(paintSpereColors[static_cast<std::size_t>(next)]);
}

engine::Routine UniversalSpraycan::DisplayRoutine() {
    engine::GameObject* display = colorDisplay.Get();
    if (!display) co_return;
    // If the display is already up, only the one-second wait starts over.
    if (!display->ActiveSelf()) {
        display->SetActive(true);
        if (engine::Animator* a = anim.Get()) a->SetTrigger("enable");
    }
    co_await engine::Wait::Seconds(1.0f);
    if (engine::Animator* a = anim.Get()) a->SetTrigger("disable");
    // Leaves the "disable" animation time to play before the object is switched off.
    co_await engine::Wait::Seconds(0.15f);
    // Looked up again because the display may have been destroyed during the waits.
    if (engine::GameObject* d = colorDisplay.Get()) d->SetActive(false);
}

}  // namespace Game
