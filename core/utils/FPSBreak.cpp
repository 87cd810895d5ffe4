#include "core/utils/FPSBreak.h"

#include "engine/content/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(FPSBreak);

void FPSBreak::OnCreated() { Destroy(this); }
