#pragma once

#include <memory>

#include "core/session/BackgroundSphere.h"
#include "core/session/ICharacterSelection.h"
#include "core/utils/Cacheable.h"
#include "core/utils/Singleton.h"

namespace Game {

class Character;
struct CharacterLookData;

/// Present only in the creative chapter's scene, where a customer picker replaces the brief: a new customer opens
/// the picker, and the session starts once a customer and a look are picked.
class CreativeModeManager final : public Quendal::Utils::Singleton<CreativeModeManager> {
public:
    /// The picker among its children, inactive ones included, looked up at every call (null without one).
    ICharacterSelection* CharacterSelection() const;
    /// A new customer is due: the picker opens; no customer is set up until a pick.
    void SetupNewGameSession();
    /// The picked customer and look become the current ("creative_mode") scenario, the picker closes, the session's
    /// customer is set up (which starts the session at once) and the pick is reported ("pick_customer").
    void PickCharacter(const std::shared_ptr<Character>& character, const CharacterLookData& startingLook);
    /// PickCharacter with a uniformly drawn customer of the current chapter and a random look for it; a chapter
    /// without customers is logged and nothing is picked.
    void AutoPickCharacter();
    /// Whether the picker is waiting for a pick.
    bool PickerShown() const { return _pickerShown; }

private:
    Cacheable<BackgroundSphere> _backgroundSphere{[] { return engine::Object::FindObjectOfType<BackgroundSphere>(); }};
    bool _pickerShown = false;
};

}  // namespace Game
