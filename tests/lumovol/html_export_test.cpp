// lumovol html on small libraries: what each kind of link becomes, the keys at the foot,
// the colours, the problems it reports and the files it writes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "authoring/volume_writer.h"
#include "html_export.h"
#include "lumovol_run.h"
#include "support/temp_dir.h"
#include "volume_image.h"

using testing::HasSubstr;
using testing::Not;
using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;

namespace {

// Builds small libraries on disk and checks what the exporter makes of them, either through
// export_library, which hands back pages and problems in memory, or through the html command,
// which leaves files, messages and an exit status. Where a test uses write_library, that call has
// to come before the export, because the export reads the volumes, the configuration and the plain
// files from disk. Pages are then looked up by file name with page. Line positions in this text
// matter: missing.txt stands on the sixth line, and the expected messages quote that number.
constexpr const char* kConfig =
    "Config: Test library\n"
    "entry start\n"
    "keydefs\n"
    "315 help\n"
    "318 @files.idx\n"
    "319 @missing.txt\n"
    "endkeydefs\n"
    "domain d\n"
    "entry start\n"
    "keydefs\n"
    "316 (b.vol)other\n"
    "endkeydefs\n"
    "volumes\n"
    "1 a.vol\n"
    "2 b.vol\n"
    "endvolumes\n"
    "enddomain\n"
    "endconfig\n";

// In start, A stays inside its volume, B crosses into b.vol and Q runs a function, so one page
// shows three outcomes. Its F5 clashes with the F5 in kConfig, which lets the foot show which one
// wins. The document other has no bracketed title line, so links to it carry its name as their
// title. The tests quote line ids such as L3 and L4, so a line inserted above a link changes what
// they must expect.
constexpr const char* kSources =
    "@volume a.vol 1\n"
    "@doc start menu\n"
    "@link A help\n"
    "@link B (b.vol)other\n"
    "@link Q :exit\n"
    "@key F3 :previous\n"
    "@key F5 help\n"
    "[ Start ]\n"
    "Text & <more> here\n"
    "  <A> Help page\n"
    "  <B> Other volume\n"
    "  <Q> Leave\n"
    "@doc help\n"
    "[ Help ]\n"
    "one\n"
    "two\n"
    "@doc idx index\n"
    "[ Index ]\n"
    "@ref help    Help entry\n"
    "@ref (b.vol)other    Other entry\n"
    "@volume b.vol 2\n"
    "@doc other\n"
    "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97 box\n";

// The library above, built in the current directory, with a bar index file and one of
// the two plain files it names.
void write_library(const std::string& config = kConfig) {
  write_file("lumo.cfg", config);
  write_file("src.lsrc", kSources);
  write_file("files.idx", "|\n[ Files ]\n  Notes   |notes.txt\n  Gone    |gone.txt\n");
  write_file("notes.txt", "Some notes\n");
  // ASSERT_EQ returns from this helper only, which is also why the helper must be void. After a
  // failed build the calling test still runs on, so the first failure printed is the one to read.
  ASSERT_EQ(run_tool({"build", "-c", "lumo.cfg", "src.lsrc"}).status, 0);
}

// Returns a copy, so the result may outlive a temporary site. A missing page gives a text that
// names it instead of an empty string, so a failed HasSubstr shows which page was absent.
std::string page(const lumovol::WebEdition& site, const std::string& name) {
  auto it = site.files.find(name);
  return it == site.files.end() ? "(no page " + name + ")" : it->second;
}

TEST(HtmlExport, EveryDocumentAndLinkedFileHasAPageAndTheEntryIsIndex) {
  TempDir dir;
  write_library();
  const lumovol::WebEdition site = lumovol::export_library("lumo.cfg", "");
  std::vector<std::string> names;
  for (const auto& [name, contents] : site.files) names.push_back(name);
  // The comparison depends on order and on the full set, so an extra page fails it as well as a
  // missing one. Pages of documents begin with their volume number and pages of plain files with
  // "file-". The entry document start appears only as index.html, with no second page called
  // 1-start.html.
  EXPECT_EQ(names, (std::vector<std::string>{"1-help.html", "1-idx.html", "2-other.html", "file-files.idx.html",
                                             "file-notes.txt.html", "index.html", "lumo.css"}));
  EXPECT_THAT(page(site, "index.html"), HasSubstr("<title>Start - Test library</title>"));
  // A second export of unchanged input must match in names and contents, so nothing that varies
  // between runs may get into a page.
  EXPECT_EQ(site.files, lumovol::export_library("lumo.cfg", "").files) << "the same library gives the same site";
}

TEST(HtmlExport, MarksReferenceLinesAndBarLinesBecomeLinks) {
  TempDir dir;
  write_library();
  const lumovol::WebEdition site = lumovol::export_library("lumo.cfg", "");
  const std::string start = page(site, "index.html");
  // The title line stays in the header; text is escaped; a mark's link covers its extent
  // from its first glyph, the blanks before it outside the link (and its underline).
  EXPECT_THAT(start, HasSubstr("<header><pre><span class=\"l\" id=\"L1\"><span class=\"hl\">  Start  </span></span>\n"
                               "</pre></header>"));
  EXPECT_THAT(start, HasSubstr("Text &amp; &lt;more&gt; here"));
  EXPECT_THAT(start, HasSubstr("<span class=\"l\" id=\"L3\">  <a href=\"1-help.html\" title=\"Help\">&lt;A&gt; Help page</a>"));
  EXPECT_THAT(start, HasSubstr("  <a href=\"2-other.html\" title=\"other\">&lt;B&gt; Other volume</a>"));
  // A function link is text that says what it does.
  EXPECT_THAT(start, HasSubstr("  <span class=\"fn\" title=\"leaves the reader (it asks first)\">&lt;Q&gt; Leave</span>"));
  EXPECT_THAT(page(site, "1-idx.html"), HasSubstr("    <a href=\"1-help.html\" title=\"Help\">Help entry</a>"));
  EXPECT_THAT(page(site, "1-idx.html"), HasSubstr("<a href=\"2-other.html\""));
  const std::string files = page(site, "file-files.idx.html");
  EXPECT_THAT(files, HasSubstr("  <a href=\"file-notes.txt.html\" title=\"notes.txt\">Notes</a>"));
  EXPECT_THAT(files, HasSubstr("<span class=\"l\" id=\"L3\">  Gone</span>")) << "a missing file is plain text";
  EXPECT_THAT(page(site, "2-other.html"), HasSubstr("\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97 box")) << "box drawing in UTF-8";
}

TEST(HtmlExport, TheFootListsKeysAndTheDocumentsOwnKeyLinksWin) {
  TempDir dir;
  write_library();
  const lumovol::WebEdition site = lumovol::export_library("lumo.cfg", "");
  const std::string start = page(site, "index.html");
  const std::string foot = start.substr(start.find("<footer>"));
  EXPECT_THAT(foot, HasSubstr("<span class=\"fn\">&lt;Q&gt;        Enter on this mark leaves the reader (it asks first)</span>\n"
                              "<span class=\"fn\">F3         this key goes back to the previous document</span>\n"
                              "<a href=\"1-help.html\">F5         Help</a>\n"
                              "<a href=\"1-help.html\">F1         Help</a>\n"
                              "<a href=\"2-other.html\">F2         "));
  EXPECT_THAT(foot, HasSubstr("<a href=\"file-files.idx.html\">F4         Files</a>"));
  // In a plain file only the configuration-wide keys hold, not those of domain d.
  const std::string notes = page(site, "file-notes.txt.html");
  EXPECT_THAT(notes, HasSubstr(">F1 "));
  EXPECT_THAT(notes, Not(HasSubstr(">F2 ")));
}

TEST(HtmlExport, BrokenLinksAreReportedAndWrittenAsText) {
  TempDir dir;
  write_library();
  const lumovol::WebEdition site = lumovol::export_library("lumo.cfg", "");
  // The missing F5 target is reported although start has its own F5 that hides it. It is listed
  // once, at its line in the configuration, however many pages carry that key.
  EXPECT_EQ(site.problems.lines(), (std::vector<std::string>{
                                       "lumo.cfg:6: key F5: file 'missing.txt' does not exist",
                                       "files.idx:@files.idx: bar line 3: file 'gone.txt' does not exist",
                                   }));
  // Without b.vol in the configuration, everything that leads into it is broken.
  write_file("web.cfg", "Config\nentry start\ndomain d\nentry start\nvolumes\n1 a.vol\nendvolumes\nenddomain\nendconfig\n");
  // This configuration has no keydefs block, so files.idx and missing.txt are not reached and
  // their problems drop out of the list. The volumes are still the ones built with kConfig, and
  // their links lead to volume 2 by number, so the messages give the number and not the name
  // b.vol.
  const lumovol::WebEdition cut = lumovol::export_library("web.cfg", "");
  EXPECT_EQ(cut.problems.lines(),
            (std::vector<std::string>{
                "a.vol:start: link <B> points at volume 2, which the configuration does not name",
                "a.vol:idx: reference line 3 points at volume 2, which the configuration does not name",
            }));
  // The broken mark keeps its text and its line id; only the anchor is gone.
  EXPECT_THAT(page(cut, "index.html"), HasSubstr("<span class=\"l\" id=\"L4\">  &lt;B&gt; Other volume</span>"));
  EXPECT_THAT(page(cut, "1-idx.html"), HasSubstr("<span class=\"l\" id=\"L3\">    Other entry</span>"));
}

// A reference line whose target lies inside a document's text, not at its start: the
// page of that document at the line holding the byte, with a warning.
TEST(HtmlExport, AReferenceIntoADocumentLinksToItsLine) {
  TempDir dir;
  auto build = [](const std::string& reference_text) {
    authoring::Library library;
    authoring::Volume& v = library.volume("a.vol", 1);
    v.add("help").line("[ Help ]").line("one").line("two");
    v.add("idx", 'I').line("[ Index ]").text(reference_text);
    std::string error;
    EXPECT_TRUE(library.write(&error)) << error;
  };
  build("");
  lumovol::Diagnostics ignored;
  auto image = lumovol::VolumeImage::load("a.vol", ignored);
  ASSERT_TRUE(image);
  const lumovol::Record* help = image->find("help");
  ASSERT_TRUE(help);
  const std::uint32_t third_line = help->offset + help->text_offset + std::string("[ Help ]\none\n").size();
  build("\x1E" "Into help\r" + std::to_string(third_line) + " 1\n");
  write_file("lumo.cfg", "Config\nentry idx\ndomain d\nentry idx\nvolumes\n1 a.vol\nendvolumes\nenddomain\nendconfig\n");
  const lumovol::WebEdition site = lumovol::export_library("lumo.cfg", "");
  EXPECT_THAT(page(site, "index.html"), HasSubstr(" <a href=\"1-help.html#L3\" title=\"Help\">Into help</a>"));
  EXPECT_EQ(site.problems.errors(), 0);
  EXPECT_THAT(site.problems.lines(),
              testing::ElementsAre("a.vol:idx: warning: reference line 2 points into document 'help' at line 3, "
                                   "not at its start; the page links to that line"));
}

TEST(HtmlExport, ColoursComeFromTheLibrarysColoursFile) {
  TempDir dir;
  write_library();
  const std::string defaults = page(lumovol::export_library("lumo.cfg", ""), "lumo.css");
  // No colours file exists yet, so this pins the built-in highlight, black on light grey.
  EXPECT_THAT(defaults, HasSubstr(".hl { color: #000000; background: #AAAAAA; }"));
  // Main yellow on blue, highlight white on red, select black on cyan.
  write_file("colors.vyt", std::string("\x1E\0\x4F\0\x07\0\x00\0\x07\0\x07\0\x07\0\x30\0\x07\0", 18));
  // The export runs again after colors.vyt is written; the defaults above are a separate copy and
  // do not change.
  const std::string css = page(lumovol::export_library("lumo.cfg", ""), "lumo.css");
  EXPECT_THAT(css, HasSubstr("color: #FFFF55; background: #0000AA; }"));
  EXPECT_THAT(css, HasSubstr(".hl { color: #FFFFFF; background: #AA0000; }"));
  EXPECT_THAT(css, HasSubstr("a:hover, a:focus, a:target { color: #000000; background: #00AAAA;"));
}

TEST(HtmlCommand, WritesTheSiteAndReportsProblemsWithStatusOne) {
  TempDir dir;
  write_library();
  const auto r = run_tool({"html", "-c", "lumo.cfg", "site"});
  // Status 1 does not mean that nothing was written: the broken links are reported and the loop
  // below still finds the whole site.
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "lumo.cfg:6: key F5: file 'missing.txt' does not exist\n"
            "files.idx:@files.idx: bar line 3: file 'gone.txt' does not exist\n");
  // Compares the files on disk with an export made in memory, so the command may not alter the
  // contents on the way out. A stray extra file in the directory would go unnoticed here.
  for (const auto& [name, contents] : lumovol::export_library("lumo.cfg", "").files)
    EXPECT_EQ(read_file("site/" + name), contents) << name;
  // A wrong command line gives status 2, which sets it apart from a library with problems.
  EXPECT_EQ(run_tool({"html", "site"}).status, 2) << "CONFIG is required";
  EXPECT_EQ(run_tool({"html", "-c", "lumo.cfg"}).status, 2) << "OUTDIR is required";
  EXPECT_THAT(run_tool({"html", "--help"}).out, HasSubstr("usage: lumovol html -c CONFIG"));
}

// The configuration is found and read as the reader finds and reads it (lumovol check
// does the same): by its base name too, and one the reader refuses is refused, with the
// reader's reason at the line where it stops, and nothing written.
TEST(HtmlCommand, ReadsTheConfigurationAsTheReaderDoes) {
  TempDir dir;
  write_library();
  // Both the extension and the case differ from the file on disk, yet the messages name the file
  // as lumo.cfg.
  const auto by_base_name = run_tool({"html", "-c", "LUMO", "site"});
  EXPECT_EQ(by_base_name.err, "lumo.cfg:6: key F5: file 'missing.txt' does not exist\n"
                              "files.idx:@files.idx: bar line 3: file 'gone.txt' does not exist\n");
  EXPECT_THAT(read_file("site/index.html"), HasSubstr("<title>Start - Test library</title>"));
  const struct {
    std::string text;
    std::string says;
  } refused[] = {
      {"# notes\n" + std::string(kConfig),
       "bad.cfg:1: expected 'Config', found '# notes': a configuration has no comment lines\n"},
      {"Config\nentry start\nkeydefs\n315 help\nendkeydef\ndomain d\n",
       "bad.cfg:6: unexpected end of file: expected 'endkeydefs' (the keydefs block opened at line 3 is not "
       "closed)\n"
       "bad.cfg:5: warning: 'endkeydef' is read as a key definition of key 0 (a misspelt 'endkeydefs'?)\n"},
      {"Config\nentry start\ndomain d\nentry start\nvolumes\n1 a.vol\nendvolumes\nenddomain\n",
       "bad.cfg:8: unexpected end of file: expected 'domain' or 'endconfig'\n"},
  };
  for (const auto& c : refused) {
    write_file("bad.cfg", c.text);
    const auto r = run_tool({"html", "-c", "bad.cfg", "refused"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.says);
    // is_empty throws if the directory does not exist, so the command must have created it and
    // left it empty. The rows share this directory, so a file left by one would fail the later
    // ones too.
    EXPECT_TRUE(std::filesystem::is_empty("refused")) << c.says;
  }
}

// "()name" names no volume file, so every volume is searched, as the reader does.
TEST(HtmlExport, AnEmptyVolumeFileNameSearchesEveryVolume) {
  TempDir dir;
  write_library();
  const lumovol::WebEdition named = lumovol::export_library("lumo.cfg", "");
  std::string config = kConfig;
  config.replace(config.find("315 help"), 8, "315 ()help");
  write_file("lumo.cfg", config);
  const lumovol::WebEdition empty = lumovol::export_library("lumo.cfg", "");
  EXPECT_EQ(empty.problems.lines(), named.problems.lines());
  EXPECT_EQ(empty.files, named.files);
}

// A menu that leaves by Enter on its mark and by a key: the foot has one line for each
// way, saying which it is; a function link with no mark, which typing cannot run, has none.
TEST(HtmlExport, EachWayToRunAFunctionIsOneLineOfTheFoot) {
  TempDir dir;
  write_file("lumo.cfg", "Config\nentry start\ndomain d\nentry start\nvolumes\n1 a.vol\nendvolumes\nenddomain\nendconfig\n");
  write_file("src.lsrc", "@volume a.vol 1\n@doc start menu\n@link Q :exit\n@key Q :exit\n@link P :previous\n"
                         "@key F6 :previous\n[ Start ]\n  <Q> Leave\n");
  ASSERT_EQ(run_tool({"build", "-c", "lumo.cfg", "src.lsrc"}).status, 0);
  const lumovol::WebEdition site = lumovol::export_library("lumo.cfg", "");
  const std::string start = page(site, "index.html");
  EXPECT_THAT(start.substr(start.find("<footer>")),
              HasSubstr("<pre class=\"keys\"><span class=\"fn\">&lt;Q&gt;        Enter on this mark leaves the reader (it asks first)</span>\n"
                        "<span class=\"fn\">&#39;Q&#39;        this key leaves the reader (it asks first)</span>\n"
                        "<span class=\"fn\">F6         this key goes back to the previous document</span>\n"
                        "</pre>"));
}

TEST(HtmlCommand, TheDemoLibraryExportsWithoutProblems) {
  TempDir dir;
  const auto r = run_tool({"html", "-c", std::string(LUMO_DEMO_DIR) + "/lumo.cfg", "site"});
  EXPECT_EQ(r.status, 0) << r.err;
  // An empty error stream also rules out warnings, which the status alone might not show.
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(std::filesystem::exists("site/index.html"));
  EXPECT_TRUE(std::filesystem::exists("site/file-files.idx.html"));
}

}  // namespace

namespace {

// A web edition publishes what it reads: a plain file named outside the library's
// directory is refused, never read or copied into a page.
TEST(HtmlExport, FilesOutsideTheLibraryAreRefused) {
  TempDir dir;
  std::filesystem::create_directory("lib");
  write_file("secret.txt", "not for the web\n");
  write_file("lib/a.lsrc", "@volume a.vol 1\n@doc start\ntext\n");
  write_file("lib/lumo.cfg",
             "Config\nentry start\nkeydefs\n315 @../secret.txt\n316 @/etc/passwd\nendkeydefs\n"
             "domain d\nentry start\nvolumes\n1 a.vol\nendvolumes\nenddomain\nendconfig\n");
  // The -d option puts a.vol into lib, beside the configuration that names it.
  ASSERT_EQ(run_tool({"build", "-c", "lib/lumo.cfg", "-d", "lib", "lib/a.lsrc"}).status, 0);
  const lumovol::WebEdition site = lumovol::export_library("lib/lumo.cfg", "");
  EXPECT_EQ(site.problems.lines(),
            (std::vector<std::string>{"lumo.cfg:5: key F2: '/etc/passwd' lies outside the library's directory",
                                      "lumo.cfg:4: key F1: '../secret.txt' lies outside the library's directory"}));
  // Searches every file of the site, not just the pages of the two keys, so the text is found
  // wherever it might have ended up.
  for (const auto& [name, contents] : site.files) EXPECT_THAT(contents, Not(HasSubstr("not for the web"))) << name;
}

// A symbolic link in the library is followed only to a file that is in the library too.
TEST(HtmlExport, LinksToFilesOutsideTheLibraryAreRefused) {
  TempDir dir;
  std::filesystem::create_directory("lib");
  write_file("secret.txt", "not for the web\n");
  write_file("lib/inside.txt", "for the web\n");
  // A relative target is resolved from the directory that holds the link, so this one leads to the
  // secret.txt beside lib.
  std::filesystem::create_symlink("../secret.txt", "lib/peek.txt");
  // Through this link "up/secret.txt" leaves the library with no ".." in its name, so checking the
  // written name alone would not catch it.
  std::filesystem::create_directory_symlink("..", "lib/up");
  std::filesystem::create_symlink("inside.txt", "lib/alias.txt");
  write_file("lib/a.lsrc", "@volume a.vol 1\n@doc start\ntext\n");
  write_file("lib/lumo.cfg",
             "Config\nentry start\nkeydefs\n315 @peek.txt\n316 @up/secret.txt\n"
             "317 @alias.txt\nendkeydefs\n"
             "domain d\nentry start\nvolumes\n1 a.vol\nendvolumes\nenddomain\nendconfig\n");
  ASSERT_EQ(run_tool({"build", "-c", "lib/lumo.cfg", "-d", "lib", "lib/a.lsrc"}).status, 0);
  const lumovol::WebEdition site = lumovol::export_library("lib/lumo.cfg", "");
  // alias.txt must not be in this list, because its target lies in lib. Unlike the test before,
  // this one leaves the order open.
  EXPECT_THAT(site.problems.lines(),
              testing::UnorderedElementsAre(
                  "lumo.cfg:4: key F1: 'peek.txt' is a link to a file outside the library's directory",
                  "lumo.cfg:5: key F2: 'up/secret.txt' is a link to a file outside the library's directory"));
  bool published_alias = false;
  for (const auto& [name, contents] : site.files) {
    EXPECT_THAT(contents, Not(HasSubstr("not for the web"))) << name;
    // "for the web" is also part of the secret text, but the check above has already failed if
    // that text is present. No key names inside.txt directly, so its words can only arrive through
    // alias.txt.
    published_alias = published_alias || contents.find("for the web") != std::string::npos;
  }
  EXPECT_TRUE(published_alias) << "a link to a file inside the library is published";
}

}  // namespace
