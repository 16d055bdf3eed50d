// Opening documents by special name or docid, and the Alt-X exit confirmation.
#include <cstdint>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "nav_fixture.h"
#include "navigation/navigation_state.h"
#include "navigation/special_docs.h"
#include "screen/keys.h"
#include "support/case_names.h"

namespace {

using testing_support::message_text;
using nav_test::shown_title;
using nav_test::titled;
using testing_support::run_keys;

// Two volumes both holding a document "Twin"; b.vol is listed last, so it is searched
// first.
pc::ScriptedBackend& start_on_twins() {
  authoring::Library library;
  // Asking for "a.vol" again adds to the same volume, so it ends up with both "Start" and its own
  // "Twin". The two twins differ in their titles, which is how row 0 tells which was opened.
  titled(library.volume("a.vol", 1), "Start", 'P', "Start").line("start text");
  titled(library.volume("a.vol", 1), "Twin", 'P', "Twin in a");
  titled(library.volume("b.vol", 2), "Twin", 'P', "Twin in b");
  // The order of this list decides the search order. Swapping the entries would make the
  // unqualified names in `SpecialName` open the twin in a.vol.
  return testing_support::start_library(library, "Start", {{1, "a.vol"}, {2, "b.vol"}});
}

struct NameCase {
  const char* name;
  // As read from row 0, hence the leading space where the title's bracket stood.
  const char* title;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class SpecialName : public testing::TestWithParam<NameCase> {};

TEST_P(SpecialName, ResolvesThroughTheVolumes) {
  testing_support::TempDir dir;
  pc::ScriptedBackend& pc = start_on_twins();
  EXPECT_EQ(lumo::open_named_doc(GetParam().name), 1);
  EXPECT_EQ(shown_title(pc), GetParam().title);
}

// Without a volume, both prefixes find the twin in b.vol, which is searched first. A volume in
// parentheses overrides that order, and the a.vol case shows it, since the plain search would stop
// at b.vol.
INSTANTIATE_TEST_SUITE_P(Names, SpecialName,
                         testing::Values(NameCase{"**Twin", " Twin in b"},
                                         NameCase{"***Twin", " Twin in b"},
                                         NameCase{"**(a.vol)Twin", " Twin in a"},
                                         NameCase{"**(b.vol)Twin", " Twin in b"}));

TEST(OpenNamedDoc, ANameNoVolumeHoldsChangesNothing) {
  testing_support::TempDir dir;
  pc::ScriptedBackend& pc = start_on_twins();
  const std::string before = testing_support::window_picture(pc);

  // Three ways to fail: a name in neither volume, a name missing from the volume asked for, and a
  // volume the reader does not have. The last name does exist elsewhere, so a failed volume must
  // not fall back to searching the others.
  for (const char* name : {"**Nowhere", "**(a.vol)Nowhere", "**(c.vol)Twin"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(lumo::open_named_doc(name), 0);
    EXPECT_EQ(testing_support::window_picture(pc), before);
    EXPECT_EQ(message_text(pc), "");
    // Zero is a ring that has been started and is empty; before its first push a `StateRing`
    // counts -1.
    EXPECT_EQ(lumo::history_ring.count(), 0);
  }
  run_keys({lumo::KEY_F6});
  EXPECT_EQ(message_text(pc), "No previous document.");
}

TEST(OpenNamedDoc, ADocidOpensItsDocumentAndIsRecorded) {
  testing_support::TempDir dir;
  authoring::Library library;
  titled(library.volume("a.vol", 1), "Start", 'P', "Start").line("start text");
  titled(library.volume("a.vol", 1), "Other", 'P', "Other");
  pc::ScriptedBackend& pc = testing_support::start_library(library, "Start", {{1, "a.vol"}});
  authoring::Placement other{};
  // The docid below is built from this placement, so a failed lookup has to stop the test before
  // zeros are taken for an address.
  ASSERT_TRUE(library.find("Other", "a.vol", &other));

  // Byte 0 is the character '1', bytes 1 and 2 are the volume number with the high byte first, and
  // the rest start as zero.
  std::uint8_t docid[64] = {'1', static_cast<std::uint8_t>(other.volume >> 8),
                            static_cast<std::uint8_t>(other.volume)};
  // Bytes 3 to 6 take the offset, highest byte first, with shifts of 24, 16, 8 and 0: an offset of
  // 0x1234 is stored as 00 00 12 34.
  for (int k = 0; k < 4; ++k) docid[3 + k] = static_cast<std::uint8_t>(other.offset >> (24 - 8 * k));
  EXPECT_EQ(lumo::open_docid(docid), 1);
  EXPECT_EQ(shown_title(pc), " Other");
  // Coming back to "Start" shows that opening by docid recorded the document it left.
  run_keys({lumo::KEY_F6});
  EXPECT_EQ(shown_title(pc), " Start");
}

TEST(OpenNamedDoc, ADocidThatDoesNotLoadChangesNothing) {
  testing_support::TempDir dir;
  pc::ScriptedBackend& pc = start_on_twins();
  const std::string before = testing_support::window_picture(pc);
  // Well formed, but it names volume 7 while the reader was given volumes 1 and 2.
  const std::uint8_t unknown_volume[64] = {'1', 0x00, 0x07, 0, 0, 0, 2};
  // This form starts with '2' and carries a file name, ended by the zeros that fill the array. The
  // test writes no such file.
  const std::uint8_t missing_file[64] = {'2', 'n', 'o', 'n', 'e', '.', 't', 'x', 't'};

  EXPECT_EQ(lumo::open_docid(unknown_volume), 0);
  EXPECT_EQ(lumo::open_docid(missing_file), 0);
  EXPECT_EQ(testing_support::window_picture(pc), before);
  EXPECT_EQ(lumo::history_ring.count(), 0);
}

// The reader on a one-document library; F2 is a function link to the exit confirmation.
pc::ScriptedBackend& start_for_exit(const char* edition = "LUMO") {
  authoring::Library library;
  titled(library.volume("a.vol", 1), "Start", 'P', "Start")
      .function_key(lumo::KEY_F2, 1)
      .line("start text");
  // The two empty braces only fill the parameters that stand before the edition.
  return testing_support::start_library(library, "Start", {{1, "a.vol"}}, {}, {}, edition);
}

// The parameter is both the edition the reader is started with and the name expected in the
// prompt.
class ExitPrompt : public testing::TestWithParam<const char*> {};

TEST_P(ExitPrompt, AsksWithTheProgramsName) {
  testing_support::TempDir dir;
  pc::ScriptedBackend& pc = start_for_exit(GetParam());
  run_keys({lumo::KEY_ALT_X});  // the script ends while the prompt waits
  EXPECT_EQ(message_text(pc), std::string("Press Y to exit ") + GetParam() + ".");
}

INSTANTIATE_TEST_SUITE_P(Editions, ExitPrompt, testing::Values("LUMO", "ZO"),
                         testing_support::TextCaseName());

// How the confirmation is asked for: Alt-X, or F2, a function link of the document.
constexpr std::uint16_t kAskKeys[] = {lumo::KEY_ALT_X, lumo::KEY_F2};

// "AltX_y", "F2_Esc": the key that asks, then the answer.
std::string ask_and_answer_name(
    const testing::TestParamInfo<std::tuple<std::uint16_t, std::uint16_t>>& info) {
  const auto [ask, answer] = info.param;
  // A key that is not Alt-X is called F2, which holds while `kAskKeys` has just these two.
  std::string name = ask == lumo::KEY_ALT_X ? "AltX_" : "F2_";
  // Test names may hold only letters, digits and underscores, so special keys are spelled out. The
  // default casts the key to a character, which suits 'y', 'Y', 'n' and 'N'; another key without a
  // letter of its own needs a case here.
  switch (answer) {
    case lumo::KEY_ESC: return name + "Esc";
    case lumo::KEY_ENTER: return name + "Enter";
    case lumo::KEY_F1: return name + "F1";
    case 0x115: return name + "AltY";
    default: return name + static_cast<char>(answer);
  }
}

class ExitConfirmed : public testing::TestWithParam<std::tuple<std::uint16_t, std::uint16_t>> {};

TEST_P(ExitConfirmed, EndsTheProgramWithStatusZero) {
  const auto [ask, answer] = GetParam();
  testing_support::TempDir dir;
  start_for_exit();
  // The keys run inside the lambda so that `exit_status_of` can report how the program ended.
  EXPECT_EQ(testing_support::exit_status_of([&] { run_keys({ask, answer}); }), 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, ExitConfirmed,
                         testing::Combine(testing::ValuesIn(kAskKeys),
                                          testing::Values(std::uint16_t{'y'}, std::uint16_t{'Y'})),
                         ask_and_answer_name);

class ExitCancelled : public testing::TestWithParam<std::tuple<std::uint16_t, std::uint16_t>> {};

TEST_P(ExitCancelled, AnyOtherKeyGoesBackToTheDocument) {
  const auto [ask, answer] = GetParam();
  testing_support::TempDir dir;
  pc::ScriptedBackend& pc = start_for_exit();
  // Here -1 stands for a program that did not end, which is why the screen can still be examined
  // afterwards.
  EXPECT_EQ(testing_support::exit_status_of([&] { run_keys({ask, answer}); }), -1);
  EXPECT_EQ(message_text(pc), "Exit cancelled.");
  EXPECT_EQ(shown_title(pc), " Start");
}

// Two ways of asking times six answers make twelve cases. Enter is among them because it must not
// count as a yes, and Alt-Y because it must not pass for a plain Y.
INSTANTIATE_TEST_SUITE_P(
    Answers, ExitCancelled,
    testing::Combine(testing::ValuesIn(kAskKeys),
                     testing::Values(std::uint16_t{'n'}, std::uint16_t{'N'}, lumo::KEY_ESC,
                                     lumo::KEY_ENTER, lumo::KEY_F1,
                                     std::uint16_t{0x115} /* Alt-Y */)),
    ask_and_answer_name);

}  // namespace
