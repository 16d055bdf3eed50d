// The small library the fuzz targets start from: a menu, an index, a list, a plain and
// a long document, plain files and a bar index file, optionally with odd lines of text
// (NUL, lone CR, trailing backslash, lone '[', '<' at the line end, lines over 4 KB,
// reference lines with odd digits) mixed into its documents.
#include "fuzz_library.h"

#include <string>

#include "authoring/volume_writer.h"
#include "fuzz_harness.h"
#include "screen/keys.h"

namespace fuzz {

namespace {

// Takes one draw from the generator for each byte. The result can hold NUL, CR, LF or 1Eh, so a
// line made from it may break into several.
std::string random_bytes(Rng& rng, std::size_t n) {
  std::string out(n, '\0');
  for (char& ch : out) ch = static_cast<char>(rng() & 0xFF);
  return out;
}

// The length is drawn first, from 0 to max_len inclusive, so the result can be empty: digits(rng,
// 14) gives 0 to 14 digits.
std::string digits(Rng& rng, int max_len) {
  std::string out;
  const int n = static_cast<int>(rng() % (max_len + 1));
  for (int i = 0; i < n; ++i) out += static_cast<char>('0' + rng() % 10);
  return out;
}

// One line of text that a careless author or a damaged file could produce, with its LF
// (or without one, now and then).
std::string odd_line(Rng& rng) {
  std::string line;
  switch (rng() % 26) {
    // Built by appending, because a literal with a NUL inside would end at the NUL when turned
    // into a std::string.
    case 0: line = std::string("nul") + '\0' + "after"; break;
    case 1: line = "cr without lf\rmore"; break;
    case 2: line = "backslash at end\\"; break;
    case 3: line = "\\"; break;
    case 4: line = "lone [ bracket"; break;
    case 5: line = "["; break;
    case 6: line = "mark at end <"; break;
    case 7: line = "<"; break;
    case 8: line = "<ABCDEFGHIJ> too long a name"; break;
    case 9: line = std::string(4096 + rng() % 3000, 'x'); break;
    // 4095 to 4098 bytes before the LF, so the line ends just short of, on or just past 4096.
    case 10: line = std::string(4095 + rng() % 4, 'y'); break;
    case 11: line = "\x1e" "Odd\r" + digits(rng, 14) + static_cast<char>(rng() & 0xFF) + digits(rng, 8); break;
    case 12: line = "\x1e"; break;
    case 13: line = "\x1e\r"; break;
    case 14: line = "\x1eno cr " + digits(rng, 6); break;
    // The colon is the twelfth character, with 0 to 2 spaces after it.
    case 15: line = "colon line :" + std::string(rng() % 3, ' ') + "at twelve"; break;
    case 16: line = std::string(80 + rng() % 300, 'w'); break;
    case 17: line = random_bytes(rng, rng() % 120); break;
    case 18: line = std::string(rng() % 100, '\b') + "backspaces"; break;
    case 19: line = std::string(rng() % 200, '\\'); break;
    case 20: line = "<A><B><C><D><E><F><G><H><I><J><K><L><M><N><O><P><Q><R>"; break;
    case 21: line = std::string(rng() % 90, '[') + std::string(rng() % 90, ']'); break;
    case 22: line = "|bar " + random_bytes(rng, rng() % 70); break;
    case 23: line = std::string(rng() % 2 ? "." : "/") + "q"; break;
    case 24: line = "<A" + std::string(rng() % 100, ' ') + ">"; break;
    default: line = "the word " + std::string(rng() % 79, ' ') + "word"; break;
  }
  // One line in eight gets no LF, so whatever is added next runs on from it.
  if (rng() % 8 != 0) line += '\n';
  return line;
}

// Returns before touching the generator when odd_text is off, so these calls do not shift the
// later draws of the plain library. Otherwise adds 0 to 5 lines through text, since odd_line has
// already settled whether there is an LF.
void maybe_odd(authoring::Document& doc, Rng& rng, bool odd_text) {
  if (!odd_text) return;
  const int n = static_cast<int>(rng() % 6);
  for (int i = 0; i < n; ++i) doc.text(odd_line(rng));
}

std::string plain_text(Rng& rng, bool odd_text) {
  std::string text = "A plain file.\nIt has the word in it.\n";
  if (odd_text) {
    const int n = static_cast<int>(rng() % 6);
    for (int i = 0; i < n; ++i) text += odd_line(rng);
  }
  return text;
}

}  // namespace

// Every choice comes from rng in a fixed sequence, so a draw added or removed here changes
// everything drawn after it, and a seed then stands for a different library.
Files seed_library(Rng& rng, bool odd_text, const std::vector<std::string>& raw_references) {
  Files files;
  authoring::Library library;
  const int slots = odd_text ? static_cast<int>(1 + rng() % 128) : 31;
  // The numbers 7 and 1000 must match the volume lines of LIBRARY_CONFIG. main_vol is still used
  // after help_vol is made, so the library has to keep its volumes in place.
  auto& main_vol = library.volume("main.vol", 7, slots);
  auto& help_vol = library.volume("help.vol", 1000, odd_text ? static_cast<int>(1 + rng() % 8) : 5);

  auto& menu = main_vol.add("menu", 'M');
  // 0x13C is 316 in decimal, the key LIBRARY_CONFIG gives to @notes.txt, so this menu has a target
  // of its own for a key the configuration also defines.
  menu.label("A", "index").label("B", "list").label("C", "plain").label("D", "long")
      .label("E", "helpdoc", "help.vol").label("F", "barlink").label("G", "titles")
      .key(0x13C, "plain").function_label("Q", 2);
  // The edge document is added under the same condition. In the plain library <H> still stands on
  // the page but has no label, and key 361 of LIBRARY_CONFIG names a document that is not there.
  if (odd_text) menu.label("H", "edge");
  menu.line("[Main menu]").line("<A> The index  <B> The list")
      .line("<C> Plain text:  with a colon  <D> A long one").line("<E> Help <F> <G> <H>");
  maybe_odd(menu, rng, odd_text);
  menu.line("<Q> Back");

  auto& index = main_vol.add("index", 'I');
  index.line("[Index]").line("ZZZZ first line");
  for (const char* t : {"plain", "long", "list", "menu"}) {
    index.reference(std::string("   ") + t, t);
    maybe_odd(index, rng, odd_text);
  }
  index.line("Some note  : at column twelve");
  // Each raw target goes between the CR and the LF unchanged, so a caller can pass digits that
  // reference would not write.
  for (const auto& target : raw_references) index.text("\x1eRaw target\r" + target + "\n");

  auto& list = main_vol.add("list", 'L');
  list.line("[List]").reference(" Plain", "plain").reference(" Help", "helpdoc", "help.vol");
  maybe_odd(list, rng, odd_text);

  auto& plain = main_vol.add("plain", 'P');
  plain.line("A plain document with the word.").line("[highlight] and \\[ escaped");
  maybe_odd(plain, rng, odd_text);

  auto& long_doc = main_vol.add("long", 'P');
  long_doc.line("[Long document]");
  for (int i = 0; i < 260; ++i) {
    long_doc.line("Line " + std::to_string(i) + " of the long document, with the word here.");
    // True for i = 25, 75, 125, 175 and 225, which spreads the odd lines over five places.
    if (i % 50 == 25) maybe_odd(long_doc, rng, odd_text);
  }

  auto& barlink = main_vol.add("barlink", 'M');
  barlink.label("A", "menu").line("<A> back to the menu").line(".Q").line("after the end");

  // A header that nearly fills the first buffer, a link block placed late, or a table
  // of hundreds of entries: the edges of the first 4 KB.
  if (odd_text) {
    auto& edge = main_vol.add("edge", "PMIL"[rng() % 4]);
    // One time in three 100 to 399 entries, otherwise 1 to 5.
    const int entries = static_cast<int>(rng() % 3 == 0 ? 100 + rng() % 300 : 1 + rng() % 5);
    for (int i = 0; i < entries; ++i) {
      std::string label(1, static_cast<char>('A' + i % 26));
      // Entries past Z get a second letter, starting at B: i = 26 gives AB, i = 27 gives BB and i
      // = 52 gives AC. ZZ would need i = 675, beyond the largest table, so <ZZ> on the page has no
      // entry.
      if (i >= 26) label += static_cast<char>('A' + (i / 26) % 26);
      edge.label(label, i % 2 ? "menu" : "plain");
    }
    // Sized so the header ends within a few bytes either side of the 4 KB edge.
    const long filler = 4096 - 75 - 9L * entries - static_cast<long>(rng() % 120);
    // With 3 entries the filler is 3994 bytes less 0 to 119. The test for a positive size matters
    // if the entry counts grow: a negative value cast to size_t would ask for a huge string.
    if (rng() % 2 && filler > 0) edge.block('X', std::string(static_cast<std::size_t>(filler), 'x'));
    if (rng() % 4 == 0) edge.link_block_late();
    edge.line("<A> one <B> two <AB> three <ZZ> none");
    maybe_odd(edge, rng, odd_text);
    for (int i = 0; i < static_cast<int>(rng() % 200); ++i) edge.line("edge line <A> " + std::to_string(i));
  }

  // Title lines: none, a few, or more than the window has rows.
  auto& titles = main_vol.add("titles", "PMIL"[rng() % 4]);
  titles.label("A", "menu");
  // Drawn even without odd_text, so the shape of this document in the well-formed library depends
  // on its fixed seed.
  const int title_rows = static_cast<int>(rng() % 4 == 0 ? 20 + rng() % 30 : rng() % 5);
  for (int i = 0; i < title_rows; ++i) titles.line("[Title " + std::to_string(i) + "] <A> word");
  if (rng() % 3) {
    for (int i = 0; i < static_cast<int>(rng() % 40); ++i) {
      titles.line(rng() % 3 ? "\x1e  body " + std::to_string(i) + "\r2 7" : "body <A> word " + std::to_string(i));
    }
  }
  maybe_odd(titles, rng, odd_text);

  help_vol.add("helpdoc", 'P').line("Help text").line("the word");

  std::string error;
  // files is still empty here, so a refused library gives an empty map and put_files then writes
  // nothing.
  if (!library.build(&error)) return files;  // odd lines pushed a header past 4 KB
  for (const char* file : {"main.vol", "help.vol"}) {
    const auto& img = library.image(file);
    files[file] = std::string(img.begin(), img.end());
  }

  files["notes.txt"] = plain_text(rng, odd_text);
  // Covers a bar at the line start, a bar after padding, a bar without padding and a line with
  // none. Both names after the bars are files of this library.
  files["bar.idx"] = "|Bar index\nNotes      | notes.txt\nOther|other.txt\nNo bar here\n";
  files["other.txt"] = plain_text(rng, odd_text) + "\x1a\x1a\x1a";
  // The configuration target writes its own input over this file after put_files.
  files["lumo.cfg"] = LIBRARY_CONFIG;
  return files;
}

}  // namespace fuzz

namespace fuzz {

const Files& well_formed_library() {
  static const Files files = [] {
    // The output of mt19937_64 is fixed by the C++ standard and is reduced with % and &, not a
    // library distribution, so the same seed gives the same draws everywhere.
    Rng rng(1);
    return seed_library(rng, false);
  }();
  return files;
}

// The names are relative, so enter_work_dir must come first. Files with other names stay unless
// clear_work_dir has run.
void put_files(const Files& files) {
  for (const auto& [name, bytes] : files) put_file(name, bytes);
}

}  // namespace fuzz

namespace fuzz {

// A fixed script of 109 keys, below MAX_KEYS, that does not look at which document is on the
// screen.
const std::vector<std::uint16_t>& document_walk() {
  static const std::vector<std::uint16_t> keys = [] {
    using namespace lumo;
    std::vector<std::uint16_t> k = {KEY_END, KEY_PGUP, KEY_HOME, KEY_PGDN, KEY_PGDN, KEY_PGUP};
    for (int i = 0; i < 25; ++i) k.push_back(KEY_DOWN);
    for (int i = 0; i < 25; ++i) k.push_back(KEY_UP);
    for (const std::uint16_t key : {KEY_SPACE, KEY_TAB, KEY_ENTER, KEY_END, KEY_F6, KEY_PGDN, KEY_F6})
      k.push_back(key);
    // A to H are the link letters on the menu page.
    for (char letter = 'A'; letter <= 'H'; ++letter) {
      k.push_back(static_cast<std::uint8_t>(letter));
      k.push_back(KEY_END);
      k.push_back(KEY_F6);
    }
    for (const std::uint16_t key : {KEY_F2, KEY_PGDN, KEY_F3, KEY_DOWN, KEY_DOWN, KEY_ENTER, KEY_F4, KEY_END,
                                    KEY_PGUP, KEY_F6, KEY_F6, KEY_F6})
      k.push_back(key);
    k.push_back(KEY_F7);
    // The plain and long documents, notes.txt and helpdoc all contain this text. F7 and Enter then
    // come again with nothing typed between them.
    for (const char ch : std::string("word")) k.push_back(static_cast<std::uint8_t>(ch));
    for (const std::uint16_t key : {KEY_ENTER, KEY_F7, KEY_ENTER, KEY_ESC, KEY_HOME}) k.push_back(key);
    return k;
  }();
  return keys;
}

}  // namespace fuzz
