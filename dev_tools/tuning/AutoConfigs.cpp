/*
 * Hands the force switch on to AutoConfigManager unchanged, so this class holds no state.
 */
#include "dev_tools/tuning/AutoConfigs.h"

#include "dev_tools/tuning/AutoConfigManager.h"

namespace DevTools::Tuning {

void AutoConfigs::SetForceDefaultAutoConfigValues(bool force) {
    AutoConfigManager::SetForceDefaultAutoConfigValues(force);
}

}  // namespace DevTools::Tuning
