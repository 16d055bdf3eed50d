// Fuzz target: a volume file (main.vol) opened and read. The entry document is looked
// up by name, loaded, its header and link table walked, then paged forward and back,
// End, the links followed and searched, on the library's configuration.
#include <cstdint>
#include <string_view>

#include "fuzz_harness.h"
#include "fuzz_library.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::enter_work_dir();
  fuzz::clear_work_dir();
  fuzz::put_files(fuzz::well_formed_library());
  fuzz::put_file("main.vol", std::string_view(reinterpret_cast<const char*>(data), size));
  fuzz::run_reader({}, "LUMO", false, fuzz::document_walk());
  fuzz::end_input();
  return 0;
}
