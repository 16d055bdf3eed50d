// Fuzz target: lumovol build over source text. Sections: the source (src.lsrc) and a
// configuration (lumo.cfg, given with -c when not empty); what it builds is then
// checked and listed by lumovol itself.
#include <cstdint>
#include <sstream>
#include <string_view>

#include "commands.h"
#include "fuzz_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::enter_work_dir();
  fuzz::clear_work_dir();
  const auto s = fuzz::split_sections(std::string_view(reinterpret_cast<const char*>(data), size), 2);
  fuzz::put_file("src.lsrc", s[0]);
  lumovol::Args build = {"build", "-o", "out.vol"};
  if (!s[1].empty()) {
    fuzz::put_file("lumo.cfg", s[1]);
    build.insert(build.end(), {"-c", "lumo.cfg"});
  }
  build.push_back("src.lsrc");
  std::ostringstream out, err;
  if (lumovol::run_lumovol(build, out, err) == 0) {
    lumovol::run_lumovol({"check", "out.vol"}, out, err);
    lumovol::run_lumovol({"list", "out.vol"}, out, err);
  }
  fuzz::check_descriptors();
  fuzz::leave_work_dir();
  return 0;
}
