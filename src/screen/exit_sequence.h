// The one way out of the program, with its exit status.
#pragma once

namespace lumo {

[[noreturn]] void exit_program();              // status 0
[[noreturn]] void exit_program_with(int status);  // the same sequence, another status (fatal: 1)

}  // namespace lumo
