// fuzz_make_seeds OUT [DEMO_DIR]: writes the seed corpora of the fuzz targets into
// OUT/<target>/, made by the volume writer and the reader itself: the fuzz library and
// odd-text variants of it, key walks, configurations, colours files the colour
// dialogue saved, print settings, key decoder events, and lumovol sources (the demo
// library's .lsrc files when DEMO_DIR is given).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_harness.h"
#include "fuzz_library.h"
#include "screen/keys.h"

namespace {

namespace fs = std::filesystem;
using Keys = std::vector<std::uint16_t>;

// Set once by main, before the first seed is written. It holds an absolute path, so a seed lands
// in the same folder even if the current directory changes while saved_colors runs the reader in
// the work directory.
fs::path out_dir;

// Makes the target's folder on first use and replaces a seed of the same name, so a second run
// over the same OUT refreshes the corpus. Binary mode matters because the seeds hold NUL bytes,
// key codes and code page text that must arrive unaltered.
void seed(const std::string& target, const std::string& name, const std::string& bytes) {
  fs::create_directories(out_dir / target);
  std::ofstream out(out_dir / target / name, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Puts the mark between sections but not before the first or after the last. An empty section
// still counts: {defaults, "", ""} becomes the defaults followed by two marks, which splits back
// into three sections.
std::string join(const std::vector<std::string>& sections) {
  std::string all;
  for (std::size_t i = 0; i < sections.size(); ++i) {
    if (i) all += fuzz::SECTION_MARK;
    all += sections[i];
  }
  return all;
}

// Reads the file byte for byte. A file that can't be opened gives an empty string, so callers that
// must tell missing from empty check fs::exists first.
std::string read_all(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

Keys text_keys(const std::string& text) {
  Keys keys;
  // The cast keeps a byte above 0x7F from being sign-extended where char is signed: 0x82 becomes
  // key 0x0082, not 0xFF82.
  for (const char ch : text) keys.push_back(static_cast<std::uint8_t>(ch));
  return keys;
}

// Takes the left side by value and appends to that copy, so a chain of key lists reads in the
// order the keys are typed and leaves its operands unchanged.
Keys operator+(Keys a, const Keys& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The colours file the colour dialogue writes after these moves.
std::string saved_colors(const Keys& moves) {
  // The result comes from a real run of the reader, so the seed has whatever format the dialogue
  // writes. The work directory is cleared first so that a colours file saved by an earlier call is
  // neither loaded at start-up nor read back as this one's result.
  fuzz::enter_work_dir();
  fuzz::clear_work_dir();
  fuzz::put_files(fuzz::well_formed_library());
  // Alt-F9 opens the dialogue and F10 saves, so the moves must stay inside the dialogue: a key
  // that closes it would leave the final F10 nothing to save.
  fuzz::run_reader({}, "LUMO", false, Keys{lumo::KEY_ALT_F9} + moves + Keys{lumo::KEY_F10});
  const std::string colors = read_all("colors.vyt");
  fuzz::end_input();
  return colors;
}

void volume_seeds() {
  const fuzz::Files& library = fuzz::well_formed_library();
  seed("volume", "main.vol", library.at("main.vol"));
  seed("volume", "help.vol", library.at("help.vol"));
  seed("lumovol_inspect", "main.vol", library.at("main.vol"));
  seed("lumovol_inspect", "help.vol", library.at("help.vol"));
  // The loop number seeds the generator, so each odd library starts from its own fixed state
  // rather than from a random one.
  for (int n = 1; n <= 3; ++n) {
    fuzz::Rng rng(static_cast<std::uint64_t>(n));
    const fuzz::Files odd = fuzz::seed_library(rng, true, {"7 0", "99999999999", "1000 4"});
    // An odd library may come without main.vol; at() would then throw and end the whole seeding,
    // so that number is skipped.
    if (!odd.count("main.vol")) continue;
    seed("volume", "odd" + std::to_string(n) + ".vol", odd.at("main.vol"));
    seed("lumovol_inspect", "odd" + std::to_string(n) + ".vol", odd.at("main.vol"));
  }
}

// Each input has two sections: the volume, then one flag byte with the encoded keys directly
// behind it.
void reading_seeds() {
  using namespace lumo;
  const std::string vol = fuzz::well_formed_library().at("main.vol");
  // Built with the count constructor because a literal "\0" converts to an empty string; the flag
  // byte would vanish and the first key byte would be taken in its place.
  const std::string lumo_flags(1, '\0'), zo_flags(1, '\1'), mono_flags(1, '\2');
  seed("reading", "walk", join({vol, lumo_flags + fuzz::bytes_for_keys(fuzz::document_walk())}));
  seed("reading", "print", join({vol, lumo_flags + fuzz::bytes_for_keys({KEY_F5, 'D', KEY_SHIFT_F5, KEY_F5})}));
  seed("reading", "colours", join({vol, lumo_flags + fuzz::bytes_for_keys({KEY_ALT_F9, KEY_RIGHT, KEY_DOWN,
                                                                           KEY_RIGHT, KEY_F10, KEY_ALT_F9,
                                                                           KEY_UP, KEY_ESC})}));
  // The same file name is typed at both F9 prompts, so the second save can meet the file made by
  // the first; the closing 'y' is there to answer a question about it.
  seed("reading", "zo-save",
       join({vol, zo_flags + fuzz::bytes_for_keys(Keys{'D', KEY_F9} + text_keys("saved.txt") +
                                                  Keys{KEY_ENTER, KEY_F6, KEY_F9} + text_keys("saved.txt") +
                                                  Keys{KEY_ENTER, 'y'})}));
  seed("reading", "mono", join({vol, mono_flags + fuzz::bytes_for_keys({'A', KEY_DOWN, KEY_ENTER, KEY_ESC})}));
  seed("reading", "exit", join({vol, lumo_flags + fuzz::bytes_for_keys({'C', KEY_ALT_X, 'y'})}));
  // Three searches: "word", then F7 confirmed with Enter and no typing, then "zzz" after End has
  // moved to the end of the document.
  seed("reading", "search",
       join({vol, lumo_flags + fuzz::bytes_for_keys(Keys{'D', KEY_F7} + text_keys("word") +
                                                    Keys{KEY_ENTER, KEY_F7, KEY_ENTER, KEY_END, KEY_F7} +
                                                    text_keys("zzz") + Keys{KEY_ENTER})}));
}

void plain_seeds() {
  using namespace lumo;
  const fuzz::Files& library = fuzz::well_formed_library();
  const std::string notes = library.at("notes.txt"), bar = library.at("bar.idx");
  const std::string walk = fuzz::bytes_for_keys(fuzz::document_walk());
  // 300 entries and, below, 400 lines make both files far longer than a screen, so paging and End
  // have somewhere to go. Every entry leads to the same notes.txt.
  std::string long_bar = "|Long bar index\n";
  for (int i = 0; i < 300; ++i) long_bar += "Entry " + std::to_string(i) + " | notes.txt\n";
  std::string long_plain;
  for (int i = 0; i < 400; ++i) long_plain += "Plain line " + std::to_string(i) + " with the word.\n";
  seed("plain", "walk", join({notes, bar, walk}));
  seed("plain", "long", join({long_plain, long_bar, walk}));
  // The rewrite seeds have five sections: both files, keys, a replacement, and keys typed after
  // it. The replacement starts with a byte that goes with the file it stands for: 0 before the bar
  // index here, 1 before the notes in the next seed.
  seed("plain", "rewrite-bar", join({notes, long_bar, fuzz::bytes_for_keys({KEY_PGDN, KEY_DOWN, KEY_F2, KEY_PGDN}),
                                     std::string(1, '\0') + bar,
                                     fuzz::bytes_for_keys({KEY_F6, KEY_UP, KEY_DOWN, KEY_ENTER, KEY_END})}));
  seed("plain", "rewrite-plain",
       join({long_plain, bar, fuzz::bytes_for_keys({KEY_DOWN, KEY_ENTER, KEY_END}), std::string(1, '\1') + notes,
             fuzz::bytes_for_keys({KEY_PGUP, KEY_UP, KEY_HOME, KEY_END, KEY_F6})}));
}

void config_seeds(const fs::path& demo) {
  seed("config", "library.cfg", fuzz::LIBRARY_CONFIG);
  seed("config", "two-domains.cfg",
       "Config\nentry menu\nkeydefs\n315 list\nendkeydefs\n"
       "domain main\nentry menu\nkeydefs\n316 index\n317 @notes.txt\nendkeydefs\nvolumes\n7 main.vol\nendvolumes\n"
       "enddomain\ndomain help\nentry helpdoc\nvolumes\n1000 help.vol\nendvolumes\nenddomain\nendconfig\n");
  // The demo folder is optional and may lack a configuration, so this seed is written only when
  // the file is there.
  if (!demo.empty() && fs::exists(demo / "lumo.cfg")) seed("config", "demo.cfg", read_all(demo / "lumo.cfg"));
}

void settings_seeds() {
  using namespace lumo;
  // With no moves the dialogue is opened and saved at once, which gives the colours file for
  // unchanged colours.
  const std::string defaults = saved_colors({});
  const std::string changed = saved_colors({KEY_RIGHT, KEY_RIGHT, KEY_DOWN, KEY_DOWN, KEY_LEFT});
  const std::string prm = "topmargin 2\nbottommargin 3\nleftmargin 5\nlinesperpage 20\nprintdevice lpt2\n";
  const std::string hdr = "A header for the printout\n\n";
  seed("settings", "defaults", join({defaults, "", ""}));
  seed("settings", "changed", join({changed, prm, hdr}));
  // The only settings seed with a fourth section. Five lines to a page together with pagepause
  // make pauses come early, and the spaces and Esc after F5 are keys to answer them.
  seed("settings", "pause", join({defaults, "pagepause\nnoreadytest\nlinesperpage 5\nprintdevice com1\n", hdr,
                                  fuzz::bytes_for_keys({'D', KEY_F5, ' ', ' ', KEY_ESC})}));
  // Keeps just the first seven bytes of a colours file, a truncated one, beside print settings
  // with a split keyword, an unknown one and a value that is not a number.
  seed("settings", "bad-lines", join({changed.substr(0, 7), "top margin 1\nunknown 3\nleftmargin x\n", ""}));
}

void key_seeds() {
  // Events: 0 + little-endian function-key value, 1|len<<2 + terminfo name, 2 + a
  // character in three bytes, 3 the escape delay.
  auto character = [](char32_t c) {
    // Low byte first: 0x2500 becomes 02 00 25 00. The braces build the string from a list of
    // characters, so zero bytes are kept.
    return std::string{'\x02', static_cast<char>(c & 0xFF), static_cast<char>((c >> 8) & 0xFF),
                       static_cast<char>((c >> 16) & 0xFF)};
  };
  // The shift binds tighter than the or, so the low two bits hold the event kind 1 and the upper
  // six the length: "kUP5" has 4 characters, giving 1 | 16 = 17. A name can therefore have at most
  // 63 characters.
  auto named = [](const std::string& name) { return static_cast<char>(1 | name.size() << 2) + name; };
  auto curses_key = [](int key) {
    // Two bytes, low first: 0x109 becomes 00 09 01.
    return std::string{'\0', static_cast<char>(key & 0xFF), static_cast<char>((key >> 8) & 0xFF)};
  };
  seed("keys", "typing", character('a') + character('Z') + character(0xE9) + character(0x2500) + character('\r'));
  // Sets an Esc with a character right behind it against one followed by the delay event, and ends
  // on Esc O, the start of a sequence that never completes.
  seed("keys", "alt", character(0x1B) + character('x') + character(0x1B) + "\x03" + character(0x1B) + character('O'));
  // Two whole escape sequences fed one character at a time, Esc [1;5A and Esc O P, with the delay
  // event only after the last.
  seed("keys", "sequence", character(0x1B) + character('[') + character('1') + character(';') + character('5') +
                               character('A') + character(0x1B) + character('O') + character('P') + "\x03");
  seed("keys", "names", named("kUP5") + named("kDN3") + named("kRIT7") + named("kf13") + named("kEND5"));
  seed("keys", "function", curses_key(0x109) + curses_key(0x102) + curses_key(0x152) + curses_key(0x107) +
                               character(0x1B) + curses_key(0x10A));
}

void lumovol_seeds(const fs::path& demo) {
  seed("lumovol_build", "small",
       join({"@volume out.vol\n@doc menu menu\n@link A plain\n@link Q :exit\n[Menu]\n<A> Plain  <Q> Leave\n"
             "@doc plain\nSome [highlighted] text.\n@doc list list\n@ref Plain | plain\n",
             ""}));
  if (demo.empty()) return;
  // A missing configuration becomes an empty section, so the input still has its two sections.
  const std::string config = fs::exists(demo / "lumo.cfg") ? read_all(demo / "lumo.cfg") : "";
  for (const auto& entry : fs::directory_iterator(demo)) {
    if (entry.path().extension() != ".lsrc") continue;
    seed("lumovol_build", entry.path().stem().string(), join({read_all(entry.path()), config}));
  }
}

// The web edition of the fuzz library, with and without odd text; source round trips
// from the build seeds; text files in each code page.
void web_and_text_seeds(const fs::path& demo) {
  const fuzz::Files& library = fuzz::well_formed_library();
  seed("lumovol_html", "library", join({"", library.at("main.vol"), library.at("bar.idx"), library.at("notes.txt")}));
  fuzz::Rng rng(7);
  const fuzz::Files odd = fuzz::seed_library(rng, true);
  // substr(7) drops the first seven characters of the configuration, the length of a "Config\n"
  // line, and the line with a title takes their place. Byte 0x82 is an e acute in code page 437,
  // so the title and the notes hold text that is not valid UTF-8.
  if (odd.count("main.vol"))
    seed("lumovol_html", "odd", join({"Config: Caf\x82 library\n" + std::string(fuzz::LIBRARY_CONFIG).substr(7),
                                      odd.at("main.vol"), odd.at("bar.idx"), "r\x82sum\x82\n"}));
  // The 3 on the @volume line matches the "3 out.vol" entry in the configuration, so the volume
  // has the same number in both.
  seed("lumovol_source", "small",
       join({"@volume out.vol 3\n@doc menu menu\n@link A plain\n@link Q :exit\n@key F6 list\n[Menu]\n"
             "<A> Plain  <Q> Leave \xC2\xA7\n@doc plain\nSome [highlighted] text.\n@doc list list\n@ref plain    Plain\n",
             "Config\nentry menu\ndomain d\nentry menu\nvolumes\n3 out.vol\nendvolumes\nenddomain\nendconfig\n"}));
  // The demo's sources link into each other's volumes: one input holds them all.
  if (!demo.empty()) {
    std::vector<fs::path> sources;
    for (const auto& entry : fs::directory_iterator(demo))
      if (entry.path().extension() == ".lsrc") sources.push_back(entry.path());
    // A directory iterator gives entries in no fixed order; sorting makes the joined seed the same
    // from run to run.
    std::sort(sources.begin(), sources.end());
    std::string all;
    for (const fs::path& source : sources) all += read_all(source);
    if (!all.empty() && fs::exists(demo / "lumo.cfg")) seed("lumovol_source", "demo", join({all, read_all(demo / "lumo.cfg")}));
  }
  // The first byte picks the code page, 0 to 3 for 437, 850, 852 and 866 as the seed names say,
  // and the rest is UTF-8 text with characters from that page.
  seed("lumovol_text", "437", std::string(1, '\0') + "caf\xC3\xA9 \xE2\x94\x80\xE2\x94\x80\ttab\n\xC2\xA0nbsp\nlast");
  seed("lumovol_text", "850", std::string(1, '\1') + "\xC2\xA7 \xC2\xB6 \xC3\xB0\n");
  seed("lumovol_text", "852", std::string(1, '\2') + "\xC5\xBDlu\xC5\xA5ou\xC4\x8Dk\xC3\xBD\n");
  seed("lumovol_text", "866", std::string(1, '\3') + "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\n");
}

// The library search over the fuzz library, plain and odd, for phrases it holds.
void library_search_seeds() {
  const fuzz::Files& library = fuzz::well_formed_library();
  // Ranges from a single letter to a phrase meant to find nothing. Each one also becomes part of a
  // seed's file name, so it must not contain a path separator.
  const char* phrases[] = {"the", "Line", "word", "e", "no such phrase"};
  for (const char* phrase : phrases)
    seed("library_search", std::string("plain-") + phrase,
         join({library.at("main.vol"), library.at("notes.txt"), library.at("bar.idx"), phrase}));
  for (int n = 1; n <= 3; ++n) {
    fuzz::Rng rng(static_cast<std::uint64_t>(n));
    const fuzz::Files odd = fuzz::seed_library(rng, true, {"7 0", "1000 4"});
    if (odd.count("main.vol"))
      seed("library_search", "odd" + std::to_string(n),
           join({odd.at("main.vol"), odd.at("notes.txt"), odd.at("bar.idx"), n == 1 ? "x" : n == 2 ? "word" : "a"}));
  }
}

// Pictures for the terminal writer: a screenful with a title and a box, scrolls up and
// down, a row rewritten, the bottom-right cell, a redraw after a clearing; on every
// terminal the target knows, in UTF-8 and in the C locale, in two code pages.
void terminal_seeds() {
  // The helpers below encode the operations that fuzz_terminal_output.cpp decodes, so operand
  // order and ranges must change in both places together.
  auto c = [](int v) { return static_cast<char>(v); };
  // The target takes the operation byte modulo 5, and 3 falls to its default case, a picture sent.
  // A second byte of 4 means cleared, since 4 % 5 == 4. Row 25 is one past the last row and leaves
  // the cursor unplaced.
  auto send = [&](int row, int col, bool cleared) { return std::string{c(3), c(cleared ? 4 : 0), c(row), c(col)}; };
  // The count is read modulo 81, so a text of up to 80 characters, a full row, keeps its length.
  auto run = [&](int row, int col, int attribute, const std::string& text) {
    return std::string{c(0), c(row), c(col), c(attribute), c(static_cast<int>(text.size()))} + text;
  };
  // The target computes byte % 7 - 3, so the distance is stored with 3 added: -2 is sent as 1 and
  // read back as 1 - 3 = -2. Distances from -3 to 3 survive the trip.
  auto scroll = [&](int top, int bottom, int by, int fill) { return std::string{c(1), c(top), c(bottom), c(by + 3), c(fill)}; };
  auto fill = [&](int first, int last, int attribute, char byte) { return std::string{c(2), c(first), c(last), c(attribute), byte}; };
  std::string changes = fill(1, 23, 0x07, ' ') + fill(0, 0, 0x70, ' ') + run(0, 30, 0x70, "A title row") +
                        fill(24, 24, 0x30, ' ') + run(24, 0, 0x30, "F1 Help  Esc Back");
  for (int r = 1; r < 24; ++r) changes += run(r, 0, r % 3 == 0 ? 0x0F : 0x07, "Line " + std::to_string(r) + " of the text");
  changes += run(3, 10, 0x1E, "\xC9\xCD\xCD\xBB \xB0\xB1\xB2\xDB \x82\x15\xF5\xFF\x01") + send(5, 3, false);
  // Scrolling rows 1 to 23 up by one frees row 23, which the run then fills before the picture is
  // sent. The title and the status row stay outside the band.
  changes += scroll(1, 23, 1, 0x07) + run(23, 0, 0x07, "a new last line") + send(23, 15, false);
  // Moving down by two frees rows 1 and 2, but only row 1 gets text, so row 2 shows the fill.
  changes += scroll(1, 23, -2, 0x07) + run(1, 0, 0x4F, "two lines in from the top") + send(25, 0, false);
  // Ten digits from column 70 end in column 79 of row 24, the last cell of the screen. The run of
  // 80 spaces gives a row whose only visible content is its background.
  changes += run(7, 5, 0x87, "blinking") + run(8, 0, 0x70, std::string(80, ' ')) + run(24, 70, 0x2F, "0123456789") +
             send(24, 79, false) + send(0, 0, true) + fill(0, 24, 0x17, ' ') + send(12, 40, false);
  // 0 to 3 go through the four terminals in the C locale and 4 to 7 do the same in UTF-8, all with
  // code page 437. 0x0C and 0x1C are UTF-8 on the first terminal with bits 3-4 equal to 1 and 3,
  // which select 850 and 866.
  for (int setting : {0, 1, 2, 3, 4, 5, 6, 7, 0x0C, 0x1C})
    seed("terminal_output", "setting-" + std::to_string(setting), std::string(1, c(setting)) + changes);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUT [DEMO_DIR]\n", argv[0]);
    return 2;
  }
  // Both arguments are made absolute before any seeding, while relative paths still refer to the
  // caller's directory.
  out_dir = fs::absolute(argv[1]);
  // Without a second argument the path stays empty, which the functions taking it test for to
  // leave out the demo seeds.
  const fs::path demo = argc > 2 ? fs::absolute(argv[2]) : fs::path();
  volume_seeds();
  reading_seeds();
  plain_seeds();
  config_seeds(demo);
  settings_seeds();
  key_seeds();
  lumovol_seeds(demo);
  web_and_text_seeds(demo);
  library_search_seeds();
  terminal_seeds();
  // The work directory is entered again so that the clearing applies there, removing what the
  // reader runs for the colours left behind before the program leaves it.
  fuzz::enter_work_dir();
  fuzz::clear_work_dir();
  fuzz::leave_work_dir();
  return 0;
}
