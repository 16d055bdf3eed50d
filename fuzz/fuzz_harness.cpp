// The shared part of the fuzz targets: the working directory, sections, keys, the
// reader's run on the scripted PC, and the descriptor leak check.
#include "fuzz_harness.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "frame/command_loop.h"
#include "frame/startup.h"
#include "platform/scripted/scripted_backend.h"
#include "screen/keys.h"
#include "support/state_reset.h"

namespace fuzz {

namespace {

// Every key the reader has a command for, besides the printable characters.
constexpr std::array<std::uint16_t, 33> COMMAND_KEYS = {
    lumo::KEY_ENTER, lumo::KEY_ESC,    lumo::KEY_TAB,      lumo::KEY_BACKSPACE, lumo::KEY_SPACE,
    lumo::KEY_F1,    lumo::KEY_F2,     lumo::KEY_F3,       lumo::KEY_F4,        lumo::KEY_F5,
    lumo::KEY_F6,    lumo::KEY_F7,     lumo::KEY_F8,       lumo::KEY_F9,        lumo::KEY_F10,
    lumo::KEY_HOME,  lumo::KEY_END,    lumo::KEY_PGUP,     lumo::KEY_PGDN,      lumo::KEY_UP,
    lumo::KEY_DOWN,  lumo::KEY_LEFT,   lumo::KEY_RIGHT,    lumo::KEY_PLUS,      lumo::KEY_MINUS,
    lumo::KEY_ALT_X, lumo::KEY_ALT_V,  lumo::KEY_SHIFT_F5, lumo::KEY_CTRL_F8,   lumo::KEY_ALT_F8,
    lumo::KEY_ALT_F9, lumo::KEY_PGDN,  lumo::KEY_DOWN};

// The devices of the machine, each written to a file of the working directory rather
// than to a printer or a command.
constexpr std::array<const char*, 7> DEVICES = {"PRN", "LPT1", "LPT2", "LPT3", "AUX", "COM1", "COM2"};

std::string work_dir;
int start_dir = -1;  // the directory the process started in, open for fchdir
int descriptors_at_start = -1;
pc::ScriptedBackend* backend = nullptr;

int open_descriptors() {
  int count = 0;
  if (DIR* d = opendir("/proc/self/fd")) {
    while (dirent* e = readdir(d)) count += e->d_name[0] != '.';
    closedir(d);
    --count;  // the directory stream's own
  }
  return count;
}

// Each open descriptor and what it names, for the leak report.
void list_descriptors() {
  if (DIR* d = opendir("/proc/self/fd")) {
    while (dirent* e = readdir(d)) {
      if (e->d_name[0] == '.') continue;
      char target[512] = {};
      const std::string link = std::string("/proc/self/fd/") + e->d_name;
      if (readlink(link.c_str(), target, sizeof target - 1) < 0) continue;
      std::fprintf(stderr, "  %s -> %s\n", e->d_name, target);
    }
    closedir(d);
  }
}

// Runs the command loop while keys are queued. A ScriptEnd means a command wanted a
// key the input did not give (the fatal error's key wait among them).
bool run_loop() {
  try {
    while (backend->keys_left() > 0) lumo::main_control_once();
    return true;
  } catch (const pc::ProcessExit&) {
    return false;
  } catch (const pc::ScriptEnd&) {
    return false;
  }
}

// At the process's end the working directory goes (a crash leaves it, for a look).
void remove_work_dir() {
  if (work_dir.empty() || chdir(work_dir.c_str()) != 0) return;
  clear_work_dir();
  leave_work_dir();
  rmdir(work_dir.c_str());
}

}  // namespace

void enter_work_dir() {
  if (!work_dir.empty()) {
    if (chdir(work_dir.c_str()) != 0) std::abort();
    return;
  }
  start_dir = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/lumo-fuzz-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0) {
    std::perror("lumo fuzz: working directory");
    std::abort();
  }
  work_dir = pattern;
  std::atexit(remove_work_dir);
  for (const char* device : DEVICES) {
    const std::string name = std::string(device) + ".out";
    setenv((std::string("LUMO_") + device).c_str(), (work_dir + "/" + name).c_str(), 1);
  }
  testing_support::remember_host_settings();
  testing_support::reset_program_state();
  descriptors_at_start = open_descriptors();
}

void leave_work_dir() {
  if (start_dir >= 0 && fchdir(start_dir) != 0) std::abort();
}

void clear_work_dir() {
  // Directories the lumovol targets make go whole; remove_all follows no symbolic link.
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(".", ignored))
    std::filesystem::remove_all(entry.path(), ignored);
}

void oracle_failed(const std::string& what) {
  std::fprintf(stderr, "lumo fuzz: %s\n", what.c_str());
  std::abort();
}

void put_file(const std::string& name, std::string_view bytes) {
  const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  close(fd);
}

std::string file_bytes(const std::string& name) {
  std::string bytes;
  const int fd = open(name.c_str(), O_RDONLY);
  if (fd < 0) return bytes;
  char buffer[65536];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<std::size_t>(n));
  close(fd);
  return bytes;
}

std::vector<std::string_view> split_sections(std::string_view data, std::size_t count) {
  std::vector<std::string_view> sections;
  while (sections.size() + 1 < count) {
    const std::size_t mark = data.find(SECTION_MARK);
    if (mark == std::string_view::npos) break;
    sections.push_back(data.substr(0, mark));
    data.remove_prefix(mark + SECTION_MARK.size());
  }
  sections.push_back(data);
  sections.resize(count);
  return sections;
}

std::vector<std::uint16_t> keys_from_bytes(std::string_view bytes) {
  std::vector<std::uint16_t> keys;
  for (const char ch : bytes.substr(0, MAX_KEYS)) {
    const auto b = static_cast<unsigned char>(ch);
    if (b == '/' || b == '\\')
      keys.push_back('_');
    else if (b >= 0x20 && b < 0x7F)
      keys.push_back(b);
    else
      keys.push_back(COMMAND_KEYS[b % COMMAND_KEYS.size()]);
  }
  return keys;
}

std::string bytes_for_keys(const std::vector<std::uint16_t>& keys) {
  std::string bytes;
  for (const std::uint16_t key : keys) {
    if (key >= 0x20 && key < 0x7F) {
      bytes += static_cast<char>(key);
      continue;
    }
    // The first byte from 80h up that keys_from_bytes maps to this key.
    for (unsigned b = 0x80; b <= 0xFF; ++b) {
      if (COMMAND_KEYS[b % COMMAND_KEYS.size()] == key) {
        bytes += static_cast<char>(b);
        break;
      }
    }
  }
  return bytes;
}

bool run_reader(const std::vector<std::string>& args, const char* edition, bool mono,
                const std::vector<std::uint16_t>& keys) {
  pc::MachineConfig machine;
  if (mono) {
    machine.adapter = pc::Adapter::mono;
    machine.initial_mode = 7;
  }
  backend = &pc::ScriptedBackend::install(machine);
  for (const std::uint16_t key : keys) backend->press(key);
  // The reader keeps pointers into its command line for the whole run: until the reset.
  static std::vector<std::string> texts;
  static std::vector<char*> argv;
  texts.assign(1, edition);
  texts.insert(texts.end(), args.begin(), args.end());
  argv.clear();
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);
  try {
    lumo::startup_sequence(static_cast<int>(texts.size()), argv.data(), edition);
  } catch (const pc::ProcessExit&) {
    return false;
  } catch (const pc::ScriptEnd&) {
    return false;
  }
  return run_loop();
}

bool continue_reader(const std::vector<std::uint16_t>& keys) {
  for (const std::uint16_t key : keys) backend->press(key);
  return run_loop();
}

void check_descriptors() {
  const int now = open_descriptors();
  if (now > descriptors_at_start) {
    std::fprintf(stderr, "lumo fuzz: %d file descriptor(s) leaked by this input; open now:\n", now - descriptors_at_start);
    list_descriptors();
    std::abort();
  }
}

void end_input() {
  // LUMO_FUZZ_SCREEN=1: the last screen and the error stream of each input, to see
  // what an input did when it is run alone.
  if (std::getenv("LUMO_FUZZ_SCREEN") && backend)
    std::fprintf(stderr, "%s\n---\n%s\n", pc::stderr_transcript().c_str(), backend->screen_text().c_str());
  testing_support::reset_program_state();
  check_descriptors();
  leave_work_dir();
}

}  // namespace fuzz
