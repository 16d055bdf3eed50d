// The writer's terminfo strings on real terminfo entries: filled-in strings kept once
// worked out give what filling them in afresh gives, padding is dropped, and a repeated
// one-line string takes its counted form only where that is shorter.
#include "platform/terminal/terminfo_strings.h"

#include <fcntl.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/terminal/curses_wide.h"

#include <term.h>  // after curses.h

namespace pc::terminal {
namespace {

// The terminfo entry `name` made current for the life of the object.
class CurrentTerminal {
 public:
  explicit CurrentTerminal(const char* name) {
    null_ = ::open("/dev/null", O_WRONLY);
    int error = 0;
    loaded_ = setupterm(name, null_, &error) == OK && error == 1;
  }
  ~CurrentTerminal() {
    if (loaded_) del_curterm(cur_term);
    if (null_ >= 0) ::close(null_);
  }
  bool loaded() const { return loaded_; }

 private:
  int null_ = -1;
  bool loaded_ = false;
};

constexpr const char* kTerminals[] = {"xterm-256color", "linux", "vt100", "vt52", "ansi"};

// Kept strings must be the ones worked out afresh, whatever order they are asked in and
// however often; numbers outside the kept range are worked out each time.
TEST(ParameterizedString, KeptStringsAreTheOnesFilledInAfresh) {
  struct Capability {
    const char* name;
    int first_count, second_count;
  };
  const Capability capabilities[] = {{"cup", 25, 80}, {"csr", 25, 25}, {"cuf", 80, 1}, {"indn", 26, 1}};
  for (const char* terminal : kTerminals) {
    const CurrentTerminal current(terminal);
    ASSERT_TRUE(current.loaded()) << terminal;
    for (const Capability& c : capabilities) {
      ParameterizedString kept(terminfo_string(c.name), c.first_count, c.second_count);
      ParameterizedString afresh(terminfo_string(c.name), 0);
      std::mt19937 random(7);
      for (int i = 0; i < 3000; ++i) {
        // Mostly within the kept range, now and then beyond it (a taller terminal).
        const int a = static_cast<int>(random() % static_cast<unsigned>(c.first_count + 10));
        const int b = static_cast<int>(random() % static_cast<unsigned>(c.second_count + 10));
        const std::string expected = afresh.with(a, b);
        ASSERT_EQ(kept.with(a, b), expected) << terminal << " " << c.name << "(" << a << "," << b << ")";
      }
    }
  }
}

TEST(ParameterizedString, FillsInNumbersAndDropsPadding) {
  struct Case {
    const char* terminal;
    const char* capability;
    int a, b;
    const char* expected;
  };
  const Case cases[] = {
      {"xterm-256color", "cup", 4, 9, "\x1b[5;10H"},
      {"xterm-256color", "csr", 0, 24, "\x1b[1;25r"},
      {"vt100", "cup", 24, 79, "\x1b[25;80H"},  // the entry asks for a delay after it
      {"vt52", "cup", 2, 3, "\x1bY\"#"},         // numbers sent as characters
      {"ansi", "csr", 0, 24, ""},                // no scroll region
  };
  for (const Case& c : cases) {
    const CurrentTerminal current(c.terminal);
    ASSERT_TRUE(current.loaded()) << c.terminal;
    ParameterizedString filled(terminfo_string(c.capability), 25, 80);
    EXPECT_EQ(filled.with(c.a, c.b), c.expected) << c.terminal << " " << c.capability;
    EXPECT_EQ(filled.with(c.a, c.b), c.expected) << c.terminal << " " << c.capability << ", kept";
  }
}

TEST(CountedString, TakesTheCountedFormOnlyWhereItIsShorter) {
  struct Case {
    const char* terminal;
    const char* once;
    const char* counted;
    int count;
    const char* expected;
  };
  const Case cases[] = {
      {"xterm-256color", "ind", "indn", 1, "\n"},
      {"xterm-256color", "ind", "indn", 3, "\n\n\n"},        // as short as "\e[3S": kept as lines
      {"xterm-256color", "ind", "indn", 5, "\x1b[5S"},
      {"xterm-256color", "ind", "indn", 23, "\x1b[23S"},
      {"xterm-256color", "ind", "indn", 40, "\x1b[40S"},     // beyond the kept counts
      {"xterm-256color", "dl1", "dl", 2, "\x1b[2M"},
      {"xterm-256color", "il1", "il", 1, "\x1b[L"},
      {"linux", "ind", "indn", 4, "\n\n\n\n"},               // no counted form
      {"ansi", "ri", "rin", 1, ""},                          // only a counted form
      {"ansi", "ri", "rin", 3, "\x1b[3T"},
      {"vt100", "ri", "rin", 2, "\x1bM\x1bM"},               // padding dropped
  };
  for (const Case& c : cases) {
    const CurrentTerminal current(c.terminal);
    ASSERT_TRUE(current.loaded()) << c.terminal;
    CountedString repeated(terminfo_string(c.once), terminfo_string(c.counted), 25);
    EXPECT_EQ(repeated.times(c.count), c.expected) << c.terminal << " " << c.once << " x" << c.count;
    repeated.times(c.count + 1);  // another count in between
    EXPECT_EQ(repeated.times(c.count), c.expected) << c.terminal << " " << c.once << " x" << c.count
                                                   << ", kept";
  }
}

}  // namespace
}  // namespace pc::terminal
