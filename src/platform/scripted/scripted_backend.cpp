// The scripted backend: keys from the test's script, a clock that moves one
// hundredth per reading, counted bells, exit as an exception.
#include "platform/scripted/scripted_backend.h"

namespace pc {

ScriptedBackend& ScriptedBackend::install(const MachineConfig& config) {
  static ScriptedBackend backend;
  backend.script_.clear();
  backend.clock_ = TimeOfDay{12, 0, 0, 0};
  backend.bells_ = 0;
  reset_machine(&backend, config);
  return backend;
}

void ScriptedBackend::press(std::uint16_t key_code) { script_.push_back({bios_word_for(key_code), -1}); }

void ScriptedBackend::press_text(const std::string& text) {
  for (unsigned char c : text) press(c);
}

void ScriptedBackend::type_ahead(std::uint16_t key_code, int polls) {
  script_.push_back({bios_word_for(key_code), polls < 0 ? 0 : polls});
}

void ScriptedBackend::set_time(TimeOfDay t) { clock_ = t; }

std::uint16_t ScriptedBackend::wait_key() {
  if (script_.empty()) throw ScriptEnd{};
  const std::uint16_t word = script_.front().bios_word;
  script_.pop_front();
  return word;
}

// Only the next key of the script can be seen; a pressed key waits for a blocking
// read, a typed-ahead key shows after its count of polls.
bool ScriptedBackend::key_ready() {
  if (script_.empty()) return false;
  ScriptedKey& next = script_.front();
  if (next.polls_until_ready < 0) return false;
  if (next.polls_until_ready > 0) {
    --next.polls_until_ready;
    return false;
  }
  return true;
}

TimeOfDay ScriptedBackend::time_of_day() {
  const TimeOfDay reading = clock_;
  tick();
  return reading;
}

void ScriptedBackend::tick() {
  if (++clock_.hundredths < 100) return;
  clock_.hundredths = 0;
  if (++clock_.second < 60) return;
  clock_.second = 0;
  if (++clock_.minute < 60) return;
  clock_.minute = 0;
  if (++clock_.hour < 24) return;
  clock_.hour = 0;
}

void ScriptedBackend::exit_process(int status) { throw ProcessExit{status}; }

}  // namespace pc
