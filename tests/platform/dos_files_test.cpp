// DOS files on the host: names resolved case-insensitively with '\' separators,
// unbuffered handles, and buffered streams in text and binary mode.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/pc.h"
#include "platform/scripted/scripted_backend.h"
#include "support/temp_dir.h"

namespace {

using testing_support::file_exists;
using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;

std::string read_all_text(const char* name, const char* mode) {
  pc::Stream* s = pc::dos_fopen(name, mode);
  if (!s) return "<no open>";
  std::string text;
  for (int c; (c = pc::dos_fgetc(s)) != pc::DOS_EOF;) text += static_cast<char>(c);
  pc::dos_fclose(s);
  return text;
}

class DosFiles : public ::testing::Test {
 protected:
  void SetUp() override { pc::ScriptedBackend::install(); }
  TempDir dir;
};

TEST_F(DosFiles, NamesMatchCaseInsensitivelyWithBackslashes) {
  std::filesystem::create_directories("Docs/Sub");
  write_file("Docs/Sub/Read.Me", "hello");
  for (const char* name : {"Docs/Sub/Read.Me", "DOCS\\SUB\\READ.ME", "docs\\sub/read.me"}) {
    const int fd = pc::dos_open(name, pc::DOS_RDONLY);
    ASSERT_GE(fd, 0) << name;
    char buf[8] = {};
    EXPECT_EQ(pc::dos_read(fd, buf, sizeof buf), 5) << name;
    EXPECT_STREQ(buf, "hello");
    EXPECT_EQ(pc::dos_close(fd), 0);
  }
  EXPECT_EQ(pc::dos_open("docs\\none\\read.me", pc::DOS_RDONLY), -1);
  EXPECT_EQ(pc::dos_open("docs", pc::DOS_RDONLY), -1);  // a directory is not a file
}

TEST_F(DosFiles, RenameReplacesTheTargetAndNamesResolveAsForOpen) {
  write_file("New.Tmp", "new");
  write_file("COLORS.VYT", "old");
  EXPECT_EQ(pc::dos_rename("new.tmp", "colors.vyt"), 0);
  EXPECT_EQ(read_file("COLORS.VYT"), "new");  // the existing name, in its own case
  EXPECT_FALSE(file_exists("New.Tmp"));
  EXPECT_FALSE(file_exists("colors.vyt"));
  EXPECT_EQ(pc::dos_rename("missing", "other"), -1);
  EXPECT_EQ(pc::dos_unlink("colors.VYT"), 0);
  EXPECT_FALSE(file_exists("COLORS.VYT"));
  EXPECT_EQ(pc::dos_unlink("colors.vyt"), -1);
}

TEST_F(DosFiles, ChsizeCutsOrGrowsTheFile) {
  write_file("f.bin", "0123456789");
  const int fd = pc::dos_open("f.bin", pc::DOS_WRONLY);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(pc::dos_chsize(fd, 4), 0);
  EXPECT_EQ(read_file("f.bin"), "0123");
  EXPECT_EQ(pc::dos_chsize(fd, 6), 0);
  EXPECT_EQ(read_file("f.bin"), std::string("0123\0\0", 6));
  EXPECT_EQ(pc::dos_chsize(fd, -1), -1);
  EXPECT_EQ(pc::dos_close(fd), 0);
  EXPECT_EQ(pc::dos_chsize(fd, 0), -1);  // a closed handle
}

// Only a plain file, or a name that names nothing yet, may be written anew beside
// itself and renamed over: renaming over a device (/dev/full) or a link would put a
// plain file in its place, and a device name goes to its destination.
TEST_F(DosFiles, OnlyPlainFilesAreRewrittenBeside) {
  write_file("plain", "x");
  std::filesystem::create_directory("dir");
  std::filesystem::create_symlink("plain", "link");
  struct Case {
    const char* name;
    int beside;
  } cases[] = {{"plain", 1}, {"PLAIN", 1}, {"absent", 1}, {"dir", 0},
               {"link", 0},  {"/dev/full", 0}, {"PRN", 0}, {"lpt1:", 0}};
  for (const Case& c : cases) EXPECT_EQ(pc::dos_rewritable_beside(c.name), c.beside) << c.name;
}

TEST_F(DosFiles, CreationReusesAnExistingNameInAnotherCase) {
  std::filesystem::create_directories("Out");
  write_file("Out/Colors.Vyt", "old");
  const int fd = pc::dos_creat("OUT\\COLORS.VYT");
  ASSERT_GE(fd, 0);
  EXPECT_EQ(pc::dos_write(fd, "new!", 4), 4);
  EXPECT_EQ(pc::dos_close(fd), 0);
  EXPECT_EQ(read_file("Out/Colors.Vyt"), "new!");
  EXPECT_FALSE(file_exists("Out/COLORS.VYT"));

  pc::Stream* s = pc::dos_fopen("out\\Fresh.TXT", "wb");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(pc::dos_fclose(s), 0);
  EXPECT_TRUE(file_exists("Out/Fresh.TXT"));
}

// Names the PC's file system refuses are never created, by a handle or a stream, in
// any writing mode; the names the program uses every day still are.
TEST_F(DosFiles, NamesThePcCouldNotHoldAreNotCreated) {
  std::filesystem::create_directories("lib+1/sub");
  const std::string refused[] = {"\x1Bsaved", "tab\there", "a*b", "what?", "a<b", "a>b", "a|b",
                                 "a+b.txt", "a=b", "a;b", "a,b", "[a]", "say\"hi\"", "ab:c",
                                 "lib+1\\sub\\a?b", "x:y:z", "sub\x1B/file"};
  for (const std::string& name : refused) {
    SCOPED_TRACE(name);
    EXPECT_EQ(pc::dos_creat(name.c_str()), -1);
    EXPECT_EQ(pc::dos_open(name.c_str(), pc::DOS_WRONLY), -1);
    for (const char* mode : {"w", "a", "wb", "ab", "w+", "a+b"})
      EXPECT_EQ(pc::dos_fopen(name.c_str(), mode), nullptr) << mode;
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."),
                          std::filesystem::directory_iterator()), 1);  // only lib+1
  EXPECT_TRUE(std::filesystem::is_empty("lib+1/sub"));

  // Separators of either kind, dots, a drive letter's colon, and a host directory whose
  // own name the PC could not have are all fine.
  std::filesystem::create_directories("c:");
  const char* created[] = {"plain.txt", "lib+1\\sub\\file.txt", "lib+1/sub/two.txt", "c:three.txt",
                           "name-with_marks~!@#$%^&().{}'`", "lib+1/sub/../four.txt"};
  for (const char* name : created) {
    SCOPED_TRACE(name);
    pc::Stream* s = pc::dos_fopen(name, "w");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(pc::dos_fclose(s), 0);
  }
  // A file that already has such a name on the host still opens to be read.
  write_file("odd+name.txt", "kept");
  EXPECT_EQ(read_all_text("odd+name.txt", "r"), "kept");
}

TEST_F(DosFiles, HandlesSeekAndReportBadHandles) {
  write_file("data.bin", "0123456789");
  const int fd = pc::dos_open("DATA.BIN", pc::DOS_RDONLY);
  ASSERT_GE(fd, 5);
  EXPECT_EQ(pc::dos_lseek(fd, -3, pc::DOS_SEEK_END), 7);
  char buf[4] = {};
  EXPECT_EQ(pc::dos_read(fd, buf, 3), 3);
  EXPECT_STREQ(buf, "789");
  EXPECT_EQ(pc::dos_read(fd, buf, 3), 0);
  EXPECT_EQ(pc::dos_lseek(fd, 2, pc::DOS_SEEK_SET), 2);
  EXPECT_EQ(pc::dos_lseek(fd, 1, pc::DOS_SEEK_CUR), 3);
  EXPECT_EQ(pc::dos_write(fd, "x", 1), -1);  // opened for reading only
  EXPECT_EQ(pc::dos_close(fd), 0);
  EXPECT_EQ(pc::dos_read(fd, buf, 1), -1);
  EXPECT_EQ(pc::dos_close(fd), -1);
  for (int bad : {-1, 0, 1, 2, 4, 99}) EXPECT_EQ(pc::dos_read(bad, buf, 1), -1) << bad;
}

TEST_F(DosFiles, TextInputDropsCarriageReturnsAndStopsAtCtrlZ) {
  write_file("t.txt", "one\r\ntwo\r\n\x1Atail");
  EXPECT_EQ(read_all_text("t.txt", "r"), "one\ntwo\n");
  EXPECT_EQ(read_all_text("t.txt", "rb"), "one\r\ntwo\r\n\x1Atail");

  pc::Stream* s = pc::dos_fopen("t.txt", "r");
  ASSERT_NE(s, nullptr);
  char line[5];
  ASSERT_NE(pc::dos_fgets(line, sizeof line, s), nullptr);
  EXPECT_STREQ(line, "one\n");
  ASSERT_NE(pc::dos_fgets(line, 3, s), nullptr);
  EXPECT_STREQ(line, "tw");
  ASSERT_NE(pc::dos_fgets(line, sizeof line, s), nullptr);
  EXPECT_STREQ(line, "o\n");
  EXPECT_EQ(pc::dos_fgets(line, sizeof line, s), nullptr);
  EXPECT_EQ(pc::dos_fgetc(s), pc::DOS_EOF);  // stays at the end after Ctrl-Z
  pc::dos_fclose(s);
}

TEST_F(DosFiles, TextOutputWritesLfAsCrLfBinaryAsIs) {
  struct Case {
    const char* mode;
    const char* expected;
  };
  for (const Case& c : {Case{"w", "a\r\nb\r\n\r\n"}, Case{"wb", "a\nb\n\n"}}) {
    pc::Stream* s = pc::dos_fopen("out.txt", c.mode);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(pc::dos_fputs("a\nb", s), 0);
    EXPECT_EQ(pc::dos_fputc('\n', s), '\n');
    EXPECT_EQ(pc::dos_fwrite("\n", 1, 1, s), 1u);
    EXPECT_EQ(pc::dos_fclose(s), 0);
    EXPECT_EQ(read_file("out.txt"), c.expected) << c.mode;
  }
}

TEST_F(DosFiles, AppendModeAddsAtTheEnd) {
  write_file("log.txt", "first\r\n");
  pc::Stream* s = pc::dos_fopen("LOG.TXT", "a");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(pc::dos_fprintf(s, "%s %d\n", "line", 2), 7);
  EXPECT_EQ(pc::dos_fclose(s), 0);
  EXPECT_EQ(read_file("log.txt"), "first\r\nline 2\r\n");
}

TEST_F(DosFiles, OpenFailsForMissingFilesBadModesAndDirectories) {
  std::filesystem::create_directories("dir");
  EXPECT_EQ(pc::dos_fopen("missing.txt", "r"), nullptr);
  EXPECT_EQ(pc::dos_fopen("x.txt", "q"), nullptr);
  EXPECT_EQ(pc::dos_fopen("x.txt", ""), nullptr);
  EXPECT_EQ(pc::dos_fopen("", "w"), nullptr);
  EXPECT_EQ(pc::dos_fopen("DIR", "r"), nullptr);
  EXPECT_FALSE(file_exists("x.txt"));
}

// A named pipe that a document or setting happens to name, with nobody at its other
// end: opening it must not wait for one. The alarm ends a test that would hang.
TEST_F(DosFiles, NamedPipeWithoutAPeerNeverBlocksTheOpen) {
  ASSERT_EQ(mkfifo("pipe.txt", 0644), 0);
  alarm(10);

  const int fd = pc::dos_open("PIPE.TXT", pc::DOS_RDONLY);
  ASSERT_GE(fd, 0);
  char byte = 0;
  EXPECT_EQ(pc::dos_read(fd, &byte, 1), 0);  // no writer: the end of the data
  pc::dos_close(fd);
  EXPECT_EQ(read_all_text("pipe.txt", "r"), "");
  // No reader: nothing can be written, so the open fails.
  EXPECT_EQ(pc::dos_open("pipe.txt", pc::DOS_WRONLY), -1);
  EXPECT_EQ(pc::dos_fopen("pipe.txt", "w"), nullptr);
  EXPECT_EQ(pc::dos_fopen("pipe.txt", "a"), nullptr);

  alarm(0);
}

TEST_F(DosFiles, SetnbfOnlyBeforeAnyIo) {
  pc::Stream* s = pc::dos_fopen("u.txt", "w");
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(pc::dos_setnbf(s));
  pc::dos_fputs("now\n", s);
  EXPECT_EQ(read_file("u.txt"), "now\r\n");  // no buffer held it back
  EXPECT_FALSE(pc::dos_setnbf(s));
  pc::dos_fclose(s);
}

TEST_F(DosFiles, WritingAStreamOpenForReadingIsAnError) {
  write_file("r.txt", "x");
  pc::Stream* s = pc::dos_fopen("r.txt", "r");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(pc::dos_ferror(s), 0);
  EXPECT_EQ(pc::dos_fputc('y', s), pc::DOS_EOF);
  EXPECT_NE(pc::dos_ferror(s), 0);
  pc::dos_fclose(s);
}

TEST_F(DosFiles, FlushallAndExitWriteOutBufferedStreams) {
  pc::Stream* kept = pc::dos_fopen("a.txt", "w");
  ASSERT_NE(kept, nullptr);
  pc::dos_fputs("flushed", kept);
  pc::dos_flushall();
  EXPECT_EQ(read_file("a.txt"), "flushed");
  pc::Stream* left_open = pc::dos_fopen("b.txt", "w");
  pc::dos_fputs("at exit", left_open);
  try {
    pc::dos_exit(3);
    FAIL() << "dos_exit returned";
  } catch (const pc::ProcessExit& e) {
    EXPECT_EQ(e.status, 3);
  }
  EXPECT_EQ(read_file("b.txt"), "at exit");
}

}  // namespace
