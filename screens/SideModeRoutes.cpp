// The side mode's routes out (see the header).
#include "screens/SideModeRoutes.h"

SideModeRoutes& SideModeRoutes::get() {
    static SideModeRoutes routes;
    return routes;
}
