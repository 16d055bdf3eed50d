// lumovol text: a UTF-8 text file converted to the PC character set, for the plain
// files a library shows (notes, bar index files).
#include <fstream>
#include <iterator>
#include <sstream>

#include "commands.h"
#include "diagnostics.h"
#include "text_encoding.h"

namespace lumovol {
namespace {

constexpr const char* text_usage =
    "usage: lumovol text IN OUT\n"
    "Converts the UTF-8 text file IN to the PC character set (code page 437, or the one\n"
    "--codepage names) and writes it to OUT, for plain files the reader shows. A\n"
    "character the PC cannot show, or malformed UTF-8, is an error at its line, as in\n"
    "sources; nothing is written then.\n";

}  // namespace

int text_command(const Args& args, std::ostream& out, std::ostream& err) {
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    out << text_usage;
    return 0;
  }
  if (args.size() != 2) {
    err << text_usage;
    return 2;
  }
  const std::string& in_path = args[0];
  const std::string& out_path = args[1];
  Diagnostics diag;
  std::ifstream in(in_path, std::ios::binary);
  if (!in) {
    diag.error(in_path, "cannot read the file");
    diag.print(err);
    return 1;
  }
  std::string utf8{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // A byte-order mark says only that the file is UTF-8: it is no text of the file.
  if (utf8.rfind("\xEF\xBB\xBF", 0) == 0) utf8.erase(0, 3);
  std::string converted;
  std::istringstream lines(utf8);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    std::string problem;
    auto bytes = utf8_to_cp437(line, &problem);
    if (!bytes) {
      diag.error(in_path, number, problem);
      continue;
    }
    if (auto tab = bytes->find('\t'); tab != std::string::npos)
      diag.warning(in_path, number,
                   "a tab (column " + std::to_string(tab + 1) +
                       ") shows as one cell with its glyph: the reader does not expand tabs");
    converted += *bytes;
    if (!lines.eof()) converted += '\n';
  }
  if (!diag.errors()) {
    std::ofstream o(out_path, std::ios::binary | std::ios::trunc);
    if (!(o << converted) || !o.flush()) diag.error(out_path, "cannot write the file");
  }
  diag.print(err);
  return diag.errors() ? 1 : 0;
}

}  // namespace lumovol
