/*
 * Enters the door, drawer, handle and joint components in the engine's component registry under
 * string names, some with a method that can be looked up by name.
 */
#include "vr_framework/ui/DoorComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "vr_framework/ui/DoorHelper.h"
#include "vr_framework/ui/DrawerSound.h"
#include "vr_framework/ui/HandleGFXHelper.h"
#include "vr_framework/ui/HandleHelper.h"
#include "vr_framework/ui/JointBreaker.h"
#include "vr_framework/ui/JointHelper.h"
#include "vr_framework/ui/SlidingDoorMover.h"

namespace Voq {

void RegisterDoorComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<DoorHelper>("DoorHelper");
    // The method name is a separate string, so renaming the C++ method does not change it. Content
    // that refers to the old name depends on this string staying the same.
    ComponentRegistry::Register<DrawerSound>("DrawerSound").Method("OnDrawerUpdate", &DrawerSound::OnDrawerUpdate);
    ComponentRegistry::Register<SlidingDoorMover>("SlidingDoorMover")
            .Method("SetTargetPosition", &SlidingDoorMover::SetTargetPosition);
    ComponentRegistry::Register<HandleHelper>("HandleHelper");
    ComponentRegistry::Register<HandleGFXHelper>("HandleGFXHelper");
    ComponentRegistry::Register<JointBreaker>("JointBreaker").Method("BreakJoint", &JointBreaker::BreakJoint);
    ComponentRegistry::Register<JointHelper>("JointHelper");
}

}  // namespace Voq
