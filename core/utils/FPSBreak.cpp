/*
 * Destroys the component itself, not its object, during its creation callback.
 */
#include "core/utils/FPSBreak.h"

void FPSBreak::OnCreated() { Destroy(this); }
