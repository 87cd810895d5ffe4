/*
 * Registers the dread tools with the engine's component registry under fixed string names. Some
 * entries also bind member functions to names, and two types need an extra step first: the grower
 * its execution order, the mask merger its shader. The test fixture calls this from its
 * constructor, so it runs repeatedly in one process and each step has to bear that.
 */
#include "dreads/tools/DreadToolComponents.h"

#include "dreads/tools/DreadBlowEffector.h"
#include "dreads/tools/DreadCombEffector.h"
#include "dreads/tools/DreadDiskCutter.h"
#include "dreads/tools/DreadGrowerTool.h"
#include "dreads/tools/DreadMaskTextureMerger.h"
#include "dreads/tools/DreadSphereColorBrush.h"
#include "dreads/tools/DreadSprayCanTool.h"
#include "dreads/tools/DreadStand.h"
#include "dreads/tools/DreadStandLockShield.h"
#include "dreads/tools/DreadSlicerTool.h"
#include "dreads/tools/DreadSphereCollider.h"
#include "dreads/tools/DreadSphereCutter.h"
#include "customer_work/feedback/GrabbableFeedback.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "vr_framework/ui/Button.h"
#include "engine/core/ExecutionOrder.h"

namespace Game {

void RegisterDreadToolComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<DreadBlowEffector>("DreadBlowEffector");
    ComponentRegistry::Register<DreadCombEffector>("DreadCombEffector");
    ComponentRegistry::Register<DreadSphereCollider>("DreadSphereCollider");
    ComponentRegistry::Register<DreadDiskCutter>("DreadDiskCutter");
    // CutDreads is overloaded, so the cast is needed to pick the version without parameters; a
    // bare member address would be ambiguous.
    ComponentRegistry::Register<DreadSphereCutter>("DreadSphereCutter")
            .Method("CutDreads", static_cast<void (DreadSphereCutter::*)()>(&DreadSphereCutter::CutDreads));
    ComponentRegistry::Register<DreadSlicerTool>("DreadSlicerTool");
    // The order comes from the tool's own constant, so a change belongs there and not here.
    engine::SetExecutionOrder<DreadGrowerTool>(DreadGrowerTool::kExecutionOrder);
    ComponentRegistry::Register<DreadGrowerTool>("DreadGrowerTool");
    ComponentRegistry::Register<DreadSphereColorBrush>("DreadSphereColorBrush");
    ComponentRegistry::Register<DreadSprayCanTool>("DreadSprayCanTool");
    ComponentRegistry::Register<DreadStand>("DreadStand");
    // The method is bound by its string name, which has to stay the same for whatever looks it up,
    // even if the C++ function is renamed.
    ComponentRegistry::Register<DreadStandLockShield>("DreadStandLockShield")
            .Method("CancelUnlockButtonPress", &DreadStandLockShield::CancelUnlockButtonPress);
    // Goes before the merger's registration, so the shader is registered by the time the type can
    // be created by name.
    DreadMaskTextureMerger::RegisterMergeShader();
    ComponentRegistry::Register<DreadMaskTextureMerger>("DreadMaskTextureMerger")
            .Method("ClearDreadMask", &DreadMaskTextureMerger::ClearDreadMask);
}

}  // namespace Game
