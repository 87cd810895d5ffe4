/*
 * Answers trigger queries from static caches of the scene's UI pointers and its input bridge. A
 * query first repairs whichever cache is missing or stale, then picks the first usable pointer and
 * compares the trigger on that pointer's side with the bridge's threshold. The caches are shared
 * by all callers and outlive a scene, so they hold engine references that can be tested for
 * destruction.
 */
#include "core/utils/UiPointerHelper.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "vr_framework/input/InputBridge.h"
#include "vr_framework/input/InputEnums.h"
#include "vr_framework/ui/UIPointer.h"

// The function-local static is created on first use, so it does not depend on initialisation order
// between source files.
bool& UiPointerHelper::HasPointerCache() {
    static bool cached = false;
    return cached;
}

std::vector<engine::Ref<Voq::UIPointer>>& UiPointerHelper::UiPointers() {
    static std::vector<engine::Ref<Voq::UIPointer>> pointers;
    return pointers;
}

engine::Ref<Voq::InputBridge>& UiPointerHelper::CachedInputBridge() {
    static engine::Ref<Voq::InputBridge> bridge;
    return bridge;
}

void UiPointerHelper::Initialize() {
    InitializeUiPointers();
    InitializeInputBridge();
}

void UiPointerHelper::InitializeUiPointers() {
    // An empty cache is looked at again too: kept, it would hide for the rest of the run every pointer of a scene
    // loaded after one without pointers.
    const auto& pointers = UiPointers();
    // One destroyed entry is enough to rebuild the whole list; a pointer added while the others
    // survive is not noticed here.
    const bool destroyed = std::any_of(pointers.begin(), pointers.end(), [](const auto& p) { return !p; });
    if (!HasPointerCache() || pointers.empty() || destroyed) RefreshUiPointers();
}

void UiPointerHelper::RefreshUiPointers() {
    auto& pointers = UiPointers();
    pointers.clear();
    for (auto* pointer : engine::Object::FindObjectsOfType<Voq::UIPointer>()) pointers.emplace_back(pointer);
    HasPointerCache() = true;
}

void UiPointerHelper::InitializeInputBridge() {
    auto& bridge = CachedInputBridge();
    if (!bridge) bridge = engine::Ref<Voq::InputBridge>(engine::Object::FindObjectOfType<Voq::InputBridge>());
}

bool UiPointerHelper::IsActiveUiPointerTriggerPressed() {
    // Runs on each query, so while no pointer exists every call searches the scene again.
    Initialize();
    if (!CachedInputBridge() || UiPointers().empty()) return false;
    for (const auto& pointer : UiPointers())
        if (pointer && pointer->IsActiveAndEnabled()) return IsUiPointerTriggerPressed(*pointer);
    return false;
}

bool UiPointerHelper::IsUiPointerTriggerPressed(const Voq::UIPointer& pointer) {
    // Reads the cache without filling it, so a direct caller needs InitializeInputBridge to have
    // run, or gets false.
    const Voq::InputBridge* bridge = CachedInputBridge().Get();
    if (!bridge) return false;
    // At the threshold counts as pressed here, unlike the bridge's own analog test.
    switch (pointer.ControllerSide) {
        case Voq::ControllerHand::Left:
            return bridge->LeftTrigger >= bridge->DownThreshold();
        case Voq::ControllerHand::Right:
            return bridge->RightTrigger >= bridge->DownThreshold();
        default:
            return false;
    }
}

void UiPointerHelper::Reset() {
    UiPointers().clear();
    HasPointerCache() = false;
    CachedInputBridge() = {};
}
