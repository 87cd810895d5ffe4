#pragma once
#include "engine/routine/Routine.h"

#include <memory>

namespace Services {

/// One start-up step of the kit that sets up a service: hands out the service and the routine the kit waits for.
template <class TService>
class IServiceInitializer {
public:
    virtual ~IServiceInitializer() = default;
    /// Sets `service` and returns the routine that finishes setting it up.
    virtual engine::Routine Initialize(std::shared_ptr<TService>& service) = 0;
};

}  // namespace Services
