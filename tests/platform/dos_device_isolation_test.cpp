// What a printer command gets from the reader: its output and errors go nowhere near
// the reader's screen, and none of the reader's files or pipes are handed down to it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "platform/pc.h"
#include "platform/scripted/scripted_backend.h"
#include "support/temp_dir.h"

namespace {

using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;

class DosDeviceIsolation : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* d : {"PRN", "LPT1", "LPT2", "LPT3", "AUX", "COM1", "COM2"}) unsetenv((std::string("LUMO_") + d).c_str());
    pc::ScriptedBackend::install();
  }
  TempDir dir;
};

// What this process's descriptors lead to: file paths, "pipe:[inode]" and the like.
std::set<std::string> open_descriptor_targets() {
  std::set<std::string> targets;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const std::filesystem::path target = std::filesystem::read_symlink(entry.path(), error);
    if (!error) targets.insert(target.string());
  }
  return targets;
}

std::set<std::string> added_since(const std::set<std::string>& before) {
  std::set<std::string> added;
  for (const std::string& t : open_descriptor_targets())
    if (!before.count(t)) added.insert(t);
  return added;
}

std::size_t occurrences(const std::string& text, const std::string& word) {
  std::size_t n = 0;
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

// Points this process's standard output and error at `path` while it lives.
class StandardOutputCapture {
 public:
  explicit StandardOutputCapture(const std::string& path)
      : saved_out_(dup(STDOUT_FILENO)), saved_err_(dup(STDERR_FILENO)) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    dup2(fd, STDOUT_FILENO);
    dup2(fd, STDERR_FILENO);
    close(fd);
  }
  ~StandardOutputCapture() {
    dup2(saved_out_, STDOUT_FILENO);
    dup2(saved_err_, STDERR_FILENO);
    close(saved_out_);
    close(saved_err_);
  }
  StandardOutputCapture(const StandardOutputCapture&) = delete;
  StandardOutputCapture& operator=(const StandardOutputCapture&) = delete;

 private:
  int saved_out_, saved_err_;
};

// The reader's standard output and error are the terminal: a command writing there
// would scribble over the screen.
TEST_F(DosDeviceIsolation, TheCommandsOwnOutputAndErrorsGoNowhere) {
  const std::string captured = dir.path() + "/reader-stdout-stderr";
  setenv("LUMO_PRN", "|echo to-stdout; echo to-stderr >&2; echo ran > ran.out", 1);
  {
    StandardOutputCapture capture(captured);
    pc::Stream* s = pc::dos_fopen("PRN", "w");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(pc::dos_fclose(s), 0);  // waits for the command
  }
  EXPECT_EQ(read_file("ran.out"), "ran\n");  // the command did run to its end
  EXPECT_EQ(read_file(captured), "");
}

// A second printer command, started while DOS files and a first printer pipe are
// open, lists the descriptors it holds. Neither command reads its input, so a pipe
// end handed down by mistake shows in the listing rather than keeping a command
// waiting for the end of its input.
TEST_F(DosDeviceIsolation, TheCommandInheritsNoneOfTheReadersFilesOrPipes) {
  write_file("handle.txt", "read by handle");
  write_file("stream.txt", "read as a stream");
  const std::set<std::string> before = open_descriptor_targets();
  const int handle = pc::dos_open("HANDLE.TXT", pc::DOS_RDONLY);
  ASSERT_GE(handle, 0);
  pc::Stream* reading = pc::dos_fopen("stream.txt", "r");
  ASSERT_NE(reading, nullptr);
  pc::Stream* writing = pc::dos_fopen("written.txt", "w");
  ASSERT_NE(writing, nullptr);
  setenv("LUMO_COM1", (dir.path() + "/com1.out").c_str(), 1);
  pc::Stream* device_file = pc::dos_fopen("COM1", "w");
  ASSERT_NE(device_file, nullptr);
  setenv("LUMO_PRN", "|true", 1);
  pc::Stream* first_printer = pc::dos_fopen("PRN", "w");
  ASSERT_NE(first_printer, nullptr);
  const std::set<std::string> readers_own = added_since(before);
  ASSERT_EQ(readers_own.size(), 5u);  // three files, a device's file and the first printer's pipe

  const std::set<std::string> before_second = open_descriptor_targets();
  setenv("LUMO_LPT2", "|ls -l /proc/$$/fd > descriptors.out", 1);
  pc::Stream* second_printer = pc::dos_fopen("LPT2", "w");
  ASSERT_NE(second_printer, nullptr);
  const std::set<std::string> second_pipe = added_since(before_second);
  ASSERT_EQ(second_pipe.size(), 1u);
  ASSERT_EQ(second_pipe.begin()->rfind("pipe:", 0), 0u) << *second_pipe.begin();
  EXPECT_EQ(pc::dos_fclose(second_printer), 0);

  const std::string listing = read_file("descriptors.out");
  // Its standard input is the read end of its pipe; the reader's write end is not there too.
  EXPECT_EQ(occurrences(listing, *second_pipe.begin()), 1u) << listing;
  for (const std::string& target : readers_own) EXPECT_EQ(listing.find(target), std::string::npos) << target << "\n" << listing;

  pc::dos_fclose(first_printer);
  pc::dos_fclose(device_file);
  pc::dos_fclose(writing);
  pc::dos_fclose(reading);
  pc::dos_close(handle);
}

}  // namespace
