// The menu key (Esc) and the higher-document stack, as a reader sees them: which
// document comes back and with which view, and how Esc and F6 work together.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "nav_fixture.h"
#include "screen/keys.h"

namespace {

using testing_support::message_text;
using nav_test::shown_title;
using nav_test::titled;
using testing_support::window_picture;
using testing_support::run_keys;

// A link-mode document of 40 lines whose links `labels` stand on text lines 3, 11,
// 19, ... and all lead to `target`.
authoring::Document& long_menu(authoring::Volume& v, const std::string& name,
                               const std::string& title, const std::string& labels,
                               const std::string& target) {
  authoring::Document& menu = titled(v, name, 'M', title);
  for (int line = 0; line < 40; ++line) {
    const std::size_t link = static_cast<std::size_t>(line / 8);
    if (line % 8 == 3 && link < labels.size()) {
      const std::string label(1, labels[link]);
      menu.label(label, target).line("  <" + label + "> to " + target + " from line " + std::to_string(line));
    } else {
      // The title is repeated in the text so that pictures of two menus differ on scrolled pages
      // as well.
      menu.line(title + " text line " + std::to_string(line));
    }
  }
  return menu;
}

void long_plain(authoring::Volume& v, const std::string& name, const std::string& title) {
  authoring::Document& doc = titled(v, name, 'P', title);
  // Sixty lines are more than two windows, so PgDn has somewhere to go.
  for (int line = 0; line < 60; ++line) doc.line(title + " plain line " + std::to_string(line));
}

// The menu's volume number is 1000, which makes it a document Esc can return to; Story in volume 1
// is not one. Both views are scrolled before they are left, so a fresh opening of either would not
// match its picture.
TEST(MenuKey, EscReturnsToTheMenuAsItWasLeftAndF6ToWhereEscWasPressed) {
  testing_support::TempDir dir;
  authoring::Library library;
  long_menu(library.volume("menu.vol", 1000), "Menu", "Main menu", "ABCDE", "Story");
  long_plain(library.volume("docs.vol", 1), "Story", "Story");
  pc::ScriptedBackend& pc =
      testing_support::start_library(library, "Menu", {{1000, "menu.vol"}, {1, "docs.vol"}});

  run_keys({lumo::KEY_PGDN, lumo::KEY_DOWN});
  const std::string menu_left = window_picture(pc);
  ASSERT_EQ(testing_support::selected_rows(pc).size(), 1u) << menu_left;
  run_keys({lumo::KEY_ENTER, lumo::KEY_PGDN});
  ASSERT_EQ(shown_title(pc), " Story");
  const std::string story_left = window_picture(pc);

  run_keys({lumo::KEY_ESC});
  EXPECT_EQ(window_picture(pc), menu_left);
  // Esc comes back without a message, unlike F6 below.
  EXPECT_EQ(message_text(pc), "");

  // This works only if Esc itself records the document it leaves, with its view, in the history.
  run_keys({lumo::KEY_F6});
  EXPECT_EQ(window_picture(pc), story_left);
  EXPECT_EQ(message_text(pc), "Previous document.");
}

TEST(MenuKey, PlusActsAsEsc) {
  testing_support::TempDir dir;
  authoring::Library library;
  long_menu(library.volume("menu.vol", 1000), "Menu", "Main menu", "A", "Story");
  long_plain(library.volume("docs.vol", 1), "Story", "Story");
  pc::ScriptedBackend& pc =
      testing_support::start_library(library, "Menu", {{1000, "menu.vol"}, {1, "docs.vol"}});

  run_keys({'A', lumo::KEY_PLUS});
  EXPECT_EQ(shown_title(pc), " Main menu");
}

// No link is followed here, so nothing has been put on the stack. Esc must then undo the PgDn and
// the Down and show the picture taken before them.
TEST(MenuKey, EscWithAnEmptyStackShowsTheDocumentAsItWasOnArrival) {
  testing_support::TempDir dir;
  authoring::Library library;
  long_menu(library.volume("menu.vol", 1000), "Menu", "Main menu", "ABCDE", "Menu");
  pc::ScriptedBackend& pc = testing_support::start_library(library, "Menu", {{1000, "menu.vol"}});
  const std::string on_arrival = window_picture(pc);

  run_keys({lumo::KEY_PGDN, lumo::KEY_DOWN, lumo::KEY_ESC});
  EXPECT_EQ(window_picture(pc), on_arrival);
}

TEST(MenuKey, LeavingMForDAndBackTwiceKeepsOneStateOfM) {
  // M's link A stands on the first page only, so after PgDn no link is on the screen
  // and typing A leaves the view of M as it is.
  testing_support::TempDir dir;
  authoring::Library library;
  long_menu(library.volume("m.vol", 1000), "M", "Doc M", "A", "D");
  // Both volume numbers are at least 1000, so M and D both count as menus and either could be kept
  // on the stack.
  long_menu(library.volume("d.vol", 1001), "D", "Doc D", "A", "M");
  pc::ScriptedBackend& pc =
      testing_support::start_library(library, "M", {{1000, "m.vol"}, {1001, "d.vol"}});

  // The first A leads to D, the second follows D's own link back to M, and PgDn gives M a view
  // that differs from the one it was first left with.
  run_keys({'A', 'A', lumo::KEY_PGDN});
  ASSERT_EQ(shown_title(pc), " Doc M");
  const std::string m_last_left = window_picture(pc);
  run_keys({'A'});
  ASSERT_EQ(shown_title(pc), " Doc D");

  run_keys({lumo::KEY_ESC});
  // The later, scrolled state must have replaced the earlier one; an old state left behind would
  // bring back M's first page on this Esc or the next.
  EXPECT_EQ(window_picture(pc), m_last_left);
  // Had D stayed on the stack, this Esc would go to D.
  run_keys({lumo::KEY_ESC});
  // With the stack empty Esc shows the view M had on arrival, and M last arrived by Esc, so that
  // is the scrolled view and not the top.
  EXPECT_EQ(window_picture(pc), m_last_left);
}

TEST(MenuKey, F6PutsTheDocumentItLeavesOnTheStack) {
  testing_support::TempDir dir;
  authoring::Library library;
  long_menu(library.volume("m.vol", 1000), "M", "Doc M", "A", "D");
  long_menu(library.volume("m.vol", 1000), "D", "Doc D", "B", "M");
  pc::ScriptedBackend& pc = testing_support::start_library(library, "M", {{1000, "m.vol"}});

  // D is scrolled before F6 leaves it, so that the Esc below must restore its view and not just
  // its title.
  run_keys({'A', lumo::KEY_PGDN});
  const std::string d_left = window_picture(pc);
  run_keys({lumo::KEY_F6});
  ASSERT_EQ(shown_title(pc), " Doc M");
  // Were D not put on the stack by F6, this Esc would leave Doc M on the screen.
  run_keys({lumo::KEY_ESC});
  EXPECT_EQ(window_picture(pc), d_left);
}

// Tests the limit itself, 999 against 1000. Sub is in link mode like Top, so only its volume
// number keeps it off the stack, and Esc from Leaf goes past it to Top.
TEST(MenuKey, DocumentsOfVolumesBelowOneThousandAreNotMenus) {
  testing_support::TempDir dir;
  authoring::Library library;
  long_menu(library.volume("menu.vol", 1000), "Top", "Top menu", "A", "Sub");
  long_menu(library.volume("docs.vol", 999), "Sub", "Sub menu", "A", "Leaf");
  long_plain(library.volume("docs.vol", 999), "Leaf", "Leaf");
  pc::ScriptedBackend& pc =
      testing_support::start_library(library, "Top", {{1000, "menu.vol"}, {999, "docs.vol"}});

  run_keys({'A', 'A'});
  ASSERT_EQ(shown_title(pc), " Leaf");
  run_keys({lumo::KEY_ESC});
  EXPECT_EQ(shown_title(pc), " Top menu");
}

// The list is in volume 1000, so here the volume number would admit it and its kind 'L' alone
// rules it out.
TEST(MenuKey, EscPassesOverDocumentsThatAreNotInLinkMode) {
  testing_support::TempDir dir;
  authoring::Library library;
  authoring::Volume& v = library.volume("menu.vol", 1000);
  long_menu(v, "Top", "Top menu", "A", "List");
  titled(v, "List", 'L', "List page").reference("on to the leaf", "Leaf");
  long_plain(v, "Leaf", "Leaf");
  pc::ScriptedBackend& pc = testing_support::start_library(library, "Top", {{1000, "menu.vol"}});

  // A follows the link to the list, and Enter then takes the list's only reference.
  run_keys({'A', lumo::KEY_ENTER});
  ASSERT_EQ(shown_title(pc), " Leaf");
  run_keys({lumo::KEY_ESC});
  EXPECT_EQ(shown_title(pc), " Top menu");
  // The list was dropped on the way: a second Esc finds the stack empty.
  run_keys({lumo::KEY_ESC});
  EXPECT_EQ(shown_title(pc), " Top menu");
}

}  // namespace
