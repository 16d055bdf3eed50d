// Fuzz target: an Info manual converted into a library. Sections: the main file
// (m.info) and two subfiles (m.info-1, m.info-2), each plain or compressed as the
// fuzzer makes it. The library the conversion writes must then check without an error:
// anything else is a finding, as are a crash, a hang and unbounded memory.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string_view>

#include "commands.h"
#include "fuzz_harness.h"
#include "info_conversion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::enter_work_dir();
  fuzz::clear_work_dir();
  const auto s = fuzz::split_sections(std::string_view(reinterpret_cast<const char*>(data), size), 3);
  fuzz::put_file("m.info", s[0]);
  if (!s[1].empty()) fuzz::put_file("m.info-1", s[1]);
  if (!s[2].empty()) fuzz::put_file("m.info-2", s[2]);
  infoconv::ConversionRequest request;
  request.output_dir = ".";
  request.manual_paths = {"./m.info"};
  // Small limits: a decompression bomb is cut early instead of filling memory.
  request.limits.max_file_bytes = 1 << 20;
  request.limits.max_total_bytes = 4 << 20;
  request.limits.max_subfiles = 8;
  const infoconv::ConversionResult result = infoconv::convert_manuals(request);
  if (result.ok) {
    std::ostringstream out, err;
    if (lumovol::run_lumovol({"check", "-c", "lumo.cfg"}, out, err) != 0) {
      std::fprintf(stderr, "the converted library does not check:\n%s%s", out.str().c_str(), err.str().c_str());
      std::abort();
    }
  }
  fuzz::check_descriptors();
  fuzz::leave_work_dir();
  return 0;
}
