// A setting turned on from the environment, as LUMO_MOUSE and LUMO_SCREEN_READER are.
#pragma once

namespace lumo {

// Whether `variable` is set to anything but "" or "0".
bool environment_switch_on(const char* variable);

}  // namespace lumo
