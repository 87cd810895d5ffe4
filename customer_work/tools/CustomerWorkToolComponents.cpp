#include "customer_work/tools/CustomerWorkToolComponents.h"

#include "customer_work/feedback/BaseHapticComponent.h"
#include "customer_work/feedback/HapticConfigsSet.h"
#include "customer_work/tools/GrabStateChecker.h"
#include "engine/content/ComponentRegistry.h"

namespace Game {

void RegisterCustomerWorkToolComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<BaseHapticComponent>("BaseHapticComponent");
    ComponentRegistry::Register<ContinuousHapticComponent>("ContinuousHapticComponent");
    ComponentRegistry::Register<SingleHapticComponent>("SingleHapticComponent");
    ComponentRegistry::Register<GrabStateChecker>("GrabStateChecker")
            .Method("TeleportBack", &GrabStateChecker::TeleportBack)
            .Method("ForceDrop", &GrabStateChecker::ForceDrop);
}

}  // namespace Game
