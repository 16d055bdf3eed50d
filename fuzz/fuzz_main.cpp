// fuzz_documents SEED RUNS [FIRST] [--dir DIR] [--timeout SECONDS] [--no-lumovol] [--list]
// fuzz_documents --self-test: shows that a sanitizer report and a hang are caught.
// Runs cases FIRST .. FIRST+RUNS-1 of the seed: each case's files are written into DIR
// (default ./fuzz-work), read by the reader and by lumovol in child processes, and
// every fault is printed with its seed and case so that it can be run again alone
// (RUNS 1, FIRST the case; the files stay in DIR). --list only describes the cases.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "fuzz_case.h"

namespace {

// The sanitizers read their options when the process starts, so the driver sets them
// and starts itself again: a report then ends a child with a code of its own.
void ensure_sanitizer_options(char** argv) {
  if (std::getenv("LUMO_FUZZ_CHILD_OPTIONS") != nullptr) return;
  setenv("LUMO_FUZZ_CHILD_OPTIONS", "1", 1);
  setenv("ASAN_OPTIONS", "exitcode=86:detect_leaks=0:abort_on_error=0:allocator_may_return_null=1", 1);
  setenv("UBSAN_OPTIONS", "exitcode=87:halt_on_error=1:print_stacktrace=1", 1);
  execv("/proc/self/exe", argv);
  std::perror("execv");
}

}  // namespace

int main(int argc, char** argv) {
  ensure_sanitizer_options(argv);
  if (argc == 2 && std::strcmp(argv[1], "--self-test") == 0) return fuzz::self_test("fuzz-self-test") ? 0 : 1;
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s SEED RUNS [FIRST] [--dir DIR] [--timeout SECONDS] [--no-lumovol] [--list]\n",
                 argv[0]);
    return 2;
  }
  const std::uint64_t seed = std::strtoull(argv[1], nullptr, 10);
  const std::uint64_t runs = std::strtoull(argv[2], nullptr, 10);
  std::uint64_t first = 0;
  std::string dir = "fuzz-work";
  int timeout = 20;
  bool with_lumovol = true;
  bool list_only = false;  // --list: describe the cases without running them
  for (int i = 3; i < argc; ++i) {
    if (std::strcmp(argv[i], "--dir") == 0 && i + 1 < argc) {
      dir = argv[++i];
    } else if (std::strcmp(argv[i], "--timeout") == 0 && i + 1 < argc) {
      timeout = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--list") == 0) {
      list_only = true;
    } else if (std::strcmp(argv[i], "--no-lumovol") == 0) {
      with_lumovol = false;
    } else {
      first = std::strtoull(argv[i], nullptr, 10);
    }
  }
  if (dir[0] != '/') {
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd) != nullptr) dir = std::string(cwd) + "/" + dir;
  }

  std::map<std::string, int> tally;
  std::map<std::string, int> fatal_messages;
  int faults = 0;
  for (std::uint64_t index = first; index < first + runs; ++index) {
    const fuzz::Case c = fuzz::make_case(seed, index);
    if (list_only) {
      std::printf("case %llu:%s\n", static_cast<unsigned long long>(index), c.what.c_str());
      continue;
    }
    fuzz::write_case_files(c, dir);
    fuzz::Result r = fuzz::run_reader(c, dir, timeout);
    ++tally[r.outcome == fuzz::Outcome::fault        ? "reader fault"
            : r.outcome == fuzz::Outcome::fatal_exit ? "reader fatal exit"
                                                     : "reader normal exit"];
    if (r.outcome == fuzz::Outcome::fatal_exit) ++fatal_messages[r.detail];
    const char* who = "reader";
    if (r.outcome != fuzz::Outcome::fault && with_lumovol) {
      fuzz::write_case_files(c, dir);
      r = fuzz::run_lumovol(dir, timeout);
      who = "lumovol";
      if (r.outcome == fuzz::Outcome::fault) ++tally["lumovol fault"];
    }
    if (r.outcome == fuzz::Outcome::fault) {
      ++faults;
      std::string args;
      for (const auto& a : c.args) args += " " + a;
      std::printf("FAULT seed %llu case %llu (%s, %s%s):%s\n  %s\n",
                  static_cast<unsigned long long>(seed), static_cast<unsigned long long>(index), who,
                  c.edition.c_str(), args.c_str(), c.what.c_str(), r.detail.c_str());
      std::fflush(stdout);
    }
    if ((index - first + 1) % 100 == 0) {
      std::printf("... %llu cases\n", static_cast<unsigned long long>(index - first + 1));
      std::fflush(stdout);
    }
  }
  std::printf("seed %llu: %llu cases from %llu:", static_cast<unsigned long long>(seed),
              static_cast<unsigned long long>(runs), static_cast<unsigned long long>(first));
  for (const auto& [name, n] : tally) std::printf(" %s %d;", name.c_str(), n);
  std::printf("\n");
  for (const auto& [message, n] : fatal_messages) std::printf("  %5d x fatal \"%s\"\n", n, message.c_str());
  return faults == 0 ? 0 : 1;
}
