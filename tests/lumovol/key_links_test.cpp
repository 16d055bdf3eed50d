// Key links in sources: every key name lumokeys shows builds into a key link of that
// key's code, and the names and forms sources took before keep their codes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "diagnostics.h"
#include "key_names.h"
#include "keynames/key_names.h"
#include "lumovol_run.h"
#include "support/temp_dir.h"
#include "volume_image.h"

using testing_support::TempDir;
using testing_support::write_file;

namespace {

// Over every key code a BIOS key word can give: a named key reads back from its name and
// is listed by it; any other key reads back from and is listed as "#n".
TEST(LumovolKeyNames, EveryKeyReadsBackFromTheNameItIsListedBy) {
  for (std::uint16_t code = 0; code < 0x200; ++code) {
    const std::string shown = keynames::key_name(code);
    const std::string listed = lumovol::key_display_name(code);
    EXPECT_EQ(listed, shown.empty() ? "#" + std::to_string(code) : shown) << code;
    EXPECT_EQ(lumovol::key_code_of(listed), code) << listed;
  }
}

// The names sources could always use, in their own case and in others.
TEST(LumovolKeyNames, EarlierNamesKeepTheirCodesInAnyCase) {
  struct Named {
    const char* name;
    std::uint16_t code;
  } cases[] = {
      {"Backspace", 0x08}, {"Tab", 0x09},       {"Enter", 0x0D},    {"Esc", 0x1B},
      {"Space", 0x20},     {"F1", 0x13B},       {"F2", 0x13C},      {"F3", 0x13D},
      {"F4", 0x13E},       {"F5", 0x13F},       {"F6", 0x140},      {"F7", 0x141},
      {"F8", 0x142},       {"F9", 0x143},       {"F10", 0x144},     {"Home", 0x147},
      {"Up", 0x148},       {"PgUp", 0x149},     {"Left", 0x14B},    {"Right", 0x14D},
      {"End", 0x14F},      {"Down", 0x150},     {"PgDn", 0x151},    {"Shift-F5", 0x158},
      {"Alt-F8", 0x16F},   {"Alt-F9", 0x170},   {"Alt-X", 0x12D},   {"Alt-V", 0x12F},
      {"Alt-Q", 0x110},    {"Alt-H", 0x123},    {"Alt-S", 0x11F},   {"Alt-P", 0x119},
      {"Alt-N", 0x131},    {"Alt-M", 0x132},    {"Alt-C", 0x12E},   {"Alt-B", 0x130},
  };
  for (const Named& n : cases) {
    std::string lower = n.name, upper = n.name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const std::string& name : {std::string(n.name), lower, upper})
      EXPECT_EQ(lumovol::key_code_of(name), n.code) << name;
  }
}

TEST(LumovolKeyNames, SingleCharactersAndDecimalCodes) {
  struct Form {
    const char* written;
    std::optional<std::uint16_t> code;
  } cases[] = {
      {"a", 0x61},    {"A", 0x41},       {"#", 0x23},        {"'", 0x27},
      {"#315", 0x13B}, {"#0", 0x00},     {"#511", 0x1FF},    {"#512", std::nullopt},
      {"#-1", std::nullopt}, {"#x", std::nullopt}, {"F13", std::nullopt}, {"", std::nullopt},
  };
  for (const Form& f : cases) EXPECT_EQ(lumovol::key_code_of(f.written), f.code) << '"' << f.written << '"';
}

// The labels of the links of document `name` in volume `path`, as lumovol names them.
std::vector<std::string> link_labels(const std::string& path, const std::string& name) {
  lumovol::Diagnostics diag;
  const auto image = lumovol::VolumeImage::load(path, diag);
  if (!image) return {"(" + path + " unreadable)"};
  const lumovol::Record* record = image->find(name);
  if (!record) return {"(no document " + name + ")"};
  std::vector<std::string> labels;
  for (const lumovol::LinkEntry& link : record->links) labels.push_back(lumovol::link_label(link));
  return labels;
}

TEST(LumovolKeyNames, KeysNamedAsLumokeysShowsThemBuild) {
  TempDir dir;
  write_file("keys.lsrc",
             "@volume v.vol 1\n"
             "@doc a\n"
             "@key Alt-W a\n"
             "@key F11 a\n"
             "@key Ctrl-Left a\n"
             "@key \"Keypad 5\" a\n"
             "@key alt-f10 a\n"
             "@key 'q' a\n"
             "@key Ctrl-B a\n"
             "@key Ctrl-F2 a\n"
             "@key shift-f2 a\n"
             "@key Alt-F2 a\n"
             "@key Ctrl-F10 a\n"
             "@key Ctrl-\\ a\n"
             "@key \"Alt-Keypad 130\" a\n"
             "text\n");
  const LumovolResult built = run_tool({"build", "keys.lsrc"});
  ASSERT_EQ(built.status, 0) << built.err;
  EXPECT_EQ(built.err, "");
  EXPECT_THAT(link_labels("v.vol", "a"),
              testing::ElementsAre("Alt-W", "F11", "Ctrl-Left", "Keypad 5", "Alt-F10", "'q'", "Ctrl-B", "Ctrl-F2",
                                   "Shift-F2", "Alt-F2", "Ctrl-F10", "Ctrl-\\", "Alt-Keypad 130"));
}

}  // namespace
