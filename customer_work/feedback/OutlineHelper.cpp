/*
 * Switches an object's outline on and off and tints it by finding its QelOutline and passing the
 * call on. One lookup serves the three entry points; it takes a null target, and a null result
 * makes the caller do nothing.
 */
#include "customer_work/feedback/OutlineHelper.h"

#include <string>

#include "customer_work/feedback/QelOutline.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"

namespace Game {

namespace {

QelOutline* FindOutline(engine::GameObject* target, bool warn) {
    auto* outline = target ? target->GetComponent<QelOutline>() : nullptr;
    if (!outline && warn)
        engine::Log::Warning("QelOutline component not found on " + (target ? target->Name() : std::string("null")) +
                                     ". Must be added and prebaked manually first",
                             target);
    return outline;
}

}  // namespace

void OutlineHelper::AddOutline(engine::GameObject* target) {
    if (auto* outline = FindOutline(target, true)) outline->SetActive(true);
}

void OutlineHelper::AddOutline(engine::GameObject* target, const engine::Color& color) {
    if (auto* outline = FindOutline(target, true)) {
        // Showing must come before tinting: SetColor skips a view whose material copy is not
        // ready, and a view that was never active has none ready.
        outline->SetActive(true);
        outline->SetColor(color);
    }
}

void OutlineHelper::RemoveOutline(engine::GameObject* target, bool resetColor) {
    if (auto* outline = FindOutline(target, false)) {
        outline->SetActive(false);
        if (resetColor) outline->ResetColor();
    }
}

}  // namespace Game
