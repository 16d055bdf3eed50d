// lumoinfo's entry point.

#include <iostream>

#include "lumoinfo.h"

int main(int argc, char** argv) { return lumoinfo::run(argc, argv, std::cout, std::cerr); }
