/*
 * Links the type names found in content to the component classes that implement them, and makes a
 * few of their methods callable by name. It has to run before content that uses these names is
 * created.
 */
#include "dev_tools/debug/DebugToolsComponents.h"

#include "dev_tools/console/GameConsole.h"
#include "dev_tools/debug/DebugInputAction.h"
#include "dev_tools/debug/DebugSettingsHolders.h"
#include "dev_tools/debug/DebugToggleSceneObjectActive.h"
#include "dev_tools/debug/DreadEvalDebugUi.h"
#include "dev_tools/debug/FpsMeter.h"
#include "dev_tools/debug/GameDebugFeatures.h"
#include "dev_tools/debug/SelfRemovingDebugComponents.h"
#include "dev_tools/debug/TestJob.h"
#include "dev_tools/debug/VideoFootageTrackedDevice.h"
#include "dev_tools/debug/XrRecorderInputBridge.h"
#include "engine/content/ComponentRegistry.h"

namespace DevTools {

// The strings are the contract with content: renaming a class is harmless while its string stays,
// but a changed string breaks content without a compile error.
void RegisterDebugToolsComponents() {
    using engine::ComponentRegistry;
    // The name stands for the game's console and not for its base class, so a console created from
    // content has the game's commands too.
    ComponentRegistry::Register<Game::Console>("Console");
    ComponentRegistry::Register<FpsMeter>("FpsMeter");
    // Method names are listed only where something outside the class calls them by name; the
    // compiler checks the member pointer but not the string.
    ComponentRegistry::Register<GameDebugFeatures>("GameDebugFeatures")
            .Method("ResetScene", &GameDebugFeatures::ResetScene);
    ComponentRegistry::Register<DebugToggleSceneObjectActive>("DebugToggleSceneObjectActive")
            .Method("Toggle", &DebugToggleSceneObjectActive::Toggle);
    // Shares the method name Toggle with the type above; the two do not clash because each is
    // listed under its own type.
    ComponentRegistry::Register<DebugToggleObjectActive>("DebugToggleObjectActive")
            .Method("Toggle", &DebugToggleObjectActive::Toggle);
    ComponentRegistry::Register<DebugInputAction>("DebugInputAction");
    ComponentRegistry::Register<DestroyIfNotDebug>("DestroyIfNotDebug");
    ComponentRegistry::Register<DreadEvalDebugUi>("DreadEvalDebugUi");
    ComponentRegistry::Register<DreadPlaygroundInput>("DreadPlaygroundInput");
    ComponentRegistry::Register<DebugHairMaterial>("DebugHairMaterial");
    ComponentRegistry::Register<DebugResults>("DebugResults");
    ComponentRegistry::Register<DebugScenarioName>("DebugScenarioName");
    ComponentRegistry::Register<DebugGameCanvas>("DebugGameCanvas");
    // From here to VRDebugConsole the types have no behaviour and are registered so that their
    // names resolve.
    ComponentRegistry::Register<DebugDrawBounds>("DebugDrawBounds");
    ComponentRegistry::Register<DebugLineBetweenTransforms>("DebugLineBetweenTransforms");
    ComponentRegistry::Register<DebugPlaceBetween>("DebugPlaceBetween");
    ComponentRegistry::Register<DebugPlaceChildrenBetween>("DebugPlaceChildrenBetween");
    ComponentRegistry::Register<IgnoreRendererTag>("IgnoreRendererTag");
    ComponentRegistry::Register<InEditorAnimation>("InEditorAnimation");
    ComponentRegistry::Register<VRDebugConsole>("VRDebugConsole");
    ComponentRegistry::Register<TestJob>("TestJob");
    ComponentRegistry::Register<XrRecorderInputBridge>("XrRecorderInputBridge");
    ComponentRegistry::Register<VideoFootageTrackedDevice>("VideoFootageTrackedDevice");
}

}  // namespace DevTools
