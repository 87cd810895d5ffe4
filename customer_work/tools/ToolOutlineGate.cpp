/*
 * Keeps a single process-wide predicate with its owner; a later Install replaces the earlier one.
 */
#include "customer_work/tools/ToolOutlineGate.h"

namespace Game {

namespace {
struct Gate {
    engine::Ref<engine::Component> owner;
    std::function<bool()> blocks;
};
Gate& Current() {
    static Gate gate;
    return gate;
}
}  // namespace

void ToolOutlineGate::Install(engine::Component* owner, std::function<bool()> blocks) {
    Current() = {engine::Ref<engine::Component>(owner), std::move(blocks)};
}

void ToolOutlineGate::Uninstall(const engine::Component* owner) {
    // An owner that has already been replaced must not remove its successor's predicate.
    if (Current().owner.Get() == owner) Current() = {};
}

bool ToolOutlineGate::CanManageOutline() {
    const Gate& gate = Current();
    if (!gate.owner || !gate.blocks) return true;
    return !gate.blocks();
}

}  // namespace Game
