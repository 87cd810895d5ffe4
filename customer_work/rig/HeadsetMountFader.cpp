/*
 * Listens for the platform's headset-mounted event through GlobalManager from the first enabling
 * until destruction. Each time the headset goes on, it looks up the scene's ScreenFader and starts
 * its fade-out.
 */
#include "customer_work/rig/HeadsetMountFader.h"

#include "core/shell/GlobalManager.h"
#include "core/shell/PlatformEventWrapper.h"
#include "engine/core/Object.h"
#include "vr_framework/locomotion/ScreenFader.h"

namespace Game {

void HeadsetMountFader::OnEnabled() {
    if (_started) return;
    _started = true;
    if (GlobalManager* gm = GlobalManager::Instance())
        _mounted = gm->GetPlatformEventWrapper().OnHMDMounted.Subscribe([this](bool on) { OnHMDMounted(on); });
}

void HeadsetMountFader::OnDestroyed() {
    // At teardown the manager may be gone, and an id of 0 means nothing was subscribed.
    if (GlobalManager* gm = GlobalManager::Instance(); gm && _mounted)
        gm->GetPlatformEventWrapper().OnHMDMounted.Unsubscribe(_mounted);
    _mounted = 0;
}

void HeadsetMountFader::OnHMDMounted(bool mounted) {
    if (!mounted) return;
    if (Voq::ScreenFader* fader = engine::Object::FindObjectOfType<Voq::ScreenFader>()) fader->DoFadeOut();
}

}  // namespace Game
