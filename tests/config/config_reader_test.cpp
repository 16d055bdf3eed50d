// The configuration file reader: lines, keyword prefixes, numbers, tokens, opening
// the file and the fatal reports.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "config/config_reader.h"
#include "config/config_state.h"
#include "platform/scripted/scripted_backend.h"
#include "settings/settings_state.h"
#include "support/fatal_expectation.h"
#include "support/reader_fixture.h"
#include "support/temp_dir.h"

namespace {

using testing_support::ends_in_fatal_error;
using testing_support::TempDir;
using testing_support::write_file;

// Checks the reader from its smallest parts up to opening the file and failing. The scanning
// functions share two globals, the line buffer cfg_line and the position cfg_p, so set_line can
// feed them a text without a file. The tests with files call cfg_open, which leaves the stream in
// cfg_fp, and then cfget, which fills the same buffer and puts cfg_p back at its start. The fatal
// tests go through ends_in, which queues the key that the report waits for.
void set_line(const char* text) {
  std::strcpy(lumo::cfg_line, text);
  lumo::cfg_p = lumo::cfg_line;
}

// Runs `body` on the scripted PC with a key ready for the "Press any key" wait.
// Runs `body` on a fresh PC with a key for the fatal prompt; it must end in a fatal
// error with this report.
template <typename F>
::testing::AssertionResult ends_in(F&& body, const std::string& report) {
  pc::ScriptedBackend::install().press(' ');
  return ends_in_fatal_error(body, report);
}

TEST(ConfigReader, ReadLineSplitsLongLinesAndTrimsTheEnd) {
  pc::ScriptedBackend::install();
  TempDir dir;
  const std::string long_line(200, 'a');
  write_file("t.txt", long_line + "\r\n" + "word  \t  \r\n" + "    \n" + "last");
  pc::Stream* s = pc::dos_fopen("t.txt", "r");
  ASSERT_NE(s, nullptr);
  char line[128];
  // The buffer of 128 bytes holds 127 characters and a NUL, so 200 letters come back as 127 and
  // then 73. Trimming takes the line end and the blanks before it but stops at a tab, and a line
  // of blanks becomes an empty string, not the end of the file. The last line is returned although
  // no line feed ends it.
  const std::string expected[] = {long_line.substr(0, 127), long_line.substr(127), "word  \t", "",
                                  "last"};
  for (const std::string& e : expected) {
    ASSERT_EQ(lumo::read_line(line, s), line);
    EXPECT_EQ(std::string(line), e);
  }
  EXPECT_EQ(lumo::read_line(line, s), nullptr);
  pc::dos_fclose(s);
}

// A match moves cfg_p just past the keyword, even into the middle of a longer word:
// "endconfiguration" leaves "uration". Leading blanks are skipped but a tab is not. A failed match
// leaves cfg_p where it was, before the blanks, so that the next keyword can be tried on the same
// text.
TEST(ConfigReader, KeywordsMatchAsCaseInsensitivePrefixes) {
  struct Case {
    const char* line;
    const char* keyword;
    int matched;
    const char* rest;  // cfg_p afterwards
  };
  const Case cases[] = {
      {"ENDCONFIG", "endconfig", 1, ""},
      {"EndConfig", "endconfig", 1, ""},
      {"endconfiguration", "endconfig", 1, "uration"},
      {"   entry intro", "entry", 1, " intro"},
      {"  end config", "endconfig", 0, "  end config"},
      {"endkeydefs", "endconfig", 0, "endkeydefs"},
      {"endcon", "endconfig", 0, "endcon"},
      {"\tentry", "entry", 0, "\tentry"},
  };
  for (const Case& c : cases) {
    set_line(c.line);
    EXPECT_EQ(lumo::cfg_match(c.keyword), c.matched) << c.line;
    EXPECT_STREQ(lumo::cfg_p, c.rest) << c.line;
  }
}

// The value is kept modulo 65536: 99999 gives 99999 - 65536 = 34463, and 65536 gives 0. A text
// with no digit at its start also gives 0, and then cfg_p does not move, which is how "-5" differs
// from a real zero.
TEST(ConfigReader, NumbersWrapAtSixteenBitsAndStopAtTheFirstNonDigit) {
  struct Case {
    const char* line;
    std::uint16_t value;
    const char* rest;
  };
  const Case cases[] = {
      {"  315 help", 315, " help"}, {"99999", 34463, ""}, {"abc", 0, "abc"},
      {"12\thelp", 12, "\thelp"},   {"-5", 0, "-5"},      {"65536", 0, ""},
  };
  for (const Case& c : cases) {
    set_line(c.line);
    EXPECT_EQ(lumo::cfg_number(), c.value) << c.line;
    EXPECT_STREQ(lumo::cfg_p, c.rest) << c.line;
  }
}

// Outside quotes only a blank ends a token, so a tab stays part of it. A missing closing quote
// lets the token run to the end of the line. An empty pair of quotes counts as a token, so the
// next call goes on to "x".
TEST(ConfigReader, TokensEndAtABlankOrTheClosingQuote) {
  struct Case {
    const char* line;
    const char* first;
    const char* second;
  };
  const Case cases[] = {
      {"\"my doc\" more words", "my doc", "more"},
      {"\"my doc", "my doc", ""},
      {"  plain\ttab next", "plain\ttab", "next"},
      {"\thelp", "\thelp", ""},
      {"", "", ""},
      {"\"\" x", "", "x"},
  };
  for (const Case& c : cases) {
    set_line(c.line);
    char token[128];
    lumo::cfg_token(token);
    EXPECT_STREQ(token, c.first) << c.line;
    // The second call has no new set_line before it, so it shows where the first one left cfg_p.
    lumo::cfg_token(token);
    EXPECT_STREQ(token, c.second) << c.line;
  }
}

// The loop has to finish before "other.cfg.cfg" is written, because that file would win over
// "other.cfg" in the second case.
TEST(ConfigReader, OpenPrefersNameDotCfgThenTheNameItself) {
  pc::ScriptedBackend::install();
  TempDir dir;
  write_file("lumo.cfg", "from lumo.cfg\n");
  write_file("lumo", "from lumo\n");
  write_file("other.cfg", "from other.cfg\n");
  struct Case {
    const char* base;
    const char* first_line;
  };
  const Case cases[] = {{"lumo", "from lumo.cfg"}, {"other.cfg", "from other.cfg"},
                        {"other", "from other.cfg"}};
  for (const Case& c : cases) {
    lumo::cfg_open(c.base);
    lumo::cfget();
    EXPECT_STREQ(lumo::cfg_line, c.first_line) << c.base;
    // cfg_open leaves its stream open, so it is closed here before the next case puts another one
    // in cfg_fp.
    pc::dos_fclose(lumo::cfg_fp);
  }
  // "other.cfg.cfg" is tried first: when it exists, it wins.
  write_file("other.cfg.cfg", "doubled\n");
  lumo::cfg_open("other.cfg");
  lumo::cfget();
  EXPECT_STREQ(lumo::cfg_line, "doubled");
}

// The first three lines are all empty once trimmed, so a single call passes over them and stops at
// "Config".
TEST(ConfigReader, CfgetSkipsBlankLines) {
  pc::ScriptedBackend::install();
  TempDir dir;
  write_file("c.cfg", "\n   \n\r\nConfig\n");
  lumo::cfg_open("c");
  lumo::cfget();
  EXPECT_STREQ(lumo::cfg_line, "Config");
  EXPECT_EQ(lumo::cfg_p, lumo::cfg_line);
}

TEST(ConfigReaderFatal, MissingFileEndsTheProgram) {
  TempDir dir;
  EXPECT_TRUE(ends_in([] { lumo::cfg_open("absent"); }, "cfg_open: can't open config file"));
}

// The screen shows the message alone; standard error says where the configuration was
// looked for and where help, the installed demo and lumoinfo are.
TEST(ConfigReaderFatal, MissingFileTellsStandardErrorWhereItLookedAndWhereToTurn) {
  TempDir dir;
  struct Case {
    const char* base;
    std::string looked_in;
  } cases[] = {{"lumo", dir.path()}, {"lib/garden", dir.path() + "/lib"}, {"/nowhere/garden", "/nowhere"}};
  // The directory named in the message follows the base name: none means the current directory,
  // "lib/" is joined to it, and an absolute path stands as it is.
  for (const Case& c : cases) {
    EXPECT_TRUE(ends_in([&] { lumo::cfg_open(c.base); }, "cfg_open: can't open config file"));
    EXPECT_EQ(pc::host_error_output(),
              std::string("cfg_open: can't open config file\n") + "no configuration file \"" + c.base +
                  ".cfg\" or \"" + c.base + "\" in " + c.looked_in + "\n" +
                  "lumo --help says how a library's configuration is named.\n" +
                  "The demo library is installed in " + lumo::installed_demo_dir + ": lumo " +
                  lumo::installed_demo_dir + "/lumo\n" + lumo::installed_bin_dir +
                  "/lumoinfo reads the Info manuals installed on this system.\n");
  }
}

// 60 characters, ".cfg" and the NUL need 65 bytes, one too many for the buffer. The bare name
// would fit and its file exists, yet it is not opened.
TEST(ConfigReaderFatal, BaseNameTooLongForTheNameBufferIsRefused) {
  TempDir dir;
  const std::string base(60, 'n');
  write_file(base, "Config\n");  // exists, but its name cannot be built in 64 bytes
  EXPECT_TRUE(ends_in([&] { lumo::cfg_open(base.c_str()); }, "cfg_open: can't open config file"));
}

// The longest name that fits: 59 characters, 4 for ".cfg" and the NUL fill the 64 bytes exactly.
TEST(ConfigReader, BaseNameOfFiftyNineCharactersOpens) {
  pc::ScriptedBackend::install();
  TempDir dir;
  const std::string base(59, 'n');
  write_file(base + ".cfg", "Config\n");
  lumo::cfg_open(base.c_str());
  lumo::cfget();
  EXPECT_STREQ(lumo::cfg_line, "Config");
}

TEST(ConfigReaderFatal, EndOfFileInCfget) {
  TempDir dir;
  write_file("c.cfg", "Config\n   \n");
  EXPECT_TRUE(ends_in(
      [] {
        lumo::cfg_open("c");
        lumo::cfget();
        // The first call took "Config"; this one skips the line of blanks and meets the end of the
        // file.
        lumo::cfget();
      },
      "cfget: unexpected eof in config file"));
}

TEST(ConfigReaderFatal, SyntaxErrorShowsTheRestOfTheLine) {
  set_line("Config   entyr intro");
  // The report prints from cfg_p and not from the start of the line, so the three blanks before
  // "entyr" appear in it.
  lumo::cfg_p += 6;  // as if "Config" had been taken
  EXPECT_TRUE(
      ends_in([] { lumo::cfg_expect("entry"); },
              "\nConfig file syntax error -- expected <entry> got\n<   entyr intro>\nrparm"));
}

}  // namespace
