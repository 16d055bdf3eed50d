// lumovol check on configurations: it refuses exactly the configurations the reader
// refuses at start-up (the same configurations run through both), and finds what the
// reader meets only later, each problem at its file and line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "authoring/volume_writer.h"
#include "config/config_model.h"
#include "config/config_state.h"
#include "lumovol_run.h"
#include "reader_config.h"
#include "support/case_names.h"
#include "support/library_fixture.h"
#include "support/reader_fixture.h"
#include "support/temp_dir.h"

using ::testing::HasSubstr;
using testing_support::TempDir;
using testing_support::write_file;

namespace {

// menu.vol holds "start", text.vol holds "notes"; files.idx is a bar index file.
void write_small_library() {
  authoring::Library library;
  library.volume("menu.vol", 1000).add("start", 'M').line("Start page");
  library.volume("text.vol", 1).add("notes").line("Notes");
  testing_support::write_library(library);
  write_file("readme.txt", "Read me\n");
  write_file("files.idx", "|\n  Read me   |readme.txt\n");
}

std::string config_with(const std::string& entry, const std::string& volumes, const std::string& keys = "") {
  return "Config\nentry " + entry + "\n" + keys + "domain d\nentry " + entry + "\nvolumes\n" + volumes +
         "endvolumes\nenddomain\nendconfig\n";
}

const std::string kVolumes = "1000 menu.vol\n1 text.vol\n";

struct ConfigCase {
  const char* name;
  std::string file;        // the configuration's file name on disk
  std::string text;
  std::string reader_arg;  // the configuration as the reader is given it ("" : lumo)
  std::string check_arg;   // and as lumovol check -c is given it
  bool accepted;
  const char* check_says;  // part of check's report
};

void PrintTo(const ConfigCase& c, std::ostream* os) { *os << c.name; }

const ConfigCase kCases[] = {
    {"Sound", "lumo.cfg", config_with("start", kVolumes), "", "lumo.cfg", true, "2 documents checked"},
    {"VolumeNamedInAnotherCase", "lumo.cfg", config_with("start", "1000 MENU.VOL\n1 Text.Vol\n"), "", "lumo.cfg",
     true, "no problems"},
    {"ConfigurationNamedInAnotherCase", "c9.cfg", config_with("start", kVolumes), "C9.CFG", "C9.CFG", true,
     "no problems"},
    {"ConfigurationByItsBaseName", "c9.cfg", config_with("start", kVolumes), "c9", "c9", true, "no problems"},
    {"KeyDefinitionsOfFileAndDocument", "lumo.cfg",
     config_with("start", kVolumes, "keydefs\n315 notes\n318 @files.idx\nendkeydefs\n"), "", "lumo.cfg", true,
     "no problems"},
    {"MisspeltEndkeydefs", "lumo.cfg", config_with("start", kVolumes, "keydefs\n315 notes\nendkeydef\n"), "",
     "lumo.cfg", false,
     "lumo.cfg:13: unexpected end of file: expected 'endkeydefs' (the keydefs block opened at line 3 is not "
     "closed)"},
    {"MissingEndconfig", "lumo.cfg",
     "Config\nentry start\ndomain d\nentry start\nvolumes\n" + kVolumes + "endvolumes\nenddomain\n", "", "lumo.cfg",
     false, "lumo.cfg:9: unexpected end of file: expected 'domain' or 'endconfig'"},
    {"VolumesOutsideADomain", "lumo.cfg", "Config\nentry start\nvolumes\n" + kVolumes + "endvolumes\nendconfig\n", "",
     "lumo.cfg", false, "lumo.cfg:3: expected 'domain', found 'volumes': volumes"},
    {"CommentLine", "lumo.cfg", "# my library\n" + config_with("start", kVolumes), "", "lumo.cfg", false,
     "lumo.cfg:1: expected 'Config', found '# my library': a configuration has no comment lines"},
    {"EntryInNoVolume", "lumo.cfg", config_with("nowhere", kVolumes), "", "lumo.cfg", false,
     "lumo.cfg:2: entry document 'nowhere' is in no configured volume"},
    {"MissingVolumeSearchedFirst", "lumo.cfg", config_with("start", kVolumes + "2 gone.vol\n"), "", "lumo.cfg",
     false, "lumo.cfg:8: volume 2: no readable file 'gone.vol'"},
    {"EntryNameOver61Characters", "lumo.cfg", config_with(std::string(62, 'e'), kVolumes), "", "lumo.cfg", false,
     "is longer than 61 characters"},
    {"UnclosedVolumePrefixInTheEntry", "lumo.cfg", config_with("(menu.vol", kVolumes), "", "lumo.cfg", false,
     "has no ')'"},
};

// The lines of a report that are errors, not warnings.
int error_lines(const std::string& report) {
  std::istringstream lines(report);
  int errors = 0;
  for (std::string line; std::getline(lines, line);)
    if (line.find(": warning: ") == std::string::npos) ++errors;
  return errors;
}

class ConfigAgreement : public ::testing::TestWithParam<ConfigCase> {};

// Whether the reader's start-up gets to the command loop. A fatal error waits for a
// key the script does not hold, or ends the program.
bool reader_starts(const std::string& arg) {
  try {
    testing_support::start_reader(arg.empty() ? std::vector<std::string>{} : std::vector<std::string>{arg});
  } catch (const pc::ScriptEnd&) {
    return false;
  } catch (const pc::ProcessExit&) {
    return false;
  }
  return true;
}

TEST_P(ConfigAgreement, CheckRefusesWhatTheReaderRefuses) {
  const ConfigCase& c = GetParam();
  TempDir dir;
  write_small_library();
  write_file(c.file, c.text);
  ASSERT_EQ(reader_starts(c.reader_arg), c.accepted) << pc::stderr_transcript();
  auto r = run_tool({"check", "-c", c.check_arg});
  EXPECT_EQ(r.status, c.accepted ? 0 : 1) << r.err;
  EXPECT_THAT(r.err + r.out, HasSubstr(c.check_says));
  // One configuration error gives one error: nothing that follows from it.
  if (!c.accepted) {
    EXPECT_EQ(error_lines(r.err), 1) << r.err;
  }
}

INSTANTIATE_TEST_SUITE_P(Configurations, ConfigAgreement, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What the reader starts with but meets later: a volume it does not search at
// start-up, key definitions that name nothing, a bar index line that names nothing.
TEST(ConfigCheck, FindsWhatTheReaderMeetsOnlyLater) {
  TempDir dir;
  write_small_library();
  write_file("files.idx", "|\n  Read me   |readme.txt\n  Gone        |gone.txt\n");
  write_file("lumo.cfg", "Config\nentry start\nkeydefs\n315 nowhere\n316 @absent.txt\n318 @files.idx\nendkeydefs\n"
                         "domain d\nentry start\nvolumes\n2 gone.vol\n1000 menu.vol\nendvolumes\nenddomain\n"
                         "endconfig\n");
  ASSERT_TRUE(reader_starts("")) << pc::stderr_transcript();
  auto r = run_tool({"check"});
  EXPECT_EQ(r.status, 1);
  // In the order of the configuration's lines, a bar index file's problems after the
  // key that opens it.
  EXPECT_EQ(r.err,
            "lumo.cfg:4: key 315 names document 'nowhere', which no configured volume holds (the key does nothing)\n"
            "lumo.cfg:5: key 316 opens the file 'absent.txt', which is not there\n"
            "files.idx:3: bar line names the file 'gone.txt', which is not there\n"
            "lumo.cfg:11: volume 2: no readable file 'gone.vol' in . (the reader stops when it looks a document up "
            "there)\n");
}

// Lines the reader takes otherwise than meant are warned about, without refusing what
// the reader accepts.
TEST(ConfigCheck, WarnsOfLinesTheReaderReadsOtherwise) {
  TempDir dir;
  write_small_library();
  // The misspelt end of the first block runs on to the domain's "endkeydefs".
  write_file("lumo.cfg", "Config\nentry start\nkeydefs\nendkeydef\ndomain d\nentry start\nendkeydefs\n"
                         "domain d\nentry start\nvolumes\n1000 menu.vol\nendvolumes\nenddomain\nendconfig\n");
  ASSERT_TRUE(reader_starts(""));
  auto r = run_tool({"check"});
  EXPECT_THAT(r.err, HasSubstr("lumo.cfg:4: warning: 'endkeydef' is read as a key definition of key 0 "
                               "(a misspelt 'endkeydefs'?)\n"));
  EXPECT_EQ(r.err.find("warning"), r.err.rfind("warning")) << "one warning a block: " << r.err;
}

// What a new author gets wrong in a configuration the reader starts with, each at its
// file and line with what to do: a domain entry that names nothing, a key written by
// its name, a tab inside a file name, plain files written in UTF-8.
TEST(ConfigCheck, FindsAnAuthorsSlipsWithWhatToDo) {
  TempDir dir;
  write_small_library();
  write_file("files.idx", "|\n[ Files ]\n  Caf\xC3\xA9    |cafe.txt\n  Read me   |readme.txt\n");
  write_file("cafe.txt", "Menu\nCaf\xC3\xA9 au lait\n");
  write_file("lumo.cfg", "Config\nentry start\nkeydefs\nF2 @files.idx\n318 @files.idx\n319 @read\tme.txt\n"
                         "endkeydefs\ndomain d\nentry nowhere\nvolumes\n1\ttext.vol\n1000 menu.vol\nendvolumes\n"
                         "enddomain\nendconfig\n");
  ASSERT_TRUE(reader_starts("")) << pc::stderr_transcript();
  auto r = run_tool({"check"});
  EXPECT_EQ(r.status, 1);
  const std::string utf8 =
      " is UTF-8 text, which the reader shows byte for byte in the PC character set ('";
  EXPECT_EQ(r.err,
            "lumo.cfg:4: warning: 'F2 @files.idx' is read as a key definition of key 0: a key definition begins "
            "with the key's decimal code, not its name (write '316 @files.idx')\n"
            "files.idx:3: warning: the file" + utf8 + "  Caf\xE2\x94\x9C\xE2\x8C\x90    |cafe.txt'); keep the "
            "UTF-8 text under another name and convert it: lumovol text NAME.utf8 files.idx\n"
            "cafe.txt:2: warning: the file" + utf8 + "Caf\xE2\x94\x9C\xE2\x8C\x90 au lait'); keep the UTF-8 "
            "text under another name and convert it: lumovol text NAME.utf8 cafe.txt\n"
            "lumo.cfg:6: key 319 opens the file 'read\\tme.txt', which is not there; the tab is part of the name: "
            "separate the fields with blanks\n"
            "lumo.cfg:9: warning: domain 'd': entry document 'nowhere' is in no configured volume (name a document "
            "of the domain's volumes)\n"
            "lumo.cfg:11: volume 1: no readable file '\\ttext.vol' in . (the reader stops when it looks a document "
            "up there); the tab is part of the name: separate the fields with blanks\n");
}

// Warnings alone leave the check successful, but its summary does not call them none.
TEST(ConfigCheck, ADomainEntryNamingNothingIsWarnedOfInTheSummaryToo) {
  TempDir dir;
  write_small_library();
  write_file("lumo.cfg", "Config\nentry start\ndomain d\nentry strat\nvolumes\n" + kVolumes +
                             "endvolumes\nenddomain\nendconfig\n");
  auto r = run_tool({"check"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "lumo.cfg:4: warning: domain 'd': entry document 'strat' is in no configured volume (name a "
                   "document of the domain's volumes)\n");
  EXPECT_EQ(r.out, "lumovol: 2 documents checked, no errors, 1 warning\n");
}

// A configuration saved with a byte-order mark is refused by the reader on its first
// line: the check says what the invisible bytes are.
TEST(ConfigCheck, AByteOrderMarkIsNamed) {
  TempDir dir;
  write_small_library();
  write_file("lumo.cfg", "\xEF\xBB\xBF" + config_with("start", kVolumes));
  ASSERT_FALSE(reader_starts(""));
  auto r = run_tool({"check"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "lumo.cfg:1: expected 'Config', found '\xEF\xBB\xBF" "Config': the file begins with a UTF-8 "
                   "byte-order mark (bytes EF BB BF), which the reader reads as text; save the configuration "
                   "without it\n");
}

TEST(ConfigCheck, EveryConfiguredVolumeIsCheckedFromTheConfigurationsDirectory) {
  TempDir dir;
  std::filesystem::create_directory("lib");
  std::filesystem::current_path("lib");
  write_small_library();
  write_file("lumo.cfg", config_with("start", kVolumes));
  std::filesystem::current_path("..");
  auto r = run_tool({"check", "-c", "lib/lumo"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "lumovol: 2 documents checked, no problems\n");
  auto none = run_tool({"check"});
  EXPECT_EQ(none.status, 1);
  EXPECT_THAT(none.err, HasSubstr("lumo.cfg: cannot read the configuration file"));
}

// The key definition lumovol takes for a key in a volume's documents is the one the
// reader's model binds: the domain's own before the configuration's, the last line
// first, the domain of the last line that configures the volume, and for volume 0 (the
// reader's plain files) the configuration's alone.
TEST(ReaderConfigKeys, EachKeyIsTheDefinitionTheReaderBinds) {
  TempDir dir;
  const std::string text =
      "Config: The title\nentry start\nkeydefs\n315 g1\n315 g2\n316 g3\nendkeydefs\n"
      "domain A\nentry start\nkeydefs\n315 a1\n317 a2\n317 a3\nendkeydefs\nvolumes\n1 a.vol\n4 d.vol\nendvolumes\n"
      "enddomain\n"
      "domain B\nentry start\nvolumes\n2 b.vol\n1 c.vol\nendvolumes\nenddomain\n"
      "domain C\nentry start\nkeydefs\n316 c1\nendkeydefs\nvolumes\n3 e.vol\nendvolumes\n"
      "volumes\n4 f.vol\nendvolumes\nenddomain\nendconfig\n";
  const lumovol::ReaderConfig config = lumovol::read_reader_config(text);
  ASSERT_FALSE(config.error) << config.error->text;
  EXPECT_EQ(config.title, "The title");
  write_file("keys.cfg", text);
  pc::ScriptedBackend::install();
  lumo::cfg_load("keys");
  for (std::uint16_t volume : {0, 1, 2, 3, 4}) {
    const lumo::volume* v = lumo::find_vol(volume);
    ASSERT_TRUE(v) << volume;
    for (std::uint16_t key : {315, 316, 317, 318}) {
      const lumo::keydef* reader = lumo::find_key(v->thisdomain->keys, key);
      if (!reader) reader = lumo::find_key(lumo::cfg->keys, key);
      const lumovol::ConfigKey* ours = config.key_definition(volume, key);
      ASSERT_EQ(ours != nullptr, reader != nullptr) << "volume " << volume << ", key " << key;
      if (ours) {
        EXPECT_EQ(ours->doc, reader->doc) << "volume " << volume << ", key " << key;
      }
    }
  }
  ASSERT_TRUE(config.domain_of(4));
  EXPECT_EQ(config.domain_of(4)->name, "C") << "the last line that configures volume 4";
  EXPECT_EQ(config.domain_of(9), nullptr);
}

}  // namespace
