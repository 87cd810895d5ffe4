/*
 * Ties the popup's visibility to the undo button and wires the close buttons. Show, Hide and the
 * close listeners all go through SetActive, so the two are switched together. OnStarted stores
 * each listener id beside its button, and OnDestroyed uses those pairs to detach them.
 */
#include "mobile/ui/TargetPicturePopup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "mobile/tools/UndoScreen.h"
#include "mobile/ui/HudServices.h"
#include "mobile/ui/TargetTexturesPanel.h"

namespace Game::Mobile {

void TargetPicturePopup::OnStarted() {
    engine::Ref<TargetPicturePopup> self(this);
    for (auto& button : closeButtons)
        if (engine::Button* b = button.Get())
            _clicks.emplace_back(button, b->OnClick().AddListener([self] {
                // Outside the null test below, so the click is played even when the popup no
                // longer resolves.
                HudServices::PlayClick(true);
                if (TargetPicturePopup* popup = self.Get()) popup->Hide();
            }));
}

void TargetPicturePopup::OnDestroyed() {
    for (auto& [button, id] : _clicks)
        if (engine::Button* b = button.Get()) b->OnClick().RemoveListener(id);
    _clicks.clear();
}

void TargetPicturePopup::SetActive(bool isActive) {
    GetGameObject()->SetActive(isActive);
    // Looked up again at each call; in a scene without an undo screen only the popup itself is
    // switched.
    if (auto* undo = engine::Object::FindObjectOfType<UndoSystem::UndoScreen>(true))
        undo->SetUndoButtonVisible(!isActive);
}

void TargetPicturePopup::SetResultTextures(const std::vector<std::shared_ptr<engine::Texture>>& targetTextures) {
    if (TargetTexturesPanel* panel = targetTexturesPanel.Get()) panel->SetResultTextures(targetTextures);
}

}  // namespace Game::Mobile
