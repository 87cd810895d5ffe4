/*
 * Runs the base panel's creation step first, then deactivates its own object.
 */
#include "vr_menus/chapter_menu/PromoPanel.h"

#include "engine/core/GameObject.h"

namespace Zib::Corvella {

void PromoPanel::OnCreated() {
    MenuPanel::OnCreated();
    GetGameObject()->SetActive(false);
}

}  // namespace Zib::Corvella
