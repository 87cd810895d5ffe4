#include "dev_tools/tuning/TuningComponents.h"

#include "dev_tools/tuning/TestAutoConfigsManager.h"
#include "engine/content/ComponentRegistry.h"

namespace DevTools::Tuning {

void RegisterDevToolsTuningComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::RegisterEnum<TestEnum>(TestAutoConfigsManager::TestEnumName);
    ComponentRegistry::Register<TestAutoConfigsManager>("TestAutoConfigsManager")
            .Method("UpdateConfigs", &TestAutoConfigsManager::UpdateConfigs);
}

}  // namespace DevTools::Tuning
