// lumovol source: volumes written back as sources, and built again into the same
// volumes (byte for byte where build wrote them, reading the same where not).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "authoring/record_encoding.h"
#include "authoring/volume_writer.h"
#include "config_volumes.h"
#include "document_text.h"
#include "format/volume_format.h"
#include "lumovol_run.h"
#include "platform/cp437.h"
#include "screen/keys.h"
#include "support/temp_dir.h"
#include "support/volume_patch.h"
#include "text_encoding.h"
#include "volume_image.h"

using ::testing::HasSubstr;
using ::testing::Not;
using testing_support::file_exists;
using testing_support::read_file;
using testing_support::TempDir;
using testing_support::VolumePatch;
using testing_support::write_file;
namespace vf = lumo::volume_format;

namespace {

std::string config_with(const std::string& volume_lines) {
  return "Config\nentry start\ndomain d\nentry start\nvolumes\n" + volume_lines + "endvolumes\nenddomain\nendconfig\n";
}

// What the reader sees of a set of volumes: per document its name, kind, links and
// the shown text of its lines, every target named by volume file and document name
// (or by its numbers where the configured volumes hold no document there).
std::string described(const std::vector<std::string>& files, const std::string& config) {
  const auto loaded = lumovol::load_configuration(config);
  const std::vector<lumovol::ConfiguredVolume> configured =
      loaded ? loaded->volumes() : std::vector<lumovol::ConfiguredVolume>{};
  std::vector<std::optional<lumovol::VolumeImage>> images;
  for (const auto& v : configured) {
    lumovol::Diagnostics ignored;
    images.push_back(lumovol::VolumeImage::load(v.file, ignored));
  }
  auto target = [&](std::uint16_t volume, std::uint32_t offset) -> std::string {
    if (volume == vf::kFunctionVolume) return "function " + std::to_string(static_cast<std::uint32_t>(-offset));
    for (std::size_t i = 0; i < configured.size(); ++i)
      if (configured[i].number == volume && images[i])
        if (const lumovol::Record* r = images[i]->at_offset(offset)) return configured[i].file + ":" + r->name;
    return "#" + std::to_string(volume) + ":" + std::to_string(offset);
  };
  std::ostringstream out;
  for (const auto& file : files) {
    lumovol::Diagnostics ignored;
    auto image = lumovol::VolumeImage::load(file, ignored);
    if (!image) return file + " cannot be read";
    out << "volume " << file << "\n";
    for (const auto& r : image->records()) {
      out << "doc " << r.name << " " << lumovol::kind_name(r.kind) << "\n";
      for (const auto& e : r.links) out << "  link " << lumovol::link_label(e) << " -> " << target(e.volume, e.offset) << "\n";
      for (const auto& line : lumovol::text_lines(r.text)) {
        out << "  | " << lumovol::shown_line(line);
        const auto cr = line.find('\r');
        if (!line.empty() && line[0] == 0x1E && cr != std::string::npos) {
          std::istringstream numbers(line.substr(cr + 1));
          std::uint32_t offset = 0, volume = 0;
          if (numbers >> offset >> volume) out << " -> " << target(static_cast<std::uint16_t>(volume), offset);
        }
        out << "\n";
      }
    }
  }
  return out.str();
}

// Sources of the given volumes into src/, built again into rebuilt/.
LumovolResult source_and_rebuild(const std::vector<std::string>& volumes, const std::string& config = "lumo.cfg") {
  lumovol::Args source_args = {"source", "-c", config, "-o", "src"};
  source_args.insert(source_args.end(), volumes.begin(), volumes.end());
  LumovolResult sourced = run_tool(source_args);
  if (sourced.status != 0) return sourced;
  lumovol::Args build_args = {"build", "-c", config, "-d", "rebuilt"};
  for (const auto& entry : std::filesystem::directory_iterator("src")) build_args.push_back(entry.path().string());
  std::filesystem::create_directories("rebuilt");
  LumovolResult built = run_tool(build_args);
  built.err = sourced.err + built.err;
  return built;
}

TEST(SourceText, EveryByteButLineFeedReadsBackAsItselfInEveryCodePage) {
  for (const int code_page : {437, 850, 852, 866}) {
    ASSERT_TRUE(pc::select_code_page(code_page));
    for (int b = 0; b < 256; ++b) {
      if (b == '\n') continue;
      const std::string byte(1, static_cast<char>(b));
      std::string problem;
      auto back = lumovol::utf8_to_cp437(lumovol::cp437_to_source(byte), &problem);
      ASSERT_TRUE(back.has_value()) << code_page << " byte " << b << ": " << problem;
      EXPECT_EQ(*back, byte) << code_page << " byte " << b;
    }
  }
  // 850 shows the section sign both for 15h and F5h: typed, it is the letter.
  ASSERT_TRUE(pc::select_code_page(850));
  EXPECT_EQ(lumovol::cp437_to_source("\xf5\x15"), "\u00a7\x15");
  ASSERT_TRUE(pc::select_code_page(437));
  // Control bytes as their PC glyphs, so a source shows what the screen shows.
  EXPECT_EQ(lumovol::cp437_to_source("\x1e\r\t\x1b"), "\u25b2\u266a\u25cb\u2190");
  EXPECT_EQ(lumovol::cp437_to_source("\xff"), "\u00a0");
}

TEST(SourceRoundTrip, TheDemoLibraryBuildsAgainByteForByte) {
  const std::string demo = LUMO_DEMO_DIR;
  const std::vector<std::string> volumes = {"menu.vol", "reader.vol", "authors.vol"};
  TempDir dir;
  std::vector<std::string> paths;
  for (const auto& v : volumes) paths.push_back(demo + "/" + v);
  auto r = source_and_rebuild(paths, demo + "/lumo.cfg");
  ASSERT_EQ(r.status, 0) << r.err;
  for (const auto& v : volumes) EXPECT_EQ(read_file("rebuilt/" + v), read_file(demo + "/" + v)) << v;
  const std::string menu = read_file("src/menu.lsrc");
  EXPECT_THAT(menu, HasSubstr("@volume menu.vol 1000 slots=31\n"));
  EXPECT_THAT(menu, HasSubstr("@doc main-menu menu\n@link A (reader.vol)what-is-lumo\n"));
  EXPECT_THAT(menu, HasSubstr("@link E (reader.vol)commands\n"));
  EXPECT_THAT(menu, HasSubstr("@link Q :exit\n"));
  // Every target of the demo lies in its volumes: none is written by number.
  for (const auto& v : {"menu", "reader", "authors"}) {
    std::istringstream lines(read_file(std::string("src/") + v + ".lsrc"));
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("@link ", 0) == 0 || line.rfind("@key ", 0) == 0 || line.rfind("@ref ", 0) == 0) {
        EXPECT_THAT(line, Not(::testing::ContainsRegex(" #[0-9]+:"))) << v;
      }
  }
}

// Sources with every feature build writes, built, written back and built again.
TEST(SourceRoundTrip, WhatBuildWroteBuildsAgainByteForByte) {
  TempDir dir;
  write_file("lumo.cfg", config_with("5 one.vol\n6 two.vol\n"));
  write_file("one.lsrc",
             "@volume one.vol slots=7\n"
             "@doc start menu\n"
             "@link A story\n"
             "@link BC (two.vol)notes\n"
             "@key F2 \"with blanks\"\n"
             "@key Alt-X :exit\n"
             "@key F3 :previous\n"
             "@key x (one.vol)(odd\n"
             "@link Q :exit\n"
             "[Title] \xe2\x95\x94\xe2\x95\x90\xe2\x95\x97 caf\xc3\xa9 \\[ \xe2\x96\xb2 \xe2\x99\xaa\n"
             "@@at sign\n"
             "@@# not a comment\n"
             "\n"
             "  <A> story  <BC> notes\n"
             "@doc story\n"
             "Once upon a time.\n"
             "@doc \"with blanks\" list\n"
             "an entry\n"
             "@doc (odd\n"
             "@link S (one.vol)#1:2\n"
             "odd name\n"
             "@doc #1:2\n"
             "a name like a numeric target\n");
  write_file("two.lsrc",
             "@volume two.vol\n"
             "@doc notes index\n"
             "@ref (one.vol)story    Story\n"
             "@ref \"(one.vol)with blanks\"    Entry\n"
             "@ref here\n"
             "@ref #77:1234    Far away\n"
             "@key F5 #77:1234\n"
             "@doc here\n"
             "here\n");
  ASSERT_EQ(run_tool({"build", "one.lsrc", "two.lsrc"}).status, 0);
  auto r = source_and_rebuild({"one.vol", "two.vol"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read_file("rebuilt/one.vol"), read_file("one.vol"));
  EXPECT_EQ(read_file("rebuilt/two.vol"), read_file("two.vol"));
  const std::string one = read_file("src/one.lsrc"), two = read_file("src/two.lsrc");
  EXPECT_THAT(one, HasSubstr("@link BC (two.vol)notes\n@key F2 \"with blanks\"\n@key Alt-X :exit\n"));
  EXPECT_THAT(one, HasSubstr("@key 'x' (one.vol)(odd\n"));
  EXPECT_THAT(one, HasSubstr("@link S (one.vol)#1:2\n"));
  EXPECT_THAT(one, HasSubstr("@@at sign\n@@# not a comment\n"));
  // build lays an index entry's text out from column 4: the empty one gets three blanks.
  EXPECT_THAT(two, HasSubstr("@ref \"(one.vol)with blanks\"    Entry\n@ref here    \n@ref #77:1234    Far away\n"));
  EXPECT_THAT(two, HasSubstr("@key F5 #77:1234\n"));
}

// Volumes made by the writer with every feature a source can hold, every PC byte in
// their text. The writer is what build lays documents out with, so they come back
// byte for byte.
TEST(SourceRoundTrip, WriterVolumesBuildAgainByteForByte) {
  TempDir dir;
  authoring::Library library;
  std::string every_byte;
  for (int b = 1; b < 256; ++b)
    if (b != '\n') every_byte += static_cast<char>(b);
  authoring::Volume& one = library.volume("one.vol", 5, 3);
  one.add("start", 'M')
      .label("A", "story")
      .label("Z9", "notes", "two.vol")
      .key(lumo::KEY_F6, "story")
      .key('a', "notes")
      .function_label("Q", 1)
      .function_key(lumo::KEY_F10, 2)
      .line(every_byte)
      .line(std::string("nul\0inside", 10))
      .line("@")
      .line("ends in CR\r")
      .line("\x1e" "not a reference\r12")
      .line("")
      .line("last");
  one.add("story").line("text");
  authoring::Volume& two = library.volume("two.vol", 6, 128);
  two.add("notes", 'I').reference("    Story", "story", "one.vol").reference("", "notes").line("after");
  two.add("far", 'L').reference("    Away", "outside").label("O", "outside").text("\x1e" " Exit\r4294967295 65535\n");
  library.external_document("outside.vol", 40, "outside", 999);
  ASSERT_TRUE(library.write(static_cast<std::string*>(nullptr)));
  write_file("lumo.cfg", config_with("5 one.vol\n6 two.vol\n"));
  auto r = source_and_rebuild({"one.vol", "two.vol"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read_file("rebuilt/one.vol"), read_file("one.vol"));
  EXPECT_EQ(read_file("rebuilt/two.vol"), read_file("two.vol"));
  const std::string two_source = read_file("src/two.lsrc");
  EXPECT_THAT(two_source, HasSubstr("@doc far list\n@link O #40:999\n@ref #40:999     Away\n@ref #65535:4294967295  Exit\n"));
  // An index entry whose text stands left of column 4 is kept as a line of text (RS and
  // CR as their glyphs): as @ref, build would move its text.
  EXPECT_THAT(two_source, HasSubstr("\n\xE2\x96\xB2\xE2\x99\xAA" "2 6\nafter\n"));
}

// Layouts build never writes but the reader reads: extra blocks, the link block after
// them (which the reader does not take for links), text without a last line end,
// blank lines before the end, a kind letter of its own, a line after the end mark.
TEST(SourceRoundTrip, OddLayoutsReadTheSameAfterTheRebuild) {
  TempDir dir;
  authoring::Library library;
  authoring::Volume& v = library.volume("odd.vol", 3, 1);
  v.add("start", 'M').label("B", "blocks").block('X', "extra bytes").line("<B> blocks").line("").line("");
  v.add("blocks").block('Q', "one").block('R', "two").label("S", "start").link_block_late().text("no line end");
  v.add("own kind", 'Z').line("text").line(".Q").line("after the end mark");
  v.add("flagged").link([] {
    authoring::Link l;
    l.label = "S";
    l.target = "start";
    l.flag = 7;
    return l;
  }());
  ASSERT_TRUE(library.write(static_cast<std::string*>(nullptr)));
  write_file("lumo.cfg", config_with("3 odd.vol\n"));
  auto r = source_and_rebuild({"odd.vol"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::filesystem::copy_file("lumo.cfg", "rebuilt/lumo.cfg");
  const std::string before = described({"odd.vol"}, "lumo.cfg");
  std::filesystem::current_path("rebuilt");
  EXPECT_EQ(described({"odd.vol"}, "lumo.cfg"), before);
  EXPECT_THAT(r.err, HasSubstr("odd.vol: warning: record "));
  EXPECT_THAT(r.err, HasSubstr("('own kind'): its kind letter 90 is written as plain"));
  EXPECT_THAT(r.err, HasSubstr("('flagged'): link 1 (S): its flag byte 7 has no source form"));
}

TEST(SourceRoundTrip, LinksNoSourceCanHoldAreReportedAndLeftOut) {
  TempDir dir;
  authoring::Library library;
  authoring::Link lower, zero_key;
  lower.use_raw_key = true;
  lower.raw_key[0] = 'a';
  lower.target = "start";
  zero_key.use_raw_key = true;
  zero_key.raw_key[0] = 1;
  zero_key.target = "start";
  library.volume("v.vol", 3).add("start").link(lower).link(zero_key).label("K", "start").line("text");
  ASSERT_TRUE(library.write(static_cast<std::string*>(nullptr)));
  write_file("lumo.cfg", config_with("3 v.vol\n"));
  auto r = run_tool({"source", "-o", "src", "v.vol"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(r.err, HasSubstr("link 1 (a): a label that is not capital letters or digits has no source form; left out"));
  EXPECT_THAT(r.err, HasSubstr("link 2 (#0): key code 0 has no source form; left out"));
  EXPECT_THAT(read_file("src/v.lsrc"), HasSubstr("@doc start\n@link K start\ntext\n"));
}

struct Damage {
  const char* what;
  std::function<void(VolumePatch&, std::uint32_t record)> apply;
  const char* expected;
};

// One document spoilt: it is reported with its record offset and left out; the other
// still comes out and builds; nothing crashes.
TEST(SourceDamage, UnreadableDocumentsAreReportedWithTheirOffsetAndSkipped) {
  const Damage cases[] = {
      {"directory length", [](VolumePatch& p, std::uint32_t at) { p.put_record_be32(at, vf::kDirBlock, 500); },
       "directory block length 500 is out of range"},
      {"record length", [](VolumePatch& p, std::uint32_t at) { p.put_record_be32(at, vf::kRecordLength, 0x00FFFFFF); },
       "runs past the end of the file"},
      {"no text block", [](VolumePatch& p, std::uint32_t at) { p.put_record_byte(at, p.second_block(at) + vf::kBlockTag, 'W'); },
       "has no text block"},
      {"link block length",
       [](VolumePatch& p, std::uint32_t at) { p.put_record_be32(at, p.first_block(at), 0x7FFFFFFF); },
       "link block runs past the record"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    authoring::Library library;
    // Many slots, so that the two documents lie in chains of their own.
    authoring::Volume& v = library.volume("d.vol", 3, 128);
    v.add("good").label("B", "bad").line("still here");
    v.add("bad").label("G", "good").line("spoilt");
    ASSERT_NE(authoring::detail::name_hash("good") % 128, authoring::detail::name_hash("bad") % 128);
    ASSERT_TRUE(library.write(static_cast<std::string*>(nullptr)));
    authoring::Placement bad;
    ASSERT_TRUE(library.find("bad", "d.vol", &bad));
    VolumePatch patch(library.image("d.vol"));
    c.apply(patch, bad.offset);
    patch.write("d.vol");
    write_file("lumo.cfg", config_with("3 d.vol\n"));
    auto r = run_tool({"source", "-o", "src", "d.vol"});
    EXPECT_EQ(r.status, 1);
    EXPECT_THAT(r.err, HasSubstr("d.vol: record " + std::to_string(bad.offset)));
    EXPECT_THAT(r.err, HasSubstr(c.expected));
    const std::string source = read_file("src/d.lsrc");
    // The good document's link into the lost one has no name left: it keeps its numbers.
    EXPECT_THAT(source, HasSubstr("@doc good\n@link B #3:" + std::to_string(bad.offset) + "\nstill here\n"));
    EXPECT_THAT(source, Not(HasSubstr("spoilt")));
    EXPECT_EQ(run_tool({"build", "-d", "src", "src/d.lsrc"}).status, 0);
  }
}

TEST(SourceDamage, UnreadableVolumesWriteNothing) {
  TempDir dir;
  write_file("short.vol", "LUMO");
  auto r = run_tool({"source", "-o", "src", "short.vol", "absent.vol"});
  EXPECT_EQ(r.status, 1);
  EXPECT_THAT(r.err, HasSubstr("short.vol: too short"));
  EXPECT_THAT(r.err, HasSubstr("absent.vol: cannot read the file"));
  EXPECT_FALSE(file_exists("src/short.lsrc"));
}

// Source files are named after the volume's file name alone, inside DIR, and never
// replace a file without -f.
TEST(SourceFiles, NamesStayInsideTheDirectoryAndNothingIsOverwritten) {
  TempDir dir;
  authoring::Library library;
  library.volume("a/m.vol", 3).add("start").line("a");
  library.volume("b/m.vol", 4).add("start").line("b");
  library.volume("c/Other.dat", 5).add("start").line("c");
  std::filesystem::create_directories("a");
  std::filesystem::create_directories("b");
  std::filesystem::create_directories("c");
  ASSERT_TRUE(library.write(static_cast<std::string*>(nullptr)));
  // The configuration names the volumes with the PC's separators and a way up.
  write_file("lumo.cfg", config_with("3 a\\m.vol\n5 ..\\c\\Other.dat\n"));
  // b/m.vol, which it does not name, takes its number from -n.
  auto r = run_tool({"source", "-n", "4", "-o", "out", "a/m.vol", "b/m.vol", "c/Other.dat"});
  EXPECT_EQ(r.status, 1);
  EXPECT_THAT(r.out, HasSubstr("wrote out/m.lsrc (1 document)"));
  EXPECT_THAT(r.out, HasSubstr("wrote out/Other.dat.lsrc"));
  EXPECT_THAT(r.err, HasSubstr("b/m.vol: another volume of this run already writes m.lsrc"));
  EXPECT_THAT(read_file("out/m.lsrc"), HasSubstr("@volume a\\m.vol 3 slots=31\n"));
  EXPECT_THAT(read_file("out/Other.dat.lsrc"), HasSubstr("@volume ..\\c\\Other.dat 5"));
  for (const auto& e : std::filesystem::recursive_directory_iterator("."))
    if (e.path().extension() == ".lsrc") {
      EXPECT_EQ(e.path().parent_path(), "./out") << e.path();
    }

  write_file("out/m.lsrc", "my own source\n");
  auto again = run_tool({"source", "-o", "out", "a/m.vol"});
  EXPECT_EQ(again.status, 1);
  EXPECT_THAT(again.err, HasSubstr("out/m.lsrc: exists already; not overwritten (use -f)"));
  EXPECT_EQ(read_file("out/m.lsrc"), "my own source\n");
  EXPECT_EQ(run_tool({"source", "-f", "-o", "out", "a/m.vol"}).status, 0);
  EXPECT_THAT(read_file("out/m.lsrc"), HasSubstr("@doc start\na\n"));
}

// A source says its volume's number, or build cannot compile it back: where no
// configuration numbers a volume, -n gives the number, else nothing is written.
TEST(SourceNumbers, AVolumeNothingNumbersIsRefusedUnlessTheOptionNumbersIt) {
  TempDir dir;
  authoring::Library library;
  library.volume("loose.vol", 7).add("start").line("text");
  library.volume("other.vol", 8).add("start").line("more");
  ASSERT_TRUE(library.write(static_cast<std::string*>(nullptr)));
  auto refused = run_tool({"source", "-o", "src", "loose.vol"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "loose.vol: no configuration gives its volume number: give the configuration that "
                         "numbers it with -c CONFIG, or its number with -n NUMBER\n");
  EXPECT_FALSE(file_exists("src/loose.lsrc"));
  write_file("lumo.cfg", config_with("8 other.vol\n"));
  auto not_configured = run_tool({"source", "-o", "src", "loose.vol", "other.vol"});
  EXPECT_EQ(not_configured.status, 1);
  EXPECT_EQ(not_configured.err, "loose.vol: is not a volume of lumo.cfg, so nothing gives its number: give the "
                                "configuration that numbers it with -c CONFIG, or its number with -n NUMBER\n");
  EXPECT_FALSE(file_exists("src/other.lsrc"));

  auto numbered = run_tool({"source", "-n", "7", "-o", "src", "loose.vol"});
  ASSERT_EQ(numbered.status, 0) << numbered.err;
  EXPECT_THAT(read_file("src/loose.lsrc"), HasSubstr("@volume loose.vol 7"));
  std::filesystem::create_directory("rebuilt");
  auto rebuilt = run_tool({"build", "-d", "rebuilt", "src/loose.lsrc"});
  ASSERT_EQ(rebuilt.status, 0) << rebuilt.err;
  EXPECT_EQ(read_file("rebuilt/loose.vol"), read_file("loose.vol"));

  std::filesystem::remove("lumo.cfg");
  auto two = run_tool({"source", "-f", "-n", "7", "-o", "src", "loose.vol", "other.vol"});
  EXPECT_EQ(two.status, 1);
  EXPECT_THAT(two.err, HasSubstr("other.vol: no configuration gives its volume number, and -n numbered another"));
  for (const char* bad : {"65536", "-1", "x7", ""})
    EXPECT_EQ(run_tool({"source", "-n", bad, "-o", "src", "loose.vol"}).status, 2) << bad;
}

TEST(SourceUsage, HelpAndBadCommandLines) {
  auto help = run_tool({"source", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_THAT(help.out, HasSubstr("usage: lumovol source [-c CONFIG] [-n NUMBER] [-f] -o DIR VOLUME...\n"));
  EXPECT_THAT(run_tool({"--help"}).out, HasSubstr("  source  write volumes back as document sources\n"));
  TempDir dir;
  EXPECT_EQ(run_tool({"source", "v.vol"}).status, 2);
  EXPECT_EQ(run_tool({"source", "-o", "out"}).status, 2);
  EXPECT_EQ(run_tool({"source", "-x", "-o", "out", "v.vol"}).status, 2);
  auto no_config = run_tool({"source", "-c", "absent.cfg", "-o", "out", "v.vol"});
  EXPECT_EQ(no_config.status, 1);
  EXPECT_THAT(no_config.err, HasSubstr("absent.cfg: cannot read the configuration file"));
}

}  // namespace
