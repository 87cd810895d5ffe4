/*
 * Shows the current chapter's customers as a fan of cards. SetVisible(true) collects the cards
 * already in the scene, hides them all, then sets up one per customer and arranges them around the
 * starting spot; SetVisible(false) cleans up the cards in use. existingPanels holds the cards that
 * can be reused, activePanels those of the latest showing, in customer order.
 */
#include "vr_menus/picker/CharacterSelection.h"

#include <algorithm>

#include "core/shell/GlobalManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"

namespace Game {

void CharacterSelection::SetVisible(bool isVisible) {
    GetGameObject()->SetActive(isVisible);
    if (isVisible)
        InitializeCharactersPanels();
    else
        CleanupCharactersPanels();
}

void CharacterSelection::InitializeCharactersPanels() {
    Initialize();
    // Hiding also cleans up each card, so leftovers of an earlier showing are gone even if the
    // chapter check below ends the call.
    HideAllPanels();
    const GlobalManager* manager = GlobalManager::Instance();
    const std::shared_ptr<Chapter>& chapter = manager ? manager->CurrentChapter() : nullptr;
    if (!chapter || !chapter->characters) return;
    ShowCharactersPanels(chapter->characters->characters);
}

void CharacterSelection::Initialize() {
    // A second pass would add the same cards to existingPanels again, and two customers could then
    // share one card.
    if (initialized) return;
    initialized = true;
    for (CharacterSelectionPanel* panel : GetComponentsInChildren<CharacterSelectionPanel>(true))
        existingPanels.emplace_back(panel);
}

void CharacterSelection::HideAllPanels() {
    for (const auto& p : existingPanels)
        if (CharacterSelectionPanel* panel = p.Get()) panel->SetVisible(false, false);
}

void CharacterSelection::CleanupCharactersPanels() {
    for (const auto& p : activePanels)
        if (CharacterSelectionPanel* panel = p.Get()) panel->Cleanup();
}

void CharacterSelection::ShowCharactersPanels(const std::vector<std::shared_ptr<Character>>& characters) {
    activePanels.clear();
    skinColorIndexPool = skinColorIndexPoolDefault;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        CharacterSelectionPanel* panel = i < existingPanels.size() ? existingPanels[i].Get() : nullptr;
        // When the list has run out, the new card is appended at position i, where the next
        // showing finds it again.
        if (!panel) panel = CreateNewCharacterPanel();
        // Without a template no further card can be made, so the remaining customers are left out
        // and those already shown are still arranged.
        if (!panel) break;
        panel->SetVisible(true, false);
        panel->Setup(characters[i], static_cast<int>(i), GetRandomSkinColorIndex());
        activePanels.emplace_back(panel);
    }
    // The angles depend on the final number of cards, so alignment waits until the loop is done.
    RealignPanels();
}

int CharacterSelection::GetRandomSkinColorIndex() {
    if (skinColorIndexPool.empty()) skinColorIndexPool = skinColorIndexPoolDefault;
    // The default pool can itself be empty, and drawing from it would then index an empty list.
    if (skinColorIndexPool.empty()) return 0;
    const int position = engine::Random::Range(0, static_cast<int>(skinColorIndexPool.size()));
    const int value = skinColorIndexPool[static_cast<std::size_t>(position)];
    // Removes one entry with this value, so its duplicate stays available for a later draw.
    skinColorIndexPool.erase(std::find(skinColorIndexPool.begin(), skinColorIndexPool.end(), value));
    return value;
}

void CharacterSelection::RealignPanels() {
    const int n = static_cast<int>(activePanels.size());
    for (int i = 0; i < n; ++i)
        if (CharacterSelectionPanel* panel = activePanels[static_cast<std::size_t>(i)].Get()) AlignPanel(*panel, i, n);
}

void CharacterSelection::AlignPanel(CharacterSelectionPanel& panel, int panelIndex, int panelsAmount) {
    PlayerTeleportation* teleportation = _playerTeleportation.Value();
    PlayerTeleportDestination* start = teleportation ? teleportation->playerTeleportAtBeginning.Get() : nullptr;
    engine::Transform* centre = start ? start->DestinationTransform.Get() : nullptr;
    if (!centre && start) centre = start->GetTransform();
    if (!centre) return;
    // The fan is centred on the forward direction: at a step of 32, three cards stand at -32, 0
    // and 32 degrees, and four at -48, -16, 16 and 48.
    const float yaw = panelAngleStep * static_cast<float>(panelIndex) -
                      panelAngleStep * static_cast<float>(panelsAmount - 1) / 2.0f;
    const engine::Vector3 direction = engine::Quaternion::AngleAxis(yaw, engine::Vector3::Up()) * centre->Forward();
    engine::Transform* t = panel.GetTransform();
    const engine::Vector3 c = centre->Position();
    // The card keeps its own height; just x and z follow the circle around the centre.
    t->SetPosition(engine::Vector3(c.x + direction.x * distanceToPanels, t->Position().y,
                                   c.z + direction.z * distanceToPanels));
    t->SetRotation(engine::Quaternion::LookRotation(direction));
}

CharacterSelectionPanel* CharacterSelection::CreateNewCharacterPanel() {
    CharacterSelectionPanel* templ = characterSelectionPanelTemplate.Get();
    if (!templ) return nullptr;
    CharacterSelectionPanel* panel = engine::Object::Instantiate(templ, GetTransform());
    if (panel) existingPanels.emplace_back(panel);
    return panel;
}

}  // namespace Game
