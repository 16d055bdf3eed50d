// Private memory from /proc/self/smaps_rollup: the pages this process alone maps.
#include "memory_use.h"

#include <cstdio>
#include <cstring>

namespace bench {

namespace {
long at_start = -1;
}  // namespace

long private_kib() {
  std::FILE* in = std::fopen("/proc/self/smaps_rollup", "r");
  if (!in) return -1;
  char line[256];
  long total = 0;
  bool seen = false;
  while (std::fgets(line, sizeof line, in)) {
    long kib = 0;
    if (std::sscanf(line, "Private_Clean: %ld kB", &kib) == 1 ||
        std::sscanf(line, "Private_Dirty: %ld kB", &kib) == 1) {
      total += kib;
      seen = true;
    }
  }
  std::fclose(in);
  return seen ? total : -1;
}

}  // namespace bench

namespace bench {

void note_private_kib_at_start() { at_start = private_kib(); }
long private_kib_at_start() { return at_start; }

}  // namespace bench
