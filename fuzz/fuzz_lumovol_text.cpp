// Fuzz target: lumovol text, UTF-8 to the PC's bytes. The first byte picks the code
// page, the rest is the text. Oracles: a converted file came from strict UTF-8, one
// byte for each character, and each line's bytes come back from their source form.
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "codepages/code_pages.h"
#include "commands.h"
#include "fuzz_harness.h"
#include "platform/cp437.h"
#include "support/page_check.h"
#include "text_encoding.h"

namespace {

constexpr const char* CODE_PAGES[] = {"437", "850", "852", "866"};

std::size_t characters_in(std::string_view utf8) {
  std::size_t n = 0;
  for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  fuzz::enter_work_dir();
  fuzz::clear_work_dir();
  const char* code_page = CODE_PAGES[data[0] % 4];
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  fuzz::put_file("in.txt", text);
  std::ostringstream out, err;
  if (lumovol::run_lumovol({"text", "--codepage", code_page, "in.txt", "out.pc"}, out, err) == 0) {
    if (const std::string f = testing_support::utf8_fault(text, true); !f.empty())
      fuzz::oracle_failed(std::string("text converted what is not strict UTF-8 (code page ") + code_page + "): " + f);
    const std::string converted = fuzz::file_bytes("out.pc");
    // A byte-order mark before the text is no character of it.
    const std::string_view bom = "\xEF\xBB\xBF";
    const std::string body = text.compare(0, bom.size(), bom) == 0 ? text.substr(bom.size()) : text;
    std::istringstream source_lines(body), pc_lines(converted);
    std::string source_line, pc_line;
    pc::select_code_page(std::stoi(code_page));
    while (std::getline(source_lines, source_line)) {
      if (!std::getline(pc_lines, pc_line)) pc_line.clear();
      if (pc_line.size() != characters_in(source_line))
        fuzz::oracle_failed("a line of " + std::to_string(characters_in(source_line)) + " characters became " +
                            std::to_string(pc_line.size()) + " bytes");
      std::string problem;
      if (lumovol::utf8_to_cp437(lumovol::cp437_to_source(pc_line), &problem) != pc_line)
        fuzz::oracle_failed(std::string("a line's bytes do not come back from their source form in code page ") + code_page);
    }
    pc::select_code_page(codepages::DEFAULT_CODE_PAGE);
  }
  fuzz::check_descriptors();
  fuzz::leave_work_dir();
  return 0;
}
