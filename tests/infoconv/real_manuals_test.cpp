// The machine's own Info manuals: every installed manual converts, the library checks
// without an error, and the nodes of two Debian manuals hold the words GNU info prints
// for them. Skipped, saying why, where the manuals or info are not installed.
#include <dirent.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "diagnostics.h"
#include "info_conversion.h"
#include "info_manual.h"
#include "lumovol_run.h"
#include "pc_text.h"
#include "support/temp_dir.h"
#include "volume_image.h"

extern char** environ;

namespace {

using testing_support::TempDir;

const std::string kInfoDir = "/usr/share/info";

bool exists(const std::string& path) { return ::access(path.c_str(), R_OK) == 0; }

// The main file of every installed manual: NAME.info with its compression suffix,
// subfiles (NAME.info-N) left to their main file.
std::vector<std::string> installed_manuals() {
  std::vector<std::string> out;
  DIR* d = ::opendir(kInfoDir.c_str());
  if (d == nullptr) return out;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    const std::size_t at = name.find(".info");
    if (at == std::string::npos || at == 0) continue;
    const std::string rest = name.substr(at + 5);
    if (rest.empty() || rest == ".gz" || rest == ".xz" || rest == ".bz2") out.push_back(kInfoDir + "/" + name);
  }
  ::closedir(d);
  std::sort(out.begin(), out.end());
  return out;
}

// What a program prints on its standard output, run without a shell.
std::string output_of(const std::vector<std::string>& argv) {
  int fds[2];
  if (::pipe(fds) != 0) return "";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  std::string out;
  char chunk[8192];
  for (ssize_t n; rc == 0 && (n = ::read(fds[0], chunk, sizeof chunk)) > 0;) out.append(chunk, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int status = 0;
  if (rc == 0) ::waitpid(pid, &status, 0);
  return out;
}

bool have_info() { return !output_of({"info", "--version"}).empty(); }

// The words of a text: runs of ASCII letters and digits.
std::vector<std::string> words_of(const std::string& text) {
  std::vector<std::string> out;
  std::string w;
  for (char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      w.push_back(c);
    } else if (!w.empty()) {
      out.push_back(w);
      w.clear();
    }
  }
  if (!w.empty()) out.push_back(w);
  return out;
}

// Past the first blank line: makeinfo puts one after every node's header line, and the
// converter after its title and pointers.
std::string after_first_blank_line(const std::string& text) {
  const std::size_t at = text.find("\n\n");
  return at == std::string::npos ? "" : text.substr(at + 2);
}

// A document's text as a reader sees its words: the title and the pointers left out,
// link marks and the hidden part of choice lines removed, escapes undone.
std::string shown_words_text(const std::string& text) {
  std::string out;
  std::istringstream in(after_first_blank_line(text));
  for (std::string line; std::getline(in, line);) {
    const std::size_t cr = line.find('\r');
    if (cr != std::string::npos) line.resize(cr);
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '\\' && i + 1 < line.size()) {
        out.push_back(line[++i]);
      } else if (line[i] == '<') {
        std::size_t j = i + 1;
        while (j < line.size() && std::isalnum(static_cast<unsigned char>(line[j]))) ++j;
        if (j < line.size() && line[j] == '>' && j - i - 1 <= 2) {
          i = j;
          out.push_back(' ');
          continue;
        }
        out.push_back(line[i]);
      } else {
        out.push_back(line[i]);
      }
    }
    out.push_back('\n');
  }
  return out;
}

std::string first_difference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  const auto [x, y] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  if (x == a.end() && y == b.end()) return "";
  std::string at = "word " + std::to_string(x - a.begin()) + ": info has '" + (x == a.end() ? "(end)" : *x) +
                   "', the library '" + (y == b.end() ? "(end)" : *y) + "'";
  return at;
}

TEST(RealManuals, EveryInstalledManualConvertsAndChecks) {
  const std::vector<std::string> manuals = installed_manuals();
  if (manuals.empty()) GTEST_SKIP() << "no Info manuals in " << kInfoDir << " (tools/setup-deps.sh test installs some)";
  TempDir dir;
  infoconv::ConversionRequest request;
  request.output_dir = "lib";
  request.manual_paths = manuals;
  const infoconv::ConversionResult result = infoconv::convert_manuals(request);
  ASSERT_TRUE(result.ok) << ::testing::PrintToString(result.problems);
  EXPECT_EQ(result.volumes.size(), manuals.size() + 1);
  ASSERT_EQ(::chdir("lib"), 0);
  const LumovolResult check = run_tool({"check"});
  EXPECT_EQ(check.status, 0) << check.out << check.err;
  EXPECT_THAT(check.out, ::testing::HasSubstr("no problems"));
  ASSERT_EQ(::chdir(".."), 0);
}

// Every node of the two manuals bash-doc and gnu-standards install holds the words
// GNU info prints for it, in the same order.
TEST(RealManuals, NodesHoldTheWordsInfoPrints) {
  const std::vector<std::string> paths = {kInfoDir + "/bash.info.gz", kInfoDir + "/standards.info.gz"};
  for (const std::string& p : paths)
    if (!exists(p)) GTEST_SKIP() << p << " is not installed (Debian's bash-doc and gnu-standards have it)";
  if (!have_info()) GTEST_SKIP() << "GNU info is not installed (Debian's info package)";
  TempDir dir;
  infoconv::ConversionRequest request;
  request.output_dir = "lib";
  request.manual_paths = paths;
  const infoconv::ConversionResult result = infoconv::convert_manuals(request);
  ASSERT_TRUE(result.ok);
  std::size_t compared = 0;
  for (const infoconv::NodeLocation& n : result.nodes) {
    if (n.is_anchor) continue;
    SCOPED_TRACE(n.manual + ": " + n.name);
    const std::string file = n.manual == "bash" ? paths[0] : paths[1];
    std::string printed = output_of({"info", "--output=-", "-f", file, "-n", n.name});
    ASSERT_FALSE(printed.empty());
    printed = after_first_blank_line(printed);
    lumovol::Diagnostics diag;
    const std::optional<lumovol::VolumeImage> image = lumovol::VolumeImage::load("lib/" + n.volume_file, diag);
    ASSERT_TRUE(image);
    const lumovol::Record* r = image->find(n.document);
    ASSERT_NE(r, nullptr);
    // Both sides in the PC character set, so that a stand-in ("--" for a dash) is
    // compared as the same word.
    const std::vector<std::string> expected = words_of(infoconv::utf8_to_pc(printed));
    const std::vector<std::string> shown = words_of(shown_words_text(r->text));
    EXPECT_EQ(first_difference(expected, shown), "");
    ++compared;
  }
  EXPECT_GT(compared, 100u);
}

}  // namespace
