// Running one case: the reader on the scripted PC, or lumovol, in a forked child with
// an alarm, and the parent's reading of how the child ended.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <set>
#include <sstream>

#include "commands.h"
#include "frame/command_loop.h"
#include "frame/startup.h"
#include "fuzz_case.h"
#include "platform/backend.h"
#include "platform/scripted/scripted_backend.h"

namespace fuzz {

namespace {

// Exit codes of a child that mean a fault (the sanitizers' codes are set by main).
constexpr int kExceptionExit = 70;
constexpr int kAsanExit = 86;
constexpr int kUbsanExit = 87;

std::set<std::string> files_in(const std::string& dir) {
  std::set<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.insert(e->d_name);
    }
    closedir(d);
  }
  return names;
}

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The first line of the fatal message (blank lines skipped), left for the parent's tally.
void note_fatal_message() {
  const std::string& all = pc::stderr_transcript();
  const std::string text = all.substr(std::min(all.find_first_not_of('\n'), all.size()));
  if (const char* path = std::getenv("LUMO_FUZZ_FATAL")) {
    if (std::FILE* f = std::fopen(path, "w")) {
      std::fputs(text.substr(0, text.find('\n')).c_str(), f);
      std::fclose(f);
    }
  }
}

int reader_child(const Case& c) {
  // LUMO_FUZZ_SHOW: leave the last screen in the child's .err file, to see a case.
  struct ShowScreen {
    ~ShowScreen() {
      if (std::getenv("LUMO_FUZZ_SHOW") && backend) {
        std::fprintf(stderr, "%s\n---\n%s\n", pc::stderr_transcript().c_str(), backend->screen_text().c_str());
      }
    }
    pc::ScriptedBackend* backend = nullptr;
  } show;
  try {
    pc::MachineConfig machine;
    if (c.mono) {
      machine.adapter = pc::Adapter::mono;
      machine.initial_mode = 7;
    }
    pc::ScriptedBackend& backend = pc::ScriptedBackend::install(machine);
    show.backend = &backend;
    // The reader keeps pointers into its command line for the whole run.
    static std::deque<std::string> texts;
    static std::vector<char*> argv;
    argv.push_back(texts.emplace_back(c.edition).data());
    for (const auto& a : c.args) argv.push_back(texts.emplace_back(a).data());
    argv.push_back(nullptr);
    std::size_t keys = c.keys.size();
    if (std::getenv("LUMO_FUZZ_SHOW")) keys = std::strtoul(std::getenv("LUMO_FUZZ_SHOW"), nullptr, 10);
    for (std::size_t i = 0; i < keys && i < c.keys.size(); ++i) backend.press(c.keys[i]);
    lumo::startup_sequence(static_cast<int>(argv.size()) - 1, argv.data(), c.edition.c_str());
    for (;;) lumo::main_control_once();
  } catch (const pc::ProcessExit& e) {
    if (e.status == 1) note_fatal_message();
    return e.status;
  } catch (const pc::ScriptEnd&) {
    // The keys ran out; in a fatal error's key wait that is a fatal exit (debug mode
    // writes to the error stream too, so the key prompt tells them apart).
    if (pc::stderr_transcript().find("Press any key to exit program") == std::string::npos) return 0;
    note_fatal_message();
    return 1;
  } catch (...) {
    return kExceptionExit;
  }
}

int lumovol_child() {
  try {
    std::ostringstream out, err;
    const lumovol::Args runs[] = {
        {"check", "-c", "lumo.cfg", "main.vol", "help.vol"},
        {"check", "main.vol"},
        {"list", "main.vol"},
        {"list", "help.vol"},
        {"cat", "main.vol", "menu"},
        {"cat", "main.vol", "long"},
        {"cat", "main.vol", "index"},
        {"cat", "--raw", "main.vol", "list"},
        {"cat", "help.vol", "helpdoc"},
    };
    for (const auto& args : runs) {
      const int status = lumovol::run_lumovol(args, out, err);
      if (status < 0 || status > 2) return 71;
    }
  } catch (...) {
    return kExceptionExit;
  }
  return 0;
}

// Runs `body` in a child inside `dir`, its standard streams into dir + ".err".
template <typename Body>
Result run_child(const std::string& dir, int timeout_seconds, Body body) {
  const std::string err_path = dir + ".err";
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(72);
    const int fd = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      dup2(fd, 1);
      dup2(fd, 2);
      close(fd);
    }
    alarm(static_cast<unsigned>(timeout_seconds));
    const int status = body();
    std::fflush(nullptr);
    _exit(status);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFSIGNALED(status)) {
    const int sig = WTERMSIG(status);
    return {Outcome::fault, sig == SIGALRM ? "timeout (hang)" : std::string("signal ") + strsignal(sig)};
  }
  const int code = WEXITSTATUS(status);
  if (code == 0) return {Outcome::normal_exit, ""};
  if (code == 1) return {Outcome::fatal_exit, ""};
  std::string detail = code == kAsanExit    ? "AddressSanitizer"
                       : code == kUbsanExit ? "UndefinedBehaviorSanitizer"
                       : code == kExceptionExit ? "uncaught exception"
                                            : "exit status " + std::to_string(code);
  const std::string report = slurp(err_path);
  if (!report.empty()) detail += "\n" + report.substr(0, 6000);
  return {Outcome::fault, detail};
}

// Kept out of the optimiser's sight, so the faults of the self test really happen.
volatile int past_the_end = 16;
volatile int largest = 0x7FFFFFFF;
volatile bool forever = true;

int heap_overflow() {
  char* block = new char[16];
  block[past_the_end] = 1;
  const int value = block[0];
  delete[] block;
  return value;
}

int signed_overflow() { return largest + 1; }

int endless_loop() {
  while (forever) {
  }
  return 0;
}

}  // namespace

bool self_test(const std::string& dir) {
  mkdir(dir.c_str(), 0755);
  const std::pair<const char*, int (*)()> faults[] = {
      {"heap overflow", heap_overflow}, {"signed overflow", signed_overflow}, {"endless loop", endless_loop}};
  bool all_caught = true;
  for (const auto& [name, body] : faults) {
    const Result r = run_child(dir, 2, body);
    const bool caught = r.outcome == Outcome::fault;
    std::printf("self test, %s: %s (%s)\n", name, caught ? "caught" : "MISSED",
                r.detail.substr(0, r.detail.find('\n')).c_str());
    all_caught = all_caught && caught;
  }
  return all_caught;
}

void write_case_files(const Case& c, const std::string& dir) {
  mkdir(dir.c_str(), 0755);
  for (const auto& name : files_in(dir)) unlink((dir + "/" + name).c_str());
  for (const auto& [name, bytes] : c.files) {
    std::ofstream out(dir + "/" + name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  for (const auto& name : c.fifos) mkfifo((dir + "/" + name).c_str(), 0644);
}

Result run_reader(const Case& c, const std::string& dir, int timeout_seconds) {
  setenv("LUMO_PRN", (dir + "/prn.out").c_str(), 1);
  setenv("LUMO_FUZZ_FATAL", (dir + ".fatal").c_str(), 1);
  unlink((dir + ".fatal").c_str());
  Result r = run_child(dir, timeout_seconds, [&c] { return reader_child(c); });
  if (r.outcome == Outcome::fatal_exit) r.detail = slurp(dir + ".fatal");
  if (r.outcome == Outcome::fault) return r;
  // The reader writes only the colours file, the printer and a file the user names.
  static const std::set<std::string> writable = {"colors.vyt", "my.vyt", "prn.out", "saved.txt"};
  const std::set<std::string> present = files_in(dir);
  for (const auto& name : present) {
    const auto it = c.files.find(name);
    if (it == c.files.end()) {
      const bool is_fifo = std::find(c.fifos.begin(), c.fifos.end(), name) != c.fifos.end();
      if (!writable.count(name) && !is_fifo) return {Outcome::fault, "stray file written: " + name};
    } else if (!writable.count(name) && slurp(dir + "/" + name) != it->second) {
      return {Outcome::fault, "input file changed: " + name};
    }
  }
  for (const auto& [name, bytes] : c.files) {
    if (!present.count(name)) return {Outcome::fault, "input file removed: " + name};
  }
  return r;
}

Result run_lumovol(const std::string& dir, int timeout_seconds) {
  Result r = run_child(dir, timeout_seconds, [] { return lumovol_child(); });
  // lumovol reports problems with status 1: that is its normal answer.
  if (r.outcome == Outcome::fatal_exit) r.outcome = Outcome::normal_exit;
  return r;
}

}  // namespace fuzz
