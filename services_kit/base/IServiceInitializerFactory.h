#pragma once
#include "services_kit/base/IServiceInitializer.h"

#include <memory>

namespace Services {

/// Makes a service's initializer from what the kit gathered for it.
template <class TService, class TContext>
class IServiceInitializerFactory {
public:
    virtual ~IServiceInitializerFactory() = default;
    virtual std::shared_ptr<IServiceInitializer<TService>> Create(TContext context) = 0;
};

}  // namespace Services
