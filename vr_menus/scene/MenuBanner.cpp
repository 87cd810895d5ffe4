/*
 * Resolves the banner's parts by child position once at start, then toggles them on request.
 */
#include "vr_menus/scene/MenuBanner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace Game {

void MenuBanner::OnStarted() {
    engine::Transform* t = GetTransform();
    // Missing children leave their references empty, and SetupMenuBanner skips those parts.
    if (t->ChildCount() > 0) banner = t->GetChild(0)->GetGameObject();
    if (t->ChildCount() > 1) canvas = t->GetChild(1)->GetGameObject();
    // The true argument finds the text even while the canvas is inactive.
    if (engine::GameObject* c = canvas.Get()) text = c->GetComponentInChildren<engine::Text>(true);
}

void MenuBanner::SetupMenuBanner(bool bannerActive, const std::string& bannerText) {
    if (!bannerActive) {
        GetGameObject()->SetActive(false);
        return;
    }
    if (engine::GameObject* b = banner.Get()) b->SetActive(true);
    if (engine::GameObject* c = canvas.Get()) c->SetActive(true);
    if (engine::Text* t = text.Get()) t->SetText(bannerText);
}

}  // namespace Game
