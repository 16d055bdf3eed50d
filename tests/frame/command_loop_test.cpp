// The command loop: the edition's F9 binding, key names, the order of the four
// dispatchers, and the type-ahead discard (what each key does: key_effects_test.cpp).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "commands/color_dialog.h"
#include "commands/print_command.h"
#include "commands/save_document.h"
#include "frame/command_loop.h"
#include "frame/frame_state.h"
#include "frame/startup.h"
#include "frame/version_message.h"
#include "navigation/history.h"
#include "navigation/link_selection.h"
#include "navigation/special_docs.h"
#include "screen/bios_services.h"
#include "screen/fatal.h"
#include "screen/keyboard.h"
#include "screen/keys.h"
#include "screen/message_line.h"
#include "screen/notices.h"
#include "settings/settings_state.h"
#include "support/library_fixture.h"
#include "support/reader_fixture.h"
#include "support/temp_dir.h"
#include "window/movement.h"
#include "window/paging.h"
#include "window/window_geometry.h"

namespace {

// Checks how a key finds its action, first on the key table and the key names alone and then
// through the running command loop. The loop tests write a small library, start the reader on its
// entry document, feed it keys with run_keys and read the outcome from the screen, the message
// line and the bell count. Together they pin the order in which a key is offered: the document's
// own key links, the configuration's key definitions, letter selection, and last the key table. A
// test that rebinds a key does so after start_reader.
TEST(KeyTable, F9SavesOnlyInTheViewerEdition) {
  for (const char* name : {"ZO", "zo", "LUMO", "ZOO"}) {
    lumo::prog_name = name;
    // The table depends on prog_name, so it is built again for each name. The name must match
    // exactly: "zo" and "ZOO" leave F9 invalid just as "LUMO" does.
    lumo::key_table_init();
    const bool viewer = std::strcmp(name, "ZO") == 0;
    EXPECT_EQ(viewer ? lumo::save_cmd : lumo::invalid_key, lumo::key_table[lumo::KEY_F9]) << name;
  }
}

// The name is two bytes and a NUL. The first byte is 1 for a character key and 2 for an extended
// one, and the second is the character or the scan code: F1 is key 315 = 256 + 59, and 59 is 0x3b.
TEST(KeyName, CharacterAndExtendedKeys) {
  char name[3];
  lumo::key_name(lumo::KEY_ENTER, name);
  EXPECT_EQ(std::string("\x01\x0d", 2), std::string(name, 2));
  EXPECT_EQ(0, name[2]);
  lumo::key_name(lumo::KEY_F1, name);
  EXPECT_EQ(std::string("\x02\x3b", 2), std::string(name, 2));
}

// Scenarios: "start" binds F5 by a key link of its own; "plain" binds nothing.
void dispatch_library(const std::string& entry, const testing_support::KeyDefinitions& keydefs) {
  testing_support::write_one_volume(
      entry,
      [](authoring::Volume& v) {
        v.add("start").key(lumo::KEY_F5, "linked").line("Start document.");
        v.add("plain").line("Plain document.");
        v.add("linked").line("Reached by the key link.");
        v.add("defined").line("Reached by the key definition.");
        v.add("lettered").line("Reached by a letter key definition.");
      },
      keydefs);
}

TEST(Dispatch, DocumentKeyLinkBeatsTheKeyDefinition) {
  testing_support::TempDir dir;
  // 319 is F5, so the key has both a link in "start" and a definition, and the link must win.
  dispatch_library("start", {{319, "defined"}});
  auto& pc = testing_support::start_reader();
  testing_support::run_keys({lumo::KEY_F5});
  EXPECT_EQ("Reached by the key link.", pc.row_trimmed(0));
}

TEST(Dispatch, KeyDefinitionReplacesTheKeyTable) {
  testing_support::TempDir dir;
  dispatch_library("plain", {{319, "defined"}});
  auto& pc = testing_support::start_reader();
  testing_support::run_keys({lumo::KEY_F5});
  EXPECT_EQ("Reached by the key definition.", pc.row_trimmed(0));
}

TEST(Dispatch, KeyDefinitionForALetterBeatsLetterSelection) {
  testing_support::TempDir dir;
  // 65 is the character 'A', which letter selection would take if the definition were not asked
  // first.
  dispatch_library("plain", {{65, "lettered"}});
  auto& pc = testing_support::start_reader();
  testing_support::run_keys({'A'});
  EXPECT_EQ("Reached by a letter key definition.", pc.row_trimmed(0));
}

TEST(Dispatch, KeyDefinitionThatDoesNotResolveFallsThroughSilently) {
  testing_support::TempDir dir;
  // 315 is F1 and no document is called "nowhere". The failed lookup adds no message of its own;
  // the one shown comes from the key table's entry for F1.
  dispatch_library("plain", {{315, "nowhere"}});
  auto& pc = testing_support::start_reader();
  testing_support::run_keys({lumo::KEY_F1});
  EXPECT_EQ("Plain document.", pc.row_trimmed(0));
  EXPECT_EQ("Invalid key.", testing_support::message_text(pc));
}

TEST(Dispatch, LettersAndDigitsNeverReachTheKeyTable) {
  testing_support::TempDir dir;
  dispatch_library("plain", {});
  auto& pc = testing_support::start_reader();
  // Bells are counted from here, so each refused key must add exactly one.
  int bells = pc.bells();
  for (std::uint16_t key : {std::uint16_t{'q'}, std::uint16_t{'Z'}, std::uint16_t{'7'}}) {
    // Even a letter bound in the table goes to letter selection first, which finds no
    // link table in this document.
    lumo::key_table[key] = [] { lumo::show_message("from the key table"); };
    testing_support::run_keys({key});
    EXPECT_EQ("Invalid selection.", testing_support::message_text(pc)) << key;
    EXPECT_EQ(++bells, pc.bells()) << key;
  }
  // '!' is neither a letter nor a digit, so letter selection passes it on and the same kind of
  // binding now runs.
  lumo::key_table['!'] = [] { lumo::show_message("from the key table"); };
  testing_support::run_keys({'!'});
  EXPECT_EQ("from the key table", testing_support::message_text(pc));
}

TEST(Dispatch, UnboundKeysAndTheMinusKeyReachTheKeyTable) {
  testing_support::TempDir dir;
  dispatch_library("plain", {});
  auto& pc = testing_support::start_reader();
  testing_support::run_keys({lumo::KEY_F1});
  EXPECT_EQ("Invalid key.", testing_support::message_text(pc));
  EXPECT_EQ(1, pc.bells());
  testing_support::run_keys({lumo::KEY_MINUS});
  // Only one document has been shown so far, so there is nothing to go back to.
  EXPECT_EQ("No previous document.", testing_support::message_text(pc));
}

TEST(Dispatch, KeysTypedAheadAreDiscarded) {
  testing_support::TempDir dir;
  dispatch_library("plain", {});
  auto& pc = testing_support::start_reader();
  // Only F1 is an awaited key. Had the minus key typed ahead been run as well, the message would
  // be "No previous document." and not the one from F1.
  pc.press(lumo::KEY_F1);
  pc.type_ahead(lumo::KEY_MINUS);
  pc.type_ahead(lumo::KEY_F5);
  testing_support::run_keys({});
  EXPECT_EQ(0u, pc.keys_left());
  EXPECT_EQ("Invalid key.", testing_support::message_text(pc));
  EXPECT_EQ(1, pc.bells());
}

TEST(Dispatch, EachKeyClearsTheMessageLineFirst) {
  testing_support::TempDir dir;
  dispatch_library("plain", {});
  auto& pc = testing_support::start_reader();
  // The binding does nothing, so if the message of F1 is gone afterwards, the loop itself cleared
  // it.
  lumo::key_table['!'] = [] {};
  testing_support::run_keys({lumo::KEY_F1, '!'});
  // The cleared line holds 72 blanks and then the help hint, in columns 72 to 78.
  EXPECT_EQ(std::string(72, ' ') + "F1-HELP", pc.row_trimmed(24));
  EXPECT_EQ(1, pc.bells());
  EXPECT_EQ(24, pc.cursor_row());
  EXPECT_EQ(1, pc.cursor_col());
}

}  // namespace
