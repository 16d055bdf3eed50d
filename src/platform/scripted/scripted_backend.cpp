// The scripted backend: keys from the test's script, a clock that moves one
// hundredth per reading, counted bells, exit as an exception.
#include "platform/scripted/scripted_backend.h"

namespace pc {

ScriptedBackend& ScriptedBackend::install(const MachineConfig& config) {
  static ScriptedBackend backend;
  backend.script_.clear();
  backend.clock_ = TimeOfDay{12, 0, 0, 0};
  backend.bells_ = 0;
  backend.mouse_attached_ = config.mouse;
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

void ScriptedBackend::mouse(const MouseEvent& event) {
  ScriptedKey item{0, -1, true, event};
  script_.push_back(item);
}

void ScriptedBackend::click(int row, int col, int button) {
  mouse({MouseEvent::Kind::press, button, row, col, 0});
  mouse({MouseEvent::Kind::release, button, row, col, 0});
}

void ScriptedBackend::wheel(int notches, int row, int col) {
  mouse({MouseEvent::Kind::wheel, 0, row, col, notches});
}

// What the mouse did while the program waited for a key reached the driver.
void ScriptedBackend::deliver_mouse_events() {
  while (!script_.empty() && script_.front().is_mouse) {
    mouse_input(script_.front().mouse);
    script_.pop_front();
  }
}

void ScriptedBackend::release_time_slice() {
  if (script_.empty()) throw ScriptEnd{};
  ScriptedKey& next = script_.front();
  if (next.is_mouse) {
    mouse_input(next.mouse);
    script_.pop_front();
  } else if (next.polls_until_ready != 0) {
    next.polls_until_ready = 0;
  }
}

std::uint16_t ScriptedBackend::wait_key() {
  deliver_mouse_events();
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
  if (next.is_mouse) return false;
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
