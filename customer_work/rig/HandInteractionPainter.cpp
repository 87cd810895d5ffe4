/*
 * Switches its own object on or off, skipping the call when nothing would change.
 */
#include "customer_work/rig/HandInteractionPainter.h"

#include "engine/core/GameObject.h"

namespace Game {

void HandInteractionPainter::SetActive(bool isActive) {
    if (GetGameObject()->ActiveSelf() != isActive) GetGameObject()->SetActive(isActive);
}

}  // namespace Game
