// The configuration model: the grammar as cfg_load reads it, the front-pushed lists,
// the first document's name, and key definitions by the current document's domain.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "authoring/volume_writer.h"
#include "config/config_model.h"
#include "config/config_reader.h"
#include "config/config_state.h"
#include "platform/scripted/scripted_backend.h"
#include "store/docid.h"
#include "store/store_state.h"
#include "store/text_buffers.h"
#include "store/volume_lookup.h"
#include "support/fatal_expectation.h"
#include "support/reader_fixture.h"
#include "support/temp_dir.h"

namespace {

using testing_support::ends_in_fatal_error;
using testing_support::TempDir;
using testing_support::write_file;

// Writes small configuration texts to a file, has cfg_load build the model from them, and checks
// the lists reached through the global lumo::cfg. The first tests look at the domains, volumes and
// key definitions themselves and at the lookups that walk them. The fatal cases each load one
// faulty text and compare both the report on the screen and the line written to the host's
// standard error. The last group writes real volumes first, loads a configuration that names them,
// and then makes one document current before asking configkeylink where a key leads. Because load
// goes through the current directory and the installed backend, both must be set up before it is
// called.
void load(const std::string& text) {
  write_file("test.cfg", text);
  lumo::cfg_load("test");
}

// Loads the configuration `text`, which must end in a fatal error with this report.
::testing::AssertionResult load_ends_in(const std::string& text, const std::string& report) {
  // The key has to be queued on the backend that install returns, and before the load starts,
  // because the fatal report waits for a key before the program ends.
  pc::ScriptedBackend::install().press(' ');
  return ends_in_fatal_error([&] { load(text); }, report);
}

// Walks from the head of the list, so the names come out newest first and the built-in "user"
// domain comes last.
std::vector<std::string> domain_names() {
  std::vector<std::string> names;
  for (lumo::domain* d = lumo::cfg->domains; d; d = d->next) names.push_back(d->name);
  return names;
}

// One volume record can sit in two lists at once, linked by next and by nextindomain. The flag
// must fit the head that is passed: cfg->volumes goes with false, a domain's last_vol with true.
// Each entry reads "number:file", so volume 0 with its empty file name gives "0:".
std::vector<std::string> volume_files(lumo::volume* v, bool in_domain) {
  std::vector<std::string> files;
  for (; v; v = in_domain ? v->nextindomain : v->next)
    files.push_back(std::to_string(v->number) + ":" + v->file);
  return files;
}

// The temporary directory is a member, so it exists before SetUp runs and lasts until the test is
// over. ConfigKeys builds on this fixture and calls its SetUp first.
class ConfigModel : public ::testing::Test {
 protected:
  void SetUp() override { pc::ScriptedBackend::install(); }
  TempDir dir_;
};

// The text names neither a domain nor a volume, so the "user" domain and volume 0 checked here
// come from the load itself. Volume 0 has an empty file name and belongs to "user".
TEST_F(ConfigModel, MinimalFileHasTheUserDomainAndVolumeZero) {
  load("Config\nentry x\nendconfig\n");
  EXPECT_STREQ(lumo::cfg->entry, "x");
  EXPECT_EQ(domain_names(), std::vector<std::string>{"user"});
  ASSERT_NE(lumo::cfg->volumes, nullptr);
  EXPECT_EQ(lumo::cfg->volumes->next, nullptr);
  EXPECT_EQ(lumo::cfg->volumes->number, 0);
  EXPECT_STREQ(lumo::cfg->volumes->file, "");
  EXPECT_EQ(lumo::cfg->volumes->thisdomain, lumo::cfg->domains);
  EXPECT_STREQ(lumo::cfg->domains->entry, "");
  EXPECT_EQ(lumo::cfg->keys, nullptr);
  EXPECT_EQ(lumo::cfg_fp, nullptr);  // closed
}

TEST_F(ConfigModel, WholeGrammarBuildsListsInReverseFileOrder) {
  // The text also exercises the loose parts of the grammar: "CONFIGURATION" passes as "Config"
  // because keywords match as prefixes in either case, words after the quoted entry are dropped, a
  // blank line may stand between key definitions, a domain may have no name, and one domain may
  // hold two volumes blocks.
  load(
      "CONFIGURATION of the help system\n"
      "Entry \"main menu\" ignored words\n"
      "keydefs\n"
      "  315 help\n"
      "\n"
      "  316 index\n"
      "endkeydefs\n"
      "domain first\n"
      "entry start\n"
      "volumes\n"
      "1 a.vol\n"
      "2 b.vol\n"
      "endvolumes\n"
      "volumes\n"
      "3 c.vol\n"
      "endvolumes\n"
      "enddomain\n"
      "domain\n"
      "entry other\n"
      "keydefs\n"
      "315 local\n"
      "endkeydefs\n"
      "enddomain\n"
      "domain bare\n"
      "entry e\n"
      "enddomain\n"
      "EndConfig\n"
      "anything after the end is never read\n");
  EXPECT_STREQ(lumo::cfg->entry, "main menu");
  EXPECT_EQ(domain_names(), (std::vector<std::string>{"bare", "", "first", "user"}));
  // Volumes 1, 2 and 3 are each pushed in front of what is there, and volume 0 was there before
  // them, which gives 3, 2, 1, 0.
  EXPECT_EQ(volume_files(lumo::cfg->volumes, false),
            (std::vector<std::string>{"3:c.vol", "2:b.vol", "1:a.vol", "0:"}));
  // The list runs "bare", "", "first", "user", so two steps from the head reach "first".
  lumo::domain* first = lumo::cfg->domains->next->next;
  EXPECT_STREQ(first->entry, "start");
  // Both volumes blocks feed the same domain list. Volume 0 is absent here because it belongs to
  // "user".
  EXPECT_EQ(volume_files(first->last_vol, true),
            (std::vector<std::string>{"3:c.vol", "2:b.vol", "1:a.vol"}));
  for (lumo::volume* v = first->last_vol; v; v = v->nextindomain) EXPECT_EQ(v->thisdomain, first);
  ASSERT_NE(lumo::cfg->keys, nullptr);
  // 316 stands after 315 in the file, so it is the head of the global list.
  EXPECT_EQ(lumo::cfg->keys->key, 316);
  EXPECT_STREQ(lumo::cfg->keys->doc, "index");
  // The unnamed domain keeps its 315 in a list of its own; the global list still starts with 316.
  EXPECT_STREQ(lumo::cfg->domains->next->keys->doc, "local");
  EXPECT_EQ(lumo::cfg->domains->last_vol, nullptr);  // "bare" has no volumes
}

// A lookup stops at the first match, and the newest record is at the front, so a repeated key or
// volume number hides the earlier one without removing it. A number that no record has gives a
// null pointer.
TEST_F(ConfigModel, LaterDefinitionsAreFoundFirst) {
  load(
      "Config\nentry x\nkeydefs\n315 old\n315 new\nendkeydefs\n"
      "domain d\nentry x\nvolumes\n5 old.vol\n5 new.vol\nendvolumes\nenddomain\nendconfig\n");
  EXPECT_STREQ(lumo::find_key(lumo::cfg->keys, 315)->doc, "new");
  EXPECT_EQ(lumo::find_key(lumo::cfg->keys, 316), nullptr);
  EXPECT_STREQ(lumo::find_vol(5)->file, "new.vol");
  EXPECT_STREQ(lumo::find_vol(0)->file, "");
  EXPECT_EQ(lumo::find_vol(6), nullptr);
}

TEST_F(ConfigModel, FirstDocNameMarksTheEntry) {
  load("Config\nentry intro\nendconfig\n");
  char name[64];
  lumo::first_doc_name(name);
  EXPECT_STREQ(name, "**intro");
}

// Two marker characters, 61 characters of the entry and the ending NUL make exactly 64 bytes. The
// buffer here is longer and filled with '#', so index 64, the first byte past the limit, shows
// whether anything was written beyond it.
TEST_F(ConfigModel, FirstDocNameCutsALongEntryToFitSixtyFourBytes) {
  const std::string entry(100, 'e');
  load("Config\nentry " + entry + "\nendconfig\n");
  char guarded[80];
  std::memset(guarded, '#', sizeof guarded);
  lumo::first_doc_name(guarded);
  EXPECT_EQ(std::string(guarded), "**" + entry.substr(0, 61));
  EXPECT_EQ(guarded[64], '#');
}

// Each case runs in a process of its own (a failed load leaves its records behind).
// `host` is what the host's standard error gets once the terminal is given back: the
// report without the key prompt, and a line naming the file and line at fault.
struct FatalCase {
  std::string text;
  const char* report;
  const char* host;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of FatalCase.
// PrintToString escapes the line feeds and the NUL byte in the texts, which keeps each case
// readable on one line.
void PrintTo(const FatalCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(c.text) << " reports " << ::testing::PrintToString(c.report);
}

class ConfigModelFatal : public ::testing::TestWithParam<FatalCase> {};

TEST_P(ConfigModelFatal, EndsTheProgramWithTheReportAndTheLineAtFault) {
  TempDir dir;
  EXPECT_TRUE(load_ends_in(GetParam().text, GetParam().report));
  EXPECT_EQ(pc::host_error_output(), std::string(GetParam().report) + "\n" + GetParam().host);
}

// When the file ends too early, the number given is that of its last line: four lines of text give
// test.cfg:4. In the case with "endkeydef" the final "s" is lacking, so the keyword does not match
// and the block runs on to the end of the file. Where a keyword fails to match, the report keeps
// the leading blanks of the line, as in "<  bogus here>".
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigModelFatal,
    ::testing::Values(
        FatalCase{"Config\nentry x\nkeydefs\n315 help\n", "cfget: unexpected eof in config file",
                  "test.cfg:4: the file ends before the configuration does (a missing \"end...\" "
                  "line?)\n"},
        FatalCase{"Config\nentry x\n", "cfget: unexpected eof in config file",
                  "test.cfg:2: the file ends before the configuration does (a missing \"end...\" "
                  "line?)\n"},
        FatalCase{"Config\nentry x\ndomain x\nenddomain\nendconfig\n",
                  "\nConfig file syntax error -- expected <entry> got\n<enddomain>\nrparm",
                  "test.cfg:4: expected \"entry\", found \"enddomain\"\n"},
        FatalCase{"Konfig\n", "\nConfig file syntax error -- expected <Config> got\n<Konfig>\nrparm",
                  "test.cfg:1: expected \"Config\", found \"Konfig\"\n"},
        // Blank lines and a line longer than the reader's 127-character lines still count
        // as one line each of the file.
        FatalCase{"Config\n\nentry x\n\n  bogus here\n",
                  "\nConfig file syntax error -- expected <domain> got\n<  bogus here>\nrparm",
                  "test.cfg:5: expected \"domain\", found \"  bogus here\"\n"},
        FatalCase{"Config\nentry x\nkeydefs\n315 \"" + std::string(150, 'a') + "\"\nendkeydef\n",
                  "cfget: unexpected eof in config file",
                  "test.cfg:5: the file ends before the configuration does (a missing \"end...\" "
                  "line?)\n"},
        // A NUL byte ends what the reader takes of a line, not the line: the line feed
        // after it still ends the line.
        FatalCase{"Config\nentry x" + std::string(1, '\0') + "rest\ndomian d\n",
                  "\nConfig file syntax error -- expected <domain> got\n<domian d>\nrparm",
                  "test.cfg:3: expected \"domain\", found \"domian d\"\n"},
        FatalCase{"Config\nentry x\ndomain d\nentry y\n1 a.vol\nenddomain\nendconfig\n",
                  "\nConfig file syntax error -- expected <volumes> got\n<1 a.vol>\nrparm",
                  "test.cfg:5: expected \"volumes\", found \"1 a.vol\"\n"}));

// Key definitions against volumes built with the writer.
class ConfigKeys : public ConfigModel {
 protected:
  // The order matters: the backend comes first, then the volumes and notes.txt are written, and
  // only then is the configuration that names them loaded.
  void SetUp() override {
    ConfigModel::SetUp();
    authoring::Library lib;
    lib.volume("a.vol", 1).add("a_doc").line("a");
    lib.volume("a.vol", 1).add("shared").line("in a");
    lib.volume("b.vol", 2).add("b_doc").line("b");
    std::string error;
    ASSERT_TRUE(lib.write(&error)) << error;
    // The offsets the writer chose are kept because the tests build the expected document ids from
    // a volume number and an offset.
    ASSERT_TRUE(lib.find("a_doc", "a.vol", &a_doc_));
    ASSERT_TRUE(lib.find("b_doc", "b.vol", &b_doc_));
    write_file("notes.txt", "plain notes\n");
    // Key 315 is defined twice, globally for a_doc and in domain A for b_doc, while domain B
    // defines no keys. 316 names a plain file by its '@', and 317 names a document that was not
    // written.
    load(
        "Config\nentry a_doc\n"
        "keydefs\n315 a_doc\n316 @notes.txt\n317 missing\nendkeydefs\n"
        "domain A\nentry a_doc\nkeydefs\n315 b_doc\nendkeydefs\n"
        "volumes\n1 a.vol\nendvolumes\nenddomain\n"
        "domain B\nentry b_doc\nvolumes\n2 b.vol\nendvolumes\nenddomain\n"
        "endconfig\n");
  }
  // Sets only the id of the current document; nothing is opened or shown, and the tests need no
  // more than the id for configkeylink to find the domain.
  void make_current(const lumo::docid_t& id) { lumo::docid_copy(lumo::cur_doc.docid, id.data()); }
  authoring::Placement a_doc_{}, b_doc_{};
};

// Volume 1 leads to domain A, whose own 315 gives b_doc in volume 2. Volume 2 leads to domain B,
// which has no definition for 315, so the global one gives a_doc in volume 1.
TEST_F(ConfigKeys, DomainDefinitionHidesTheGlobalOneOnlyInItsDomain) {
  std::uint8_t docid[64];
  make_current(lumo::make_volume_docid(1, a_doc_.offset));  // domain A
  ASSERT_EQ(lumo::configkeylink(315, docid), 1);
  EXPECT_TRUE(lumo::docid_equal(docid, lumo::make_volume_docid(2, b_doc_.offset).data()));

  make_current(lumo::make_volume_docid(2, b_doc_.offset));  // domain B: global 315
  ASSERT_EQ(lumo::configkeylink(315, docid), 1);
  EXPECT_TRUE(lumo::docid_equal(docid, lumo::make_volume_docid(1, a_doc_.offset).data()));
}

// A plain file lies in no volume and so has no domain, which leaves the global definitions: 315
// gives a_doc here, not the b_doc of domain A.
TEST_F(ConfigKeys, PlainFileDocumentsSeeOnlyGlobalDefinitions) {
  std::uint8_t docid[64];
  make_current(lumo::make_file_docid("notes.txt"));
  ASSERT_EQ(lumo::configkeylink(315, docid), 1);
  EXPECT_TRUE(lumo::docid_equal(docid, lumo::make_volume_docid(1, a_doc_.offset).data()));
  ASSERT_EQ(lumo::configkeylink(316, docid), 1);
  EXPECT_TRUE(lumo::docid_equal(docid, lumo::make_file_docid("notes.txt").data()));
}

TEST_F(ConfigKeys, UnboundKeyOrMissingDocumentGivesZero) {
  std::uint8_t docid[64];
  make_current(lumo::make_volume_docid(1, a_doc_.offset));
  EXPECT_EQ(lumo::configkeylink(318, docid), 0);
  // Filling the buffer with 0x55 first proves that the call itself writes the null id when the
  // definition names a missing document.
  std::memset(docid, 0x55, sizeof docid);
  EXPECT_EQ(lumo::configkeylink(317, docid), 0);
  EXPECT_TRUE(lumo::docid_equal(docid, lumo::null_docid.data()));
}

TEST_F(ConfigKeys, UnconfiguredVolumeOrDomainIsFatal) {
  pc::ScriptedBackend& pcb = pc::ScriptedBackend::install();
  pcb.press(' ');
  std::uint8_t docid[64];
  // The configuration has no volume 9, so the search fails before any key definition can matter.
  make_current(lumo::make_volume_docid(9, 2));
  EXPECT_TRUE(ends_in_fatal_error([&] { lumo::configkeylink(315, docid); },
                                  "configkeylink: can't find vol 9.\n"));

  // The second run gets a new backend with its own key for the fatal prompt.
  pc::ScriptedBackend::install().press(' ');
  // The domain link is cleared by hand, since the load gave volume 2 the domain B.
  lumo::find_vol(2)->thisdomain = nullptr;
  make_current(lumo::make_volume_docid(2, b_doc_.offset));
  EXPECT_TRUE(ends_in_fatal_error([&] { lumo::configkeylink(315, docid); },
                                  "configkeylink: can't find domain for vol 2.\n"));
}

}  // namespace
