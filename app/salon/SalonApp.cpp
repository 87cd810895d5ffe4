#include "app/salon/SalonApp.h"

namespace salon::app {

int Main(int, char**) { return 0; }

}  // namespace salon::app
