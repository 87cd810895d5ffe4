/*
 * Removes the objects of a lock label whose localised text turns out empty. Starting the component
 * passes a handle to a coroutine, which sleeps until the localiser is done or gone, then looks at
 * the text once and either leaves everything or destroys the listed objects.
 */
#include "mobile/ads/AdsLockPanelText.h"

#include "core/shell/GlobalManager.h"
#include "core/shell/LocalizeText.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Wait.h"
#include "engine/ui/Text.h"

namespace Game::Mobile {

void AdsLockPanelText::OnStarted() {
    // Hosted by the persistent global manager, so the wait ends also while the lock plate is hidden.
    if (GlobalManager* global = GlobalManager::Instance()) global->StartCoroutine(RemoveWhenEmpty(this));
}

engine::Routine AdsLockPanelText::RemoveWhenEmpty(engine::Ref<AdsLockPanelText> self) {
    // Also ends when the label or its localiser has gone, so the coroutine does not wait forever
    // on the global manager.
    co_await engine::Wait::Until([self] {
        const AdsLockPanelText* label = self.Get();
        const LocalizeText* l10n = label ? label->localize.Get() : nullptr;
        return !l10n || l10n->Localized();
    });
    AdsLockPanelText* label = self.Get();
    if (!label) co_return;
    const LocalizeText* l10n = label->localize.Get();
    // A missing localiser or Text component counts as empty, so the objects are removed then too.
    const engine::Text* text = l10n ? l10n->GetComponent<engine::Text>() : nullptr;
    if (text && !text->GetText().empty()) co_return;
    for (const auto& ref : label->textObjects)
        if (engine::GameObject* go = ref.Get()) engine::Object::Destroy(go);
}

}  // namespace Game::Mobile
