// lumovol's command line: the subcommand and its arguments.
#include "commands.h"

namespace lumovol {
namespace {

constexpr const char* usage =
    "usage: lumovol COMMAND [ARGS]\n"
    "Builds and inspects LUMO volume files.\n"
    "  build   compile document sources into volume files\n"
    "  list    list the documents of a volume\n"
    "  check   verify a volume as the reader reads it\n"
    "  cat     print the text of one document\n"
    "  source  write volumes back as document sources\n"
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
  if (command == "source") return source_command(rest, out, err);
  err << "lumovol: unknown command '" << command << "'\n" << usage;
  return 2;
}

}  // namespace lumovol
