/*
 * Passes the progress view's ready and not-ready events to one animator bool. The value is also
 * kept in _isAnimationActive, which is set even without an animator, so OnEnabled can write it
 * again after a hide.
 */
#include "mobile/ui/FinishSessionButtonAnimator.h"

#include "engine/render/Animator.h"
#include "mobile/ui/SessionProgressView.h"

namespace Game::Mobile {

void FinishSessionButtonAnimator::OnStarted() {
    SessionProgressView* view = sessionProgressView.Get();
    if (!view) return;
    engine::Ref<FinishSessionButtonAnimator> self(this);
    _ready = view->OnReadyForFinish().SubscribeScoped([self] {
        if (auto* a = self.Get()) a->Play();
    });
    _notReady = view->OnNotReadyForFinish().SubscribeScoped([self] {
        if (auto* a = self.Get()) a->Stop();
    });
}

void FinishSessionButtonAnimator::SetReadyForFinish(bool ready) {
    _isAnimationActive = ready;
    if (engine::Animator* a = animator.Get()) a->SetBool(ReadyForFinishParameter, ready);
}

}  // namespace Game::Mobile
