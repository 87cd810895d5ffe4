#pragma once
#include "engine/routine/Routine.h"

namespace Services {

class Navrok;

/// Optional extension object of the kit (`Navrok.IExtension`).
class INavrokExtension {
public:
    virtual ~INavrokExtension() = default;
    /// Runs before the publisher client starts.
    virtual engine::Routine OnPreInit() = 0;
    /// Shows the default consent dialog (used by the ads initializer).
    virtual engine::Routine ShowDefaultConsentDialog() = 0;
};

/// An optional service package; registered before the first scene loads, run at the end of start-up.
class IServiceLoader {
public:
    virtual ~IServiceLoader() = default;
    /// Loads the package on the kit component.
    virtual engine::Routine Load(Navrok& kit) = 0;
};

}  // namespace Services
