// Running the reader in a test: the scripted PC, the start-up sequence with a given
// command line, and the command loop over a list of keys.
#include "support/reader_fixture.h"

#include <deque>

#include "frame/command_loop.h"
#include "frame/startup.h"

namespace testing_support {

namespace {

pc::ScriptedBackend* reader_backend = nullptr;

// The reader keeps pointers into its command line (the configuration name, the
// colours file) for the whole run, so the arguments live as long as the process.
char** kept_argv(const std::vector<std::string>& args, const char* edition) {
  static std::deque<std::string> texts;
  static std::deque<std::vector<char*>> lists;
  std::vector<char*>& argv = lists.emplace_back();
  argv.push_back(texts.emplace_back(edition).data());
  for (const std::string& arg : args) argv.push_back(texts.emplace_back(arg).data());
  argv.push_back(nullptr);
  return argv.data();
}

}  // namespace

pc::ScriptedBackend& start_reader(const std::vector<std::string>& args, const char* edition,
                                  const pc::MachineConfig& config) {
  pc::ScriptedBackend& backend = pc::ScriptedBackend::install(config);
  reader_backend = &backend;
  char** argv = kept_argv(args, edition);
  lumo::startup_sequence(static_cast<int>(args.size()) + 1, argv, edition);
  return backend;
}

void run_keys(const std::vector<std::uint16_t>& keys) {
  if (reader_backend == nullptr) reader_backend = &pc::ScriptedBackend::install();
  for (std::uint16_t key : keys) reader_backend->press(key);
  try {
    for (;;) lumo::main_control_once();
  } catch (const pc::ScriptEnd&) {
    // every key has been read
  }
}

void run_keys(std::initializer_list<std::uint16_t> keys) {
  run_keys(std::vector<std::uint16_t>(keys));
}

}  // namespace testing_support
