/*
 * Moves a held trolley along a line between two points while input arrives, and plays its sound
 * during the ride. Trigger and button callbacks each make one step through moveTowards, which
 * records the time and direction; OnFrame reads both to start, pitch or stop the sound. Nothing
 * moves without a new callback.
 */
#include "vr_samples/vehicles/Zipline.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/Grabber.h"
#include "vr_framework/input/InputBridge.h"

namespace Voq::Samples {

void Zipline::OnStarted() {
    if (const engine::Transform* end = ZiplineEnd.Get()) GetTransform()->LookAt(end->Position());
    audioSource = GetComponent<engine::AudioSource>();
}

void Zipline::OnFrame() {
    engine::AudioSource* audio = audioSource.Get();
    if (!audio) return;
    // Holding the sound for a short time after each step bridges gaps between callbacks. A
    // negative time counts as no ride yet.
    if (lastMoveTime >= 0.0f && engine::Time::Now() - lastMoveTime < kSoundHold) {
        audio->SetPitch(engine::Time::TimeScale() * (movingForward ? 1.0f : 0.95f));
        if (!audio->IsPlaying()) audio->Play();
    } else if (audio->IsPlaying()) {
        audio->Stop();
    }
}

void Zipline::OnTrigger(float triggerValue) {
    if (triggerValue > 0.5f && ZiplineEnd) moveTowards(ZiplineEnd->Position(), true);
    GrabbableEvents::OnTrigger(triggerValue);
}

void Zipline::OnButton1() {
    if (ZiplineStart) moveTowards(ZiplineStart->Position(), false);
    GrabbableEvents::OnButton1();
}

void Zipline::OnButton2() {
    if (ZiplineEnd) moveTowards(ZiplineEnd->Position(), true);
    GrabbableEvents::OnButton2();
}

void Zipline::moveTowards(engine::Vector3 pos, bool forwardDirection) {
    lastMoveTime = engine::Time::Now();
    movingForward = forwardDirection;
    engine::Transform* t = GetTransform();
    const engine::Vector3 here = t->Position();
    // Riding back, it looks at the target's mirror point: at z 3 with the start at 0, that is 6,
    // so it keeps facing the end.
    t->LookAt(forwardDirection ? pos : here * 2.0f - pos);
    // The linear step is a physics step's length whatever the frame's: the ride is faster at higher frame rates.
    if (UseLinearMovement)
        t->SetPosition(engine::Vector3::MoveTowards(here, pos, ZiplineSpeed * engine::Time::FixedDeltaTime()));
    else
        t->SetPosition(engine::Vector3::Lerp(here, pos, engine::Mathf::Clamp01(ZiplineSpeed * engine::Time::DeltaTime())));
    // Vibrates only the hand that holds the trolley.
    if (const Grabbable* g = grab.Get(); g && g->BeingHeld && thisGrabber)
        if (InputBridge* bridge = input.Get()) bridge->VibrateController(0.1f, 0.1f, 0.1f, thisGrabber->HandSide);
}

}  // namespace Voq::Samples
