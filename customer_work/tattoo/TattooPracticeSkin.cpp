/*
 * Tries to activate the practice skin's paintable texture once it starts.
 */
#include "customer_work/tattoo/TattooPracticeSkin.h"

namespace Game {

void TattooPracticeSkin::OnStarted() { TryToActivatePaintableTexture(); }

}  // namespace Game
