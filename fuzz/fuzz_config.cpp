// Fuzz target: the configuration (lumo.cfg) read at start-up, then the library it
// names walked with the key definitions it makes.
#include <cstdint>
#include <string_view>

#include "fuzz_harness.h"
#include "fuzz_library.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::enter_work_dir();
  fuzz::clear_work_dir();
  fuzz::put_files(fuzz::well_formed_library());
  fuzz::put_file("lumo.cfg", std::string_view(reinterpret_cast<const char*>(data), size));
  fuzz::run_reader({}, "LUMO", false, fuzz::document_walk());
  fuzz::end_input();
  return 0;
}
