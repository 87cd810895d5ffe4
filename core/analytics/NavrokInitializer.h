#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace Services {
class Navrok;
}

namespace Lumbrix::Analytics {

/// Starts the services kit from the first scene that carries it: at start, when the kit already runs, this object
/// goes away; otherwise the kit's (inactive) object is moved to the scene root and activated.
class NavrokInitializer final : public engine::MonoBehaviour {
public:
    engine::Ref<Services::Navrok> navrok;

    void OnStarted() override;

    ENGINE_FIELDS(NavrokInitializer, navrok)
};

}  // namespace Lumbrix::Analytics
