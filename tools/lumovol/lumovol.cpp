// lumovol's command line: the subcommand and its arguments.
#include "commands.h"

#include <optional>

#include "codepages/code_pages.h"
#include "platform/cp437.h"

namespace lumovol {
namespace {

constexpr const char* usage =
    "usage: lumovol COMMAND [ARGS]\n"
    "Builds and inspects LUMO volume files.\n"
    "  build   compile document sources into volume files\n"
    "  list    list the documents of a volume\n"
    "  check   verify a library (configuration and volumes) as the reader reads it\n"
    "  cat     print the text of one document\n"
    "  text    convert a UTF-8 text file to the PC character set for plain files\n"
    "  html    write a library as a static web site\n"
    "  source  write volumes back as document sources\n"
    "  info    convert GNU Info manuals into a library\n"
    "Run 'lumovol COMMAND --help' for the arguments of each.\n";

// "--codepage N", anywhere on the line, selects the code page of bytes 80h-FFh for
// every conversion between UTF-8 and the PC's bytes (437 unless given). Takes it out of
// `args`; false, with the error said, for a number without a table or a missing one.
bool take_code_page_option(Args& args, std::ostream& err) {
  for (auto it = args.begin(); it != args.end(); ++it) {
    if (*it != "--codepage") continue;
    if (it + 1 == args.end()) {
      err << "lumovol: --codepage needs a number (" << codepages::KNOWN_CODE_PAGES << ")\n";
      return false;
    }
    const std::optional<int> number = codepages::parse_code_page(*(it + 1));
    if (!number) {
      err << "lumovol: code page '" << *(it + 1) << "' is not one this program has ("
          << codepages::KNOWN_CODE_PAGES << ")\n";
      return false;
    }
    pc::select_code_page(*number);
    args.erase(it, it + 2);
    return take_code_page_option(args, err);  // a later one wins
  }
  return true;
}

}  // namespace

int run_lumovol(const Args& given, std::ostream& out, std::ostream& err) {
  Args args = given;
  pc::select_code_page(codepages::DEFAULT_CODE_PAGE);
  if (!take_code_page_option(args, err)) return 2;
  if (args.empty()) {
    err << usage;
    return 2;
  }
  const std::string& command = args[0];
  Args rest(args.begin() + 1, args.end());
  if (command == "--help" || command == "-h" || command == "help") {
    out << usage;
    return 0;
  }
  if (command == "--version") {
    out << "lumovol " << LUMO_RELEASE << "\n";
    return 0;
  }
  if (command == "build") return build_command(rest, out, err);
  if (command == "list") return list_command(rest, out, err);
  if (command == "check") return check_command(rest, out, err);
  if (command == "cat") return cat_command(rest, out, err);
  if (command == "text") return text_command(rest, out, err);
  if (command == "html") return html_command(rest, out, err);
  if (command == "source") return source_command(rest, out, err);
  if (command == "info") return info_command(rest, out, err);
  err << "lumovol: unknown command '" << command << "'\n" << usage;
  return 2;
}

}  // namespace lumovol
