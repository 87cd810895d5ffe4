/*
 * Ties the prop slots of a shelf to the lock panel on the same object. Starting collects the slots
 * and hooks the panel, after which locking and unlocking switch all collected slots and a click
 * requests the advertisement. Every new-customer state locks the panel again. Subclasses supply
 * the placement.
 */
#include "mobile/ads/BaseShelfAdsLockPanel.h"

#include "core/session/GameManager.h"
#include "customer_work/props/PropSlot.h"
#include "customer_work/props/PropSnapZone.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "mobile/ads/AdsController.h"
#include "mobile/ads/AdsLockPanel.h"

namespace Game::Mobile {

void BaseShelfAdsLockPanel::OnStarted() {
    _lockPanel = GetComponent<AdsLockPanel>();
    AdsLockPanel* panel = _lockPanel.Get();
    if (panel) {
        panel->OnLock().AddListener([this] { OnLock(); });
        panel->OnUnlock().AddListener([this] { OnUnlock(); });
        panel->OnClicked().AddListener([this] {
            // The empty callback adds no follow-up; the slots open through the panel's unlock
            // event.
            if (AdsLockPanel* p = _lockPanel.Get()) p->RequestUnlock(AdsPlacement(), {});
        });
    }
    if (engine::GameObject* container = slotsContainer.Get())
        for (PropSlot* slot : container->GetComponentsInChildren<PropSlot>(false)) {
            // Collected once, so slots put under the container later are not covered by the lock.
            _slots.emplace_back(slot);
            if (PropSnapZone* zone = slot->SnapZone())
                _snapped.push_back(zone->onSnapped.SubscribeScoped(
                        [this, ref = engine::Ref<PropSlot>(slot)](PropSnapZone*, Voq::Grabbable*) {
                            // The lock state is read at the moment of the snap, so a prop put back
                            // follows the current state. Without a panel it stays grabbable.
                            const AdsLockPanel* p = _lockPanel.Get();
                            if (PropSlot* s = ref.Get()) s->SetGrabbable(!(p && p->IsLocked()));
                        }));
        }
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    engine::Ref<BaseShelfAdsLockPanel> self(this);
    manager->RunWhenReady([self] {
        BaseShelfAdsLockPanel* shelf = self.Get();
        GameManager* m = GameManager::Instance();
        if (!shelf || !m) return;
        auto apply = [self](GameManager::State state) {
            BaseShelfAdsLockPanel* s = self.Get();
            if (s && state == GameManager::State::NewCustomer)
                if (AdsLockPanel* p = s->_lockPanel.Get()) p->Lock();
        };
        shelf->_gameState = m->OnGameStateChanged().SubscribeScoped(apply);
        // The subscription reports later changes only, so a new-customer state already reached is
        // applied here. The panel's listeners were added above, which lets this first Lock reach
        // the slots.
        apply(m->CurrentState());
    });
}

void BaseShelfAdsLockPanel::OnLock() { SetSlotsGrabbable(false); }

void BaseShelfAdsLockPanel::OnUnlock() { SetSlotsGrabbable(true); }

void BaseShelfAdsLockPanel::SetSlotsGrabbable(bool isGrabbable) {
    for (const auto& ref : _slots)
        if (PropSlot* slot = ref.Get()) slot->SetGrabbable(isGrabbable);
}

std::string GlassesAdsLockPanel::AdsPlacement() const { return AdsController::RewardedToolUnlockedId; }

std::string EarringsAdsLockPanel::AdsPlacement() const { return AdsController::RewardedToolUnlockedId; }

}  // namespace Game::Mobile
