/*
 * Hides its object after boot if the metadata flag is off, testing once per enabling.
 */
#include "core/analytics/MetadataUnlockable.h"

#include "core/io/Loaders.h"
#include "core/shell/GlobalManager.h"
#include "engine/routine/Wait.h"

namespace Game {

void MetadataUnlockable::OnEnabled() {
    // Drops a check still waiting from an earlier enabling, so that two never run together.
    StopCoroutine(_unlockRoutine);
    _unlockRoutine = StartCoroutine(UnlockCheckRoutine());
}

engine::Routine MetadataUnlockable::UnlockCheckRoutine() {
    co_await engine::Wait::Until([] { return GlobalManager::IsReady(); });
    if (!IO::Loaders::metadata->perm.IsItemEnabled(Key())) GetGameObject()->SetActive(false);
}

}  // namespace Game
