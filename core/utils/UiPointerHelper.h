#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace Voq {
class InputBridge;
class UIPointer;
}  // namespace Voq

/// Whether the trigger of the active headset UI pointer is pressed, for world-space controls that react to a
/// pointer click. Caches the scene's pointers and input bridge until one of them is destroyed.
class UiPointerHelper {
public:
    /// Both caches.
    static void Initialize();
    /// Refreshes the pointer cache when it is missing, empty or holds a destroyed pointer.
    static void InitializeUiPointers();
    /// Caches every UI pointer among the active objects of the loaded scenes.
    static void RefreshUiPointers();
    /// Caches the scene's input bridge when none is cached or it was destroyed.
    static void InitializeInputBridge();
    /// The first cached pointer that is active and enabled decides; false without a bridge or a pointer.
    static bool IsActiveUiPointerTriggerPressed();
    /// The trigger of the pointer's controller at or above the bridge's press threshold; false without a side.
    static bool IsUiPointerTriggerPressed(const Voq::UIPointer& pointer);
    /// Forgets both caches (tests, scene teardown).
    static void Reset();

private:
    static bool& HasPointerCache();
    static std::vector<engine::Ref<Voq::UIPointer>>& UiPointers();
    static engine::Ref<Voq::InputBridge>& CachedInputBridge();
};
