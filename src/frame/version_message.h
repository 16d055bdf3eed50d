// Alt-V: the edition's name and the build stamp on the message line.
#pragma once

namespace lumo {

void show_version();

}  // namespace lumo
