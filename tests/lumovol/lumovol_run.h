// Running lumovol in-process and capturing what it prints.
#pragma once

#include <sstream>
#include <string>

#include "commands.h"

struct LumovolResult {
  int status;
  std::string out, err;
};

inline LumovolResult run_tool(const lumovol::Args& args) {
  std::ostringstream out, err;
  int status = lumovol::run_lumovol(args, out, err);
  return {status, out.str(), err.str()};
}
