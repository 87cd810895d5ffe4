#pragma once

namespace DevTools::Tuning {

/// Registers the tuning components and the enumerations tuning entries may name; called by the app and by tests.
void RegisterDevToolsTuningComponents();

}  // namespace DevTools::Tuning
