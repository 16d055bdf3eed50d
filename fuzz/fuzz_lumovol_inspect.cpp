// Fuzz target: lumovol check, list and cat over volume bytes (main.vol), with and
// without the library's configuration, and cat of the library's document names.
#include <cstdint>
#include <sstream>
#include <string_view>

#include "commands.h"
#include "fuzz_harness.h"
#include "fuzz_library.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::enter_work_dir();
  fuzz::clear_work_dir();
  fuzz::put_file("lumo.cfg", fuzz::LIBRARY_CONFIG);
  fuzz::put_file("main.vol", std::string_view(reinterpret_cast<const char*>(data), size));
  std::ostringstream out, err;
  const lumovol::Args runs[] = {
      {"check", "main.vol"},        {"check", "-c", "lumo.cfg", "main.vol"}, {"list", "main.vol"},
      {"cat", "main.vol", "menu"},  {"cat", "main.vol", "long"},             {"cat", "main.vol", "index"},
      {"cat", "--raw", "main.vol", "list"}, {"cat", "main.vol", "titles"},
  };
  for (const auto& args : runs) lumovol::run_lumovol(args, out, err);
  fuzz::check_descriptors();
  fuzz::leave_work_dir();
  return 0;
}
