/*
 * Enters the hand enums and components in the component registry under string names, each tied to
 * its C++ type by the template argument.
 */
#include "vr_framework/hands/HandComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "vr_framework/hands/AutoPoser.h"
#include "vr_framework/hands/ControllerHandedness.h"
#include "vr_framework/hands/HandCollision.h"
#include "vr_framework/hands/HandController.h"
#include "vr_framework/hands/HandModelSelector.h"
#include "vr_framework/hands/HandModelSwitcher.h"
#include "vr_framework/hands/HandPhysics.h"
#include "vr_framework/hands/HandRepresentationHelper.h"
#include "vr_framework/hands/SampleHandController.h"

namespace Voq {

void RegisterHandComponents() {
    using engine::ComponentRegistry;
    // The name is passed separately from the type, so renaming a C++ type leaves its registered
    // name unchanged until the string is edited too.
    ComponentRegistry::RegisterEnum<GizmoDisplayType>("GizmoDisplayType");
    ComponentRegistry::RegisterEnum<HandPoserType>("HandPoserType");
    ComponentRegistry::RegisterEnum<ControllerHandedness>("ControllerHandedness");

    // Method also registers a member function under a name of its own. Only this component and
    // SampleHandController do that here; the others register just their type.
    ComponentRegistry::Register<AutoPoser>("AutoPoser").Method("UpdateAutoPoseOnce", &AutoPoser::UpdateAutoPoseOnce);
    ComponentRegistry::Register<HandController>("HandController");
    ComponentRegistry::Register<HandModelSelector>("HandModelSelector");
    ComponentRegistry::Register<HandModelSwitcher>("HandModelSwitcher");
    ComponentRegistry::Register<HandPhysics>("HandPhysics");
    ComponentRegistry::Register<HandCollision>("HandCollision");
    ComponentRegistry::Register<HandRepresentationHelper>("HandRepresentationHelper");
    ComponentRegistry::Register<SampleHandController>("SampleHandController")
            .Method("ClearCurrentlyHeldObject", &SampleHandController::ClearCurrentlyHeldObject);
}

}  // namespace Voq
