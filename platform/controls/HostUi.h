#pragma once
// A control library carries its own copy of the user-interface service layer.
// When the host hands over its service, the library's copy forwards every
// call to it, so that the host's scripted or real service sees the control's
// message boxes and beeps.
#include "platform/ui/Ui.h"

namespace controls {

// Makes this copy of ui:: forward to the host's service (nothing to do when
// the host and the library already share one copy).
void attachHostUi(ui::Service& (*hostService)());

}  // namespace controls
