// Fuzz target: a whole reading run. The input is main.vol, a section mark, then the
// run: its first byte picks the edition (bit 0: ZO, which saves with F9) and the
// adapter (bit 1: monochrome), every further byte is a key through the command loop,
// printing to a captured device and the colour dialogue among them.
#include <cstdint>
#include <string_view>

#include "fuzz_harness.h"
#include "fuzz_library.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::enter_work_dir();
  fuzz::clear_work_dir();
  const auto sections = fuzz::split_sections(std::string_view(reinterpret_cast<const char*>(data), size), 2);
  std::string_view run = sections[1];
  const unsigned flags = run.empty() ? 0 : static_cast<unsigned char>(run[0]);
  if (!run.empty()) run.remove_prefix(1);
  fuzz::put_files(fuzz::well_formed_library());
  fuzz::put_file("main.vol", sections[0]);
  fuzz::run_reader({}, flags & 1 ? "ZO" : "LUMO", (flags & 2) != 0, fuzz::keys_from_bytes(run));
  fuzz::end_input();
  return 0;
}
