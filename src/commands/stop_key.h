// The stop key of the long commands (printing, saving): a key typed while they run.
#pragma once

namespace lumo {

// 1 when DOS reports a character waiting; that key is then read and thrown away.
int stop_key_pressed();

}  // namespace lumo
