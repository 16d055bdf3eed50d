// The subcommands of lumovol. Each takes its arguments (after the subcommand's name)
// and returns the process exit status: 0 ok, 1 problems found, 2 usage.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace lumovol {

using Args = std::vector<std::string>;

int build_command(const Args& args, std::ostream& out, std::ostream& err);
int list_command(const Args& args, std::ostream& out, std::ostream& err);
int check_command(const Args& args, std::ostream& out, std::ostream& err);
int cat_command(const Args& args, std::ostream& out, std::ostream& err);
int text_command(const Args& args, std::ostream& out, std::ostream& err);
int html_command(const Args& args, std::ostream& out, std::ostream& err);
int source_command(const Args& args, std::ostream& out, std::ostream& err);
int info_command(const Args& args, std::ostream& out, std::ostream& err);
int run_lumovol(const Args& args, std::ostream& out, std::ostream& err);

}  // namespace lumovol
