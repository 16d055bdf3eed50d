// Fuzz target: a plain file and a bar index file. Sections: the plain file notes.txt,
// the bar index file bar.idx (opened first, with F3), keys, the new content of one of
// the two files (the first byte picks which: even bar.idx, odd notes.txt; empty: no
// rewrite), and the keys typed after the rewrite.
#include <cstdint>
#include <string_view>

#include "fuzz_harness.h"
#include "fuzz_library.h"
#include "screen/keys.h"

namespace {

// F2 opens the plain file, F3 the bar index file, F4 a volume document.
constexpr const char* CONFIG =
    "Config\nentry menu\nkeydefs\n316 @notes.txt\n317 @bar.idx\n318 long\nendkeydefs\n"
    "domain main\nentry menu\nvolumes\n7 main.vol\nendvolumes\nenddomain\nendconfig\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::enter_work_dir();
  fuzz::clear_work_dir();
  const auto s = fuzz::split_sections(std::string_view(reinterpret_cast<const char*>(data), size), 5);
  fuzz::put_files(fuzz::well_formed_library());
  fuzz::put_file("lumo.cfg", CONFIG);
  fuzz::put_file("notes.txt", s[0]);
  fuzz::put_file("bar.idx", s[1]);
  std::vector<std::uint16_t> keys = {lumo::KEY_F3};
  const auto typed = fuzz::keys_from_bytes(s[2]);
  keys.insert(keys.end(), typed.begin(), typed.end());
  if (fuzz::run_reader({}, "LUMO", false, keys) && !s[3].empty()) {
    const bool plain = static_cast<unsigned char>(s[3][0]) & 1;
    fuzz::put_file(plain ? "notes.txt" : "bar.idx", s[3].substr(1));
    fuzz::continue_reader(fuzz::keys_from_bytes(s[4]));
  }
  fuzz::end_input();
  return 0;
}
