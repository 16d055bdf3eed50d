// lumovol: builds, lists, checks and prints the volume files LUMO reads.
#include <iostream>

#include "commands.h"

int main(int argc, char** argv) {
  return lumovol::run_lumovol(lumovol::Args(argv + 1, argv + argc), std::cout, std::cerr);
}
