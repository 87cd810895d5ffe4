#pragma once

#include <memory>
#include <vector>

#include "core/content/Character.h"
#include "core/session/ICharacterSelection.h"
#include "core/utils/Cacheable.h"
#include "customer_work/rig/PlayerTeleportation.h"
#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "vr_menus/picker/CharacterSelectionPanel.h"

namespace Game {

/// The creative mode's customer picker: a fan of cards, one per customer type of the current chapter, around the
/// spot where the session begins. Cards are made on demand and reused by position.
class CharacterSelection : public engine::MonoBehaviour, public ICharacterSelection {
public:
    engine::Ref<CharacterSelectionPanel> characterSelectionPanelTemplate;
    float panelAngleStep = 32.0f;
    float distanceToPanels = 1.2f;
    std::vector<engine::Ref<CharacterSelectionPanel>> existingPanels;
    std::vector<engine::Ref<CharacterSelectionPanel>> activePanels;
    std::vector<int> skinColorIndexPoolDefault{1, 1, 2, 2, 3, 3, 4, 4};
    std::vector<int> skinColorIndexPool;
    bool initialized = false;

    void SetVisible(bool isVisible) override;
    void InitializeCharactersPanels();
    void Initialize();
    void HideAllPanels();
    void CleanupCharactersPanels();
    void ShowCharactersPanels(const std::vector<std::shared_ptr<Character>>& characters);
    /// Draws an index from the pool (refilled when empty) and removes it, so that eight cards in a row get each
    /// of the indices 1 to 4 twice.
    int GetRandomSkinColorIndex();
    void RealignPanels();
    void AlignPanel(CharacterSelectionPanel& panel, int panelIndex, int panelsAmount);
    CharacterSelectionPanel* CreateNewCharacterPanel();

    ENGINE_FIELDS(CharacterSelection, characterSelectionPanelTemplate, panelAngleStep, distanceToPanels,
                  skinColorIndexPoolDefault)

private:
    Cacheable<PlayerTeleportation> _playerTeleportation{
            [] { return engine::Object::FindObjectOfType<PlayerTeleportation>(); }};
};

}  // namespace Game
