// Reading the terminal's input through a pipe: key strings become their codes (the
// longest that fits, a part waiting out the escape delay for the rest), other bytes
// become the locale's characters, a new window size ends a wait, and a closed input says
// the terminal is gone.
#include "platform/terminal/terminal_input.h"

#include <pthread.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <clocale>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace pc::terminal {
namespace {

constexpr int DOWN = 0x102, PAGE_DOWN = 0x152, BACKSPACE = 0x107, CTRL_UP = 0x233;
// Long enough that a rest sent a few milliseconds later comes in time on a loaded machine.
constexpr int DELAY_MS = 100;
constexpr int REST_AFTER_MS = 5;

// A terminal's key strings, looked up as ncurses' key_defined looks them up: the first
// key bound to a string keeps it.
struct SampleKey {
  const char* bytes;
  int code;
};
constexpr SampleKey SAMPLE_KEYS[] = {{"\x1bOB", DOWN},        {"\x1b[6~", PAGE_DOWN},
                                     {"\x7f", BACKSPACE},     {"\x1b[1;5A", CTRL_UP},
                                     {"\x1bOB", PAGE_DOWN}};

int sample_key_code(const char* bytes) {
  const std::string wanted = bytes;
  bool begins_one = false;
  for (const SampleKey& k : SAMPLE_KEYS) {
    const std::string key = k.bytes;
    if (key == wanted) return k.code;
    if (key.size() > wanted.size() && key.compare(0, wanted.size(), wanted) == 0) begins_one = true;
  }
  return begins_one ? -1 : 0;
}

struct MatchCase {
  const char* name;
  std::string input;
  std::size_t length;
  int code;
  bool could_grow;
};

void PrintTo(const MatchCase& c, std::ostream* out) { *out << c.name; }

class KeyStringMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(KeyStringMatch, TakesTheLongestKeyAndSeesWhatCouldGrow) {
  const MatchCase& c = GetParam();
  const KeyMatch m = match_key(c.input, sample_key_code);
  EXPECT_EQ(m.length, c.length);
  if (c.length > 0) {
    EXPECT_EQ(m.code, c.code);
  }
  EXPECT_EQ(m.could_grow, c.could_grow);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, KeyStringMatch,
    ::testing::Values(MatchCase{"Whole", "\x1bOB", 3, DOWN, false},
                      MatchCase{"FollowedByMore", "\x1bOBx\x1bOB", 3, DOWN, false},
                      MatchCase{"LoneEscape", "\x1b", 0, 0, true},
                      MatchCase{"PartOfTwoKeys", "\x1b[", 0, 0, true},
                      MatchCase{"NoKeyGoesOnSo", "\x1b[57;7~", 0, 0, false},
                      MatchCase{"SingleByteKey", "\x7f" "a", 1, BACKSPACE, false},
                      MatchCase{"PlainText", "abc", 0, 0, false},
                      MatchCase{"LongerKeyWhole", "\x1b[1;5A", 6, CTRL_UP, false},
                      MatchCase{"ANulEndsTheLookup", std::string("\x1b\0OB", 4), 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Input written to a pipe that TerminalInput reads; a UTF-8 locale for the characters.
class PipedInput : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::pipe(fds_), 0);
    previous_locale_ = std::setlocale(LC_CTYPE, nullptr);
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    input_.start(fds_[0], sample_key_code, DELAY_MS);
  }
  void TearDown() override {
    std::setlocale(LC_CTYPE, previous_locale_.c_str());
    ::close(fds_[0]);
    if (fds_[1] >= 0) ::close(fds_[1]);
  }
  void send(const std::string& bytes) {
    ASSERT_EQ(::write(fds_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void hang_up() {
    ::close(fds_[1]);
    fds_[1] = -1;
  }
  // Every event until the input has nothing more within a few escape delays.
  std::vector<std::string> events() {
    std::vector<std::string> out;
    for (;;) {
      const InputEvent e = input_.next(4 * DELAY_MS);
      switch (e.kind) {
        case InputEvent::Kind::none: return out;
        case InputEvent::Kind::gone: out.push_back("gone"); return out;
        case InputEvent::Kind::resized: out.push_back("resized"); break;
        case InputEvent::Kind::character: out.push_back("char " + std::to_string(e.value)); break;
        case InputEvent::Kind::key: out.push_back("key " + std::to_string(e.value)); break;
        case InputEvent::Kind::mouse:
          out.push_back("mouse " + std::to_string(static_cast<int>(e.mouse.kind)) + " at " +
                        std::to_string(e.mouse.row) + "," + std::to_string(e.mouse.col));
          break;
      }
    }
  }
  // The events of `first` and of `rest`, sent a moment later while the input waits.
  std::vector<std::string> events_with_rest_later(const std::string& first, const std::string& rest) {
    send(first);
    std::thread later([this, rest] {
      std::this_thread::sleep_for(std::chrono::milliseconds(REST_AFTER_MS));
      send(rest);
    });
    const std::vector<std::string> got = events();
    later.join();
    return got;
  }
  TerminalInput input_;
  int fds_[2] = {-1, -1};
  std::string previous_locale_;
};

TEST_F(PipedInput, KeysAndCharactersComeInTheOrderTyped) {
  send("\x1bOB\x1b[6~a\xc3\xa9\x7f" "b");
  EXPECT_EQ(events(), (std::vector<std::string>{"key 258", "key 338", "char 97", "char 233",
                                                 "key 263", "char 98"}));
}

TEST_F(PipedInput, APartOfAKeyWaitsForItsRest) {
  EXPECT_EQ(events_with_rest_later("\x1bO", "B"), std::vector<std::string>{"key 258"});
}

TEST_F(PipedInput, APartLeftAloneIsItsCharacters) {
  send("\x1bO");
  EXPECT_EQ(events(), (std::vector<std::string>{"char 27", "char 79"}));
  send("\x1b");
  EXPECT_EQ(events(), std::vector<std::string>{"char 27"});
}

TEST_F(PipedInput, ACharacterSplitAcrossReadsIsWaitedFor) {
  EXPECT_EQ(events_with_rest_later("\xc3", "\xa9"), std::vector<std::string>{"char 233"});
}

TEST_F(PipedInput, BytesThatAreNoCharacterComeAsThemselves) {
  send(std::string("\xff\x00z", 3));
  EXPECT_EQ(events(), (std::vector<std::string>{"char 255", "char 0", "char 122"}));
}

// A new window size is told by SIGWINCH: the wait for input ends and the input says so,
// once, before the keys that came.
TEST_F(PipedInput, AWindowChangeEndsTheWaitAsAResize) {
  watch_window_size();
  const pthread_t waiting = pthread_self();
  std::thread resize([waiting] {
    std::this_thread::sleep_for(std::chrono::milliseconds(DELAY_MS));
    pthread_kill(waiting, SIGWINCH);
  });
  const InputEvent first = input_.next(-1);
  resize.join();
  EXPECT_EQ(first.kind, InputEvent::Kind::resized);
  send("a");
  EXPECT_EQ(events(), std::vector<std::string>{"char 97"});
  std::signal(SIGWINCH, SIG_DFL);
}

TEST_F(PipedInput, AClosedInputIsATerminalGone) {
  send("q");
  hang_up();
  EXPECT_EQ(events(), (std::vector<std::string>{"char 113", "gone"}));
  EXPECT_EQ(input_.next(0).kind, InputEvent::Kind::gone) << "and stays gone";
}

// Mouse reports are only read as such once the mouse is in use: before, ESC [ M and its
// bytes are what they always were. Motion is dropped; a report in two reads is waited
// for like a key string.
TEST_F(PipedInput, MouseReportsOnlyOnceTheMouseIsInUse) {
  send("\x1b[M !!");
  const std::vector<std::string> before = events();
  EXPECT_EQ(before.size(), 6u) << "six characters, as before";
  input_.accept_mouse_reports();
  send("a\x1b[<0;5;3M\x1b[<35;6;3M\x1b[<0;5;3mb");
  EXPECT_EQ(events(), (std::vector<std::string>{"char 97", "mouse 0 at 2,4", "mouse 1 at 2,4",
                                                 "char 98"}));
  EXPECT_EQ(events_with_rest_later("\x1b[<64;1", "0;20M"),
            std::vector<std::string>{"mouse 2 at 19,9"});
}

}  // namespace
}  // namespace pc::terminal
