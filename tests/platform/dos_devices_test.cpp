// The DOS character devices: each sent to the destination set in LUMO_<DEVICE>, a
// file appended to or a command fed through a pipe; unusable destinations fail.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/pc.h"
#include "platform/scripted/scripted_backend.h"
#include "support/temp_dir.h"

namespace {

using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;

// Each test starts with all seven device variables unset and a fresh scripted backend, sets the
// destinations it needs, then drives a stream in order: open, dos_setnbf if wanted, write, close.
// Results are judged by return codes and by files read back from the test's own directory.
class DosDevices : public ::testing::Test {
 protected:
  void SetUp() override {
    // The environment belongs to the whole process, so a value from the shell or an earlier test
    // would otherwise decide where output goes.
    for (const char* d : {"PRN", "LPT1", "LPT2", "LPT3", "AUX", "COM1", "COM2"}) unsetenv((std::string("LUMO_") + d).c_str());
    pc::ScriptedBackend::install();
  }
  TempDir dir;
};

TEST_F(DosDevices, DeviceNamesInAnyCaseGoToTheirFileAppending) {
  setenv("LUMO_LPT2", (dir.path() + "/lpt2.out").c_str(), 1);
  setenv("LUMO_COM1", (dir.path() + "/com1.out").c_str(), 1);
  // Existing text shows that "w" on a device appends rather than truncates: three opens each add
  // "p\r\n" after "before|".
  write_file("lpt2.out", "before|");
  for (const char* name : {"LPT2", "lpt2:", "Lpt2"}) {
    pc::Stream* s = pc::dos_fopen(name, "w");
    ASSERT_NE(s, nullptr) << name;
    EXPECT_EQ(pc::dos_fputs("p\n", s), 0);
    EXPECT_EQ(pc::dos_fclose(s), 0);
  }
  EXPECT_EQ(read_file("lpt2.out"), "before|p\r\np\r\np\r\n");
  // Binary mode sends the line feed unchanged, where "w" above expanded it to CR LF.
  pc::Stream* com = pc::dos_fopen("com1", "wb");
  ASSERT_NE(com, nullptr);
  pc::dos_fputs("raw\n", com);
  pc::dos_fclose(com);
  EXPECT_EQ(read_file("com1.out"), "raw\n");
  EXPECT_FALSE(testing_support::file_exists("LPT2"));
}

TEST_F(DosDevices, PipeDestinationFeedsTheCommand) {
  setenv("LUMO_PRN", "|cat > piped.out", 1);
  pc::Stream* s = pc::dos_fopen("prn", "w");
  ASSERT_NE(s, nullptr);
  // This has to precede the first write, since dos_setnbf refuses once the stream has been used.
  ASSERT_TRUE(pc::dos_setnbf(s));
  EXPECT_EQ(pc::dos_fputs("page 1\n", s), 0);
  EXPECT_EQ(pc::dos_fclose(s), 0);  // waits for the command
  EXPECT_EQ(read_file("piped.out"), "page 1\r\n");
}

// The program ignores SIGPIPE for itself; a printing command must not inherit that.
TEST_F(DosDevices, TheCommandRunsWithTheDefaultSigpipe) {
  // /proc/self here is grep's own entry. An ignored signal stays ignored across exec, so its mask
  // shows what the command was started with.
  setenv("LUMO_PRN", "|grep SigIgn /proc/self/status > ignored.out", 1);
  pc::Stream* s = pc::dos_fopen("PRN", "w");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(pc::dos_fclose(s), 0);
  const std::string line = read_file("ignored.out");
  ASSERT_THAT(line, ::testing::StartsWith("SigIgn:"));
  // Skips the seven characters of "SigIgn:"; stoull passes over the tab and reads the mask as
  // hexadecimal.
  const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
  // Signal n is bit n - 1 of the mask, so SIGPIPE, 13 on Linux, is 0x1000.
  EXPECT_EQ(mask & (1ull << (SIGPIPE - 1)), 0u);
}

TEST_F(DosDevices, UnusableDestinationsMakeTheOpenFail) {
  struct Case {
    const char* device;
    const char* setting;  // null: unset
  };
  const Case cases[] = {
      {"LPT3", nullptr},                        // no default for the other devices
      {"AUX", ""},                              // set but empty: nowhere to go
      {"PRN", "|no-such-command-lumo arg"},     // not on PATH
      {"COM2", "/no/such/dir/out.txt"},         // an unwritable path
      {"LPT1", "|"},                            // no command at all
  };
  for (const Case& c : cases) {
    const std::string variable = std::string("LUMO_") + c.device;
    if (c.setting) setenv(variable.c_str(), c.setting, 1);
    // Even a command that cannot be found must fail here, at the open, not at a later write or
    // close.
    EXPECT_EQ(pc::dos_fopen(c.device, "w"), nullptr) << c.device << " " << (c.setting ? c.setting : "unset");
    unsetenv(variable.c_str());
  }
}

TEST_F(DosDevices, DevicesCannotBeReadFrom) {
  // The destination is writable, so only the "r" mode can cause the refusal.
  setenv("LUMO_AUX", (dir.path() + "/aux.out").c_str(), 1);
  EXPECT_EQ(pc::dos_fopen("AUX", "r"), nullptr);
}

TEST_F(DosDevices, WritingToAPipeWhoseReaderHasGoneFailsWithoutEndingTheProcess) {
  setenv("LUMO_PRN", "|true", 1);
  pc::Stream* s = pc::dos_fopen("PRN", "w");
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(pc::dos_setnbf(s));
  const std::string block(4096, 'x');
  int result = 0;
  // The first writes may succeed while the command is still exiting. 200 blocks of 4096 are
  // 819,200 bytes, far above Linux's usual 65,536-byte pipe capacity, so the loop cannot finish
  // with everything merely held in the pipe.
  for (int i = 0; i < 200 && result != pc::DOS_EOF; ++i) result = pc::dos_fputs(block.c_str(), s);
  EXPECT_EQ(result, pc::DOS_EOF);
  EXPECT_NE(pc::dos_ferror(s), 0);
  pc::dos_fclose(s);
}

TEST_F(DosDevices, FailedWritesShowAtTheWriteWhenUnbufferedAndAtCloseOtherwise) {
  // /dev/full opens normally but refuses every write for lack of space, which separates a failed
  // write from a failed open.
  setenv("LUMO_COM2", "/dev/full", 1);
  pc::Stream* buffered = pc::dos_fopen("COM2", "w");
  ASSERT_NE(buffered, nullptr);
  EXPECT_EQ(pc::dos_fputs("held in the buffer", buffered), 0);
  EXPECT_EQ(pc::dos_fclose(buffered), pc::DOS_EOF);

  pc::Stream* direct = pc::dos_fopen("COM2", "w");
  ASSERT_NE(direct, nullptr);
  ASSERT_TRUE(pc::dos_setnbf(direct));
  EXPECT_EQ(pc::dos_fputc('x', direct), pc::DOS_EOF);
  EXPECT_NE(pc::dos_ferror(direct), 0);
  pc::dos_fclose(direct);
}

TEST_F(DosDevices, CloseReportsACommandThatFailed) {
  setenv("LUMO_PRN", "|false", 1);
  pc::Stream* s = pc::dos_fopen("PRN", "w");
  ASSERT_NE(s, nullptr);
  // Nothing was written, so the error can come only from the command's nonzero exit status.
  EXPECT_EQ(pc::dos_fclose(s), pc::DOS_EOF);
}

}  // namespace
