/*
 * Builds a looping scale sequence when the component starts and kills it on destruction, since an
 * endless sequence would not finish by itself.
 */
#include "core/utils/UIPulse.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTween.h"

void UIPulse::OnStarted() {
    engine::Transform* t = GetTransform();
    _pulseSequence = engine::Sequence::Create();
    _pulseSequence.AppendInterval(0.3f);
    _pulseSequence.Append(engine::TransformTween::Scale(t, engine::Vector3(1.2f, 1.2f, 0.0f), 0.3f));
    _pulseSequence.Append(engine::TransformTween::Scale(t, 1.0f, 0.3f));
    // Each cycle replays the interval too, so it lasts 0.9 s.
    _pulseSequence.SetEase(engine::Ease::Linear).SetCycles(-1, engine::CycleMode::Restart);
}

void UIPulse::OnDestroyed() { _pulseSequence.Kill(); }
