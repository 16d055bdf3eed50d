// Fuzz target: the colours file, print.prm and print.hdr. Sections: colors.vyt,
// print.prm, print.hdr, then keys typed after the fixed run: the colours read at
// start-up, both print commands (to a captured device), and the colour dialogue
// changing a colour and saving the file (F10).
#include <cstdint>
#include <string_view>

#include "fuzz_harness.h"
#include "fuzz_library.h"
#include "screen/keys.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lumo;
  fuzz::enter_work_dir();
  fuzz::clear_work_dir();
  const auto s = fuzz::split_sections(std::string_view(reinterpret_cast<const char*>(data), size), 4);
  fuzz::put_files(fuzz::well_formed_library());
  fuzz::put_file("colors.vyt", s[0]);
  fuzz::put_file("print.prm", s[1]);
  fuzz::put_file("print.hdr", s[2]);
  std::vector<std::uint16_t> keys = {KEY_F5, KEY_F4, KEY_SHIFT_F5, KEY_ALT_F9, KEY_RIGHT, KEY_DOWN,
                                     KEY_RIGHT, KEY_F10, KEY_ALT_F9, KEY_LEFT, KEY_UP, KEY_ESC, KEY_F5};
  const auto more = fuzz::keys_from_bytes(s[3]);
  keys.insert(keys.end(), more.begin(), more.end());
  fuzz::run_reader({}, "LUMO", false, keys);
  fuzz::end_input();
  return 0;
}
