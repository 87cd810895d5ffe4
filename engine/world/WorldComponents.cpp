/*
 * Runs the content loader's install step first, then one registration function per engine area,
 * always in the same order. Nothing is returned or checked here. A new component area joins by
 * adding its header and call.
 */
#include "engine/world/WorldComponents.h"

#include "engine/animation/AnimationComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/content/ContentLoader.h"
#include "engine/navigation/NavigationComponents.h"
#include "engine/paint/PaintComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"

namespace engine {

void RegisterWorldComponents() {
    ContentLoader::Install();
    RegisterRenderComponents();
    RegisterPhysicsComponents();
    RegisterAudioComponents();
    RegisterPaintComponents();
    RegisterUiComponents();
    RegisterAnimationComponents();
    RegisterNavigationComponents();
}

}  // namespace engine
