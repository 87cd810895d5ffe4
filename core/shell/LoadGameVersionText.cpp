/*
 * Fills the label once, at start; an object without a text component is left alone.
 */
#include "core/shell/LoadGameVersionText.h"

#include "core/shell/Platforms.h"
#include "engine/ui/Text.h"

namespace Game {

void LoadGameVersionText::OnStarted() {
    if (auto* text = GetComponent<engine::Text>()) text->SetText("v" + Global::Version());
}

}  // namespace Game
