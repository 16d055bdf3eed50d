// The backend of the real program: keys from the terminal, the screen drawn on it,
// the host's clock, and an exit that gives the terminal back first.
#include "platform/terminal/terminal_backend.h"

#include <langinfo.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>

#include "codepages/code_pages.h"
#include "platform/backend.h"
#include "platform/cp437.h"
#include "platform/terminal/curses_wide.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/terminal_display.h"
#include "platform/terminal/terminal_glyphs.h"
#include "platform/terminal/terminal_input.h"
#include "platform/terminal/terminal_modes.h"
#include "platform/terminal/terminal_restore.h"

namespace pc {
namespace {

// How long the input waits after ESC for the rest of a key sequence, and how long we
// then wait for the key of an Alt combination. Long enough for a terminal that sends both
// at once, short enough that Esc alone feels immediate.
constexpr int ESCAPE_DELAY_MS = 25;

// How long the DOS idle call waits for input before the program looks again.
constexpr int IDLE_WAIT_MS = 500;

UndecodedInputHandler undecoded_input_handler = nullptr;

class TerminalBackend : public Backend {
 public:
  void start() {
    display_.start();
    input_.start(STDIN_FILENO, terminal::terminal_key_code, ESCAPE_DELAY_MS);
  }

  std::uint16_t wait_key() override {
    present();
    while (!decoder_.has_word()) read_keys(-1);
    return decoder_.take_word();
  }

  bool key_ready() override {
    present();
    if (!decoder_.has_word()) read_keys(0);
    return decoder_.has_word();
  }

  TimeOfDay time_of_day() override {
    present();
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    TimeOfDay t;
    t.hour = static_cast<std::uint8_t>(local.tm_hour);
    t.minute = static_cast<std::uint8_t>(local.tm_min);
    t.second = static_cast<std::uint8_t>(local.tm_sec);
    t.hundredths = static_cast<std::uint8_t>(now.tv_nsec / 10000000);
    return t;
  }

  void bell() override { beep(); }

  bool start_mouse() override {
    if (!terminal::enter_mouse_mode()) return false;
    input_.accept_mouse_reports();
    return true;
  }

  // Waits for input, but not for ever: the program looks again now and then.
  void release_time_slice() override {
    present();
    if (!decoder_.has_word()) read_keys(IDLE_WAIT_MS);
  }

  [[noreturn]] void exit_process(int status) override {
    terminal::restore_terminal();
    if (status != 0) repeat_error_output();
    std::fflush(nullptr);
    std::exit(status);
  }

 private:
  void present() { display_.update(screen_view()); }

  // Reads what the terminal has sent, waiting up to `timeout_ms` (-1: until something
  // comes), and settles a lone ESC before returning.
  void read_keys(int timeout_ms) {
    if (!read_event(timeout_ms)) return;
    while (decoder_.escape_pending())
      if (!read_event(ESCAPE_DELAY_MS)) decoder_.take_silence();
    pass_on_undecoded_input();
  }

  void pass_on_undecoded_input() {
    while (decoder_.has_undecoded()) {
      const std::string raw = decoder_.take_undecoded();
      if (undecoded_input_handler == nullptr) continue;
      undecoded_input_handler(raw);
      present();
    }
  }

  bool read_event(int timeout_ms) {
    const terminal::InputEvent event = input_.next(timeout_ms);
    switch (event.kind) {
      case terminal::InputEvent::Kind::none:
        return false;
      case terminal::InputEvent::Kind::gone:
        // The terminal hung up without the hang-up signal reaching us: end as it would.
        std::raise(SIGHUP);
        return false;
      case terminal::InputEvent::Kind::resized:
        display_.invalidate();
        present();
        return true;
      case terminal::InputEvent::Kind::character:
        decoder_.take_character(static_cast<char32_t>(event.value));
        return true;
      case terminal::InputEvent::Kind::mouse:
        // A lone ESC before the report was the Esc key.
        if (decoder_.escape_pending()) decoder_.take_silence();
        mouse_input(event.mouse);
        return true;
      case terminal::InputEvent::Kind::key:
        break;
    }
    if (event.value > KEY_MAX) {
      // Keys from the terminal's extended capabilities (kUP5...) have codes of their own.
      if (const char* name = keyname(event.value)) decoder_.take_key_name(name);
    } else {
      decoder_.take_curses_key(event.value);
    }
    return true;
  }

  // What the program wrote to its error stream (the fatal message it showed, without
  // its key prompt, and any host notes) goes to the host's standard error too, where
  // it stays after the screen is gone.
  static void repeat_error_output() {
    std::string text;
    for (char c : host_error_output())
      if (c != '\r') text += c;
    if (text.empty()) return;
    if (text.back() != '\n') text += '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
  }

  terminal::TerminalDisplay display_;
  terminal::TerminalInput input_;
  terminal::KeyDecoder decoder_;
};

[[noreturn]] void refuse(const char* why) {
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, why);
  std::exit(2);
}

// The glyphs follow the locale: UTF-8 where it is UTF-8; otherwise the terminal's
// line-drawing set for the boxes and what the locale can write (an ASCII stand-in
// where it cannot), since such a terminal shows UTF-8 as garbage.
void choose_character_encoding() {
  std::setlocale(LC_CTYPE, "");
  terminal::choose_terminal_glyphs(std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0);
}

// LUMO_CODEPAGE names the code page of bytes 80h-FFh (437 when unset or empty). A value
// without a table is refused before anything is touched, rather than shown wrong.
void choose_code_page() {
  const char* chosen = std::getenv("LUMO_CODEPAGE");
  if (chosen == nullptr || *chosen == '\0') return;
  const std::optional<int> number = codepages::parse_code_page(chosen);
  if (!number) {
    const std::string why = "LUMO_CODEPAGE=\"" + std::string(chosen) +
                            "\" is not a code page this program has (it has " +
                            std::string(codepages::KNOWN_CODE_PAGES) + ")";
    refuse(why.c_str());
  }
  select_code_page(*number);
}

}  // namespace

void set_undecoded_input_handler(UndecodedInputHandler handler) { undecoded_input_handler = handler; }

void start_terminal_machine() {
  choose_code_page();
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
    refuse("needs a terminal (standard input and output must be a terminal)");
  choose_character_encoding();
  if (newterm(nullptr, stdout, stdin) == nullptr) refuse("cannot use this terminal (check TERM)");
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  set_escdelay(ESCAPE_DELAY_MS);
  // The input is read past ncurses (terminal_input), so ncurses neither looks for keys
  // typed ahead while it draws nor hears of a new window size: the input takes both.
  typeahead(-1);
  terminal::watch_window_size();
  terminal::install_restore_handlers();
  terminal::enter_terminal_modes();

  static TerminalBackend backend;
  backend.start();
  reset_machine(&backend);
}

}  // namespace pc
