// The scripted backend: the substitute PC driven by a test. Keys come from a script,
// the clock is settable, the bell is counted, exit becomes an exception, and the
// screen can be read back as text and attributes.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "platform/backend.h"

namespace pc {

// Thrown by exit_process: the program ended with this status.
struct ProcessExit {
  int status;
};

// Thrown when the program waits for a key and the script has none left. Lets a test
// run the command loop (which never returns) over a fixed list of keys.
struct ScriptEnd {};

class ScriptedBackend : public Backend {
 public:
  // Resets the machine with this backend installed and returns it. One per process.
  static ScriptedBackend& install(const MachineConfig& config = {});

  // Keys, in the program's key-code form: a character code below 100h, or 100h + the
  // scan code for an extended key (F1 = 0x13B). Character keys get their usual scan
  // code where there is one (Enter 1Ch, Esc 01h, Backspace 0Eh, Tab 0Fh, letters...).
  // press: delivered when the program next waits for a key; polls do not see it.
  void press(std::uint16_t key_code);
  void press_text(const std::string& text);  // press each character
  // type_ahead: already in the keyboard buffer, seen by polls after `polls` more polls
  // (0: at once). Use it for keys typed while a command runs.
  void type_ahead(std::uint16_t key_code, int polls = 0);
  std::size_t keys_left() const { return script_.size(); }
  // The mouse, in the same script as the keys: what it did reaches the mouse driver
  // when the program idles for input (or waits for a key) with it next in the script.
  // The driver finds a mouse only where the machine was installed with one
  // (MachineConfig::mouse).
  void mouse(const MouseEvent& event);
  void click(int row, int col, int button = 0);  // a press and its release
  void wheel(int notches, int row = 12, int col = 40);

  // The clock starts at 12:00:00.00 and advances one hundredth at every reading.
  void set_time(TimeOfDay t);
  TimeOfDay now() const { return clock_; }

  int bells() const { return bells_; }

  // Screen reading (the displayed page).
  char ch(int row, int col) const;               // the byte, as char
  std::uint8_t attr(int row, int col) const;
  std::string row_text(int row) const;           // 80 bytes, trailing blanks kept
  std::string row_trimmed(int row) const;        // without trailing blanks
  std::string screen_text() const;               // 25 trimmed rows joined by '\n'
  // The attributes of a row, two hex digits per cell, cells separated by blanks.
  std::string attr_row(int row) const;
  int cursor_row() const;
  int cursor_col() const;
  bool cursor_visible() const;  // not turned off by its scan lines

  // Backend
  std::uint16_t wait_key() override;
  bool key_ready() override;
  TimeOfDay time_of_day() override;
  void bell() override { ++bells_; }
  [[noreturn]] void exit_process(int status) override;
  bool start_mouse() override { return mouse_attached_; }
  // Idle: the next mouse event of the script reaches the driver, or the next pressed
  // key becomes ready; with the script at its end, ScriptEnd.
  void release_time_slice() override;

 private:
  struct ScriptedKey {
    std::uint16_t bios_word;
    int polls_until_ready;  // -1: only a blocking read takes it
    bool is_mouse = false;  // an event of the mouse, not a key
    MouseEvent mouse{};
  };
  void deliver_mouse_events();
  bool mouse_attached_ = false;
  std::deque<ScriptedKey> script_;
  TimeOfDay clock_{12, 0, 0, 0};
  int bells_ = 0;
  void tick();
};

// The BIOS key word (scan << 8 | character) for a key code, as a keyboard would send it.
std::uint16_t bios_word_for(std::uint16_t key_code);

}  // namespace pc
