// The table of key names: the names lumokeys shows for key codes, each name read back to
// its code, and the key codes of BIOS key words.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <ostream>
#include <set>
#include <string>

#include "keynames/key_names.h"

namespace {

struct ShownName {
  std::uint16_t code;
  const char* name;  // "" when the key has no name
};

std::ostream& operator<<(std::ostream& out, const ShownName& shown) {
  return out << "key " << std::hex << shown.code << " shown as \"" << shown.name << '"';
}

// Each kind of name at the edges of its range, and the codes between the ranges that have none.
TEST(KeyNames, ShowsEachKindOfKeyByItsName) {
  const ShownName cases[] = {
      {0x00, ""},           {0x01, "Ctrl-A"},     {0x02, "Ctrl-B"},      {0x08, "Backspace"},
      {0x09, "Tab"},        {0x0D, "Enter"},      {0x1A, "Ctrl-Z"},      {0x1B, "Esc"},
      {0x1C, "Ctrl-\\"},           {0x20, "Space"},      {0x21, "'!'"},         {0x27, "'''"},
      {0x41, "'A'"},        {0x61, "'a'"},        {0x7E, "'~'"},         {0x1F, "Ctrl-_"},      {0x7F, ""},
      {0x80, "Alt-Keypad 128"},           {0xFF, "Alt-Keypad 255"},           {0x100, ""},           {0x103, "Ctrl-@"},
      {0x10F, "Shift-Tab"}, {0x110, "Alt-Q"},     {0x111, "Alt-W"},      {0x119, "Alt-P"},
      {0x11A, ""},          {0x11E, "Alt-A"},     {0x126, "Alt-L"},      {0x127, ""},
      {0x12C, "Alt-Z"},     {0x132, "Alt-M"},     {0x133, ""},           {0x13B, "F1"},
      {0x144, "F10"},       {0x14C, "Keypad 5"},  {0x153, "Del"},        {0x155, "Shift-F2"},  {0x158, "Shift-F5"},  {0x15F, "Ctrl-F2"},   {0x167, "Ctrl-F10"},
      {0x169, "Alt-F2"},    {0x18A, "Ctrl-F12"},  {0x1A3, "Alt-Del"},   {0x1A4, ""},
      {0x165, "Ctrl-F8"},   {0x171, "Alt-F10"},   {0x173, "Ctrl-Left"},  {0x178, "Alt-1"},
      {0x180, "Alt-9"},     {0x181, "Alt-0"},     {0x182, "Alt--"},           {0x185, "F11"},
      {0x186, "F12"},       {0x18D, "Ctrl-Up"},   {0x1A1, "Alt-PgDn"},   {0x1A2, "Alt-Ins"},
      {0x200, ""},
  };
  for (const ShownName& shown : cases) EXPECT_EQ(keynames::key_name(shown.code), shown.name) << shown;
}

std::string in_case(std::string name, int (*to_case)(int)) {
  for (char& c : name) c = static_cast<char>(to_case(static_cast<unsigned char>(c)));
  return name;
}

// Over every key code a BIOS key word can give.
TEST(KeyNames, EveryShownNameReadsBackToItsCodeInAnyCase) {
  for (std::uint16_t code = 0; code < 0x200; ++code) {
    const std::string name = keynames::key_name(code);
    if (name.empty()) continue;
    EXPECT_EQ(keynames::key_code_of_name(name), code) << name;
    if (name.front() == '\'') continue;  // a quoted character keeps its case
    EXPECT_EQ(keynames::key_code_of_name(in_case(name, ::tolower)), code) << name;
    EXPECT_EQ(keynames::key_code_of_name(in_case(name, ::toupper)), code) << name;
  }
}

TEST(KeyNames, ReadsQuotedCharactersExactlyAndControlLettersAsTheirCodes) {
  EXPECT_EQ(keynames::key_code_of_name("'a'"), 0x61);
  EXPECT_EQ(keynames::key_code_of_name("'A'"), 0x41);
  EXPECT_EQ(keynames::key_code_of_name("ctrl-h"), 0x08);  // shown as Backspace
  EXPECT_EQ(keynames::key_code_of_name("Ctrl-M"), 0x0D);  // shown as Enter
  EXPECT_EQ(keynames::key_code_of_name("alt-keypad 130"), 0x82);
  for (const char* unknown : {"", "F13", "Alt-", "Ctrl-1", "Keypad", "' '", "'ab'", "a", "#315", "Alt-W ",
                              "Alt-Keypad 127", "Alt-Keypad 256", "Alt-Keypad 13", "Alt-Keypad 1300"})
    EXPECT_EQ(keynames::key_code_of_name(unknown), std::nullopt) << '"' << unknown << '"';
}

// A slip of the hand in a name finds the name meant; a word that is no key name finds none.
TEST(KeyNames, NearestNameToAnUnknownOne) {
  const struct {
    const char* unknown;
    const char* nearest;
  } cases[] = {{"Ctlr-F2", "Ctrl-F2"}  , {"Ctrl-PageUp", "Ctrl-PgUp"}, {"PageUp", "PgUp"},
               {"Escape", "Esc"},            {"Alt-Fl", "Alt-F1"},       {"Entr", "Enter"},
               {"Shfit-F2", "Shift-F2"},  {"Alt-Keypad 1300", "Alt-Keypad 130"}, {"Enter key", "Enter"},
               {"toString", ""},          {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(keynames::nearest_key_name(c.unknown), c.nearest) << c.unknown;
}

// A name or a code given twice would leave one of its rows unreachable.
TEST(KeyNames, TableNamesEachCodeOnceAndEachNameOnce) {
  std::set<std::uint16_t> codes;
  std::set<std::string> names;
  for (const keynames::NamedKey& key : keynames::named_keys) {
    EXPECT_TRUE(codes.insert(key.code).second) << "code " << std::hex << key.code << " twice";
    EXPECT_TRUE(names.insert(in_case(std::string(key.name), ::tolower)).second) << key.name << " twice";
  }
}

TEST(KeyNames, BiosWordGivesItsCharacterOrScanCodePlus100h) {
  struct Word {
    std::uint16_t bios_word, code;
  } cases[] = {{0x1E61, 0x61}, {0x011B, 0x1B}, {0x0082, 0x82}, {0xE00D, 0x0D},
               {0x3B00, 0x13B}, {0x0300, 0x103}, {0x8500, 0x185}, {0xA100, 0x1A1}};
  for (const Word& w : cases) EXPECT_EQ(keynames::key_code_of_bios_word(w.bios_word), w.code) << std::hex << w.bios_word;
}

}  // namespace
