// lumovol's command line: the subcommand and its arguments.
#include "commands.h"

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
    "Run 'lumovol COMMAND --help' for the arguments of each.\n";

}  // namespace

int run_lumovol(const Args& args, std::ostream& out, std::ostream& err) {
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
  if (command == "build") return build_command(rest, out, err);
  if (command == "list") return list_command(rest, out, err);
  if (command == "check") return check_command(rest, out, err);
  if (command == "cat") return cat_command(rest, out, err);
  if (command == "text") return text_command(rest, out, err);
  if (command == "html") return html_command(rest, out, err);
  err << "lumovol: unknown command '" << command << "'\n" << usage;
  return 2;
}

}  // namespace lumovol
