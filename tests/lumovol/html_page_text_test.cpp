// Every page of the web edition is strict UTF-8 and whole HTML, whatever PC text the
// library's names hold: the configuration's title and entry, volume and plain file
// names with letters from 80h up and control bytes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "authoring/volume_writer.h"
#include "html_export.h"
#include "support/page_check.h"
#include "support/temp_dir.h"

using testing::HasSubstr;
using testing_support::TempDir;
using testing_support::write_file;

namespace {

// "Café library", "résumé.txt", "café.vol" as old libraries write them, in code page 437.
const std::string kTitle = "Caf\x82 library";
const std::string kPlainFile = "r\x82sum\x82.txt";
const std::string kVolume = "caf\x82.vol";

std::string config_with(const std::string& entry) {
  return "Config: " + kTitle + "\nentry " + entry + "\nkeydefs\n318 @" + kPlainFile +
         "\nendkeydefs\ndomain d\nentry " + entry + "\nvolumes\n1 " + kVolume + "\nendvolumes\nenddomain\nendconfig\n";
}

void expect_every_page_sound(const lumovol::WebEdition& site) {
  ASSERT_GT(site.files.size(), 1u);
  for (const auto& [name, contents] : site.files) {
    EXPECT_EQ(testing_support::utf8_fault(name), "") << "the file name " << name;
    EXPECT_EQ(testing_support::utf8_fault(contents), "") << name;
    if (name.size() > 5 && name.substr(name.size() - 5) == ".html") {
      EXPECT_EQ(testing_support::html_fault(contents), "") << name;
    }
  }
}

TEST(HtmlPageText, NamesInPcTextReachEveryPageAsUtf8) {
  TempDir dir;
  authoring::Library library;
  library.volume(kVolume, 1).add("start").line("[ Start ]").line("text");
  library.volume(kVolume, 1).add("sans\x01titre").line("no title rows");
  ASSERT_TRUE(library.write(static_cast<std::string*>(nullptr)));
  write_file(kPlainFile, "no title here\n");

  write_file("lumo.cfg", config_with("start"));
  const lumovol::WebEdition site = lumovol::export_library("lumo.cfg", "");
  expect_every_page_sound(site);
  const std::string& start = site.files.at("index.html");
  EXPECT_THAT(start, HasSubstr("<title>Start - Caf\xC3\xA9 library</title>"));
  EXPECT_THAT(start, HasSubstr("caf\xC3\xA9.vol, document start"));
  bool plain_page = false;
  for (const auto& [name, contents] : site.files) {
    if (contents.find("(plain file)") == std::string::npos) continue;
    plain_page = true;
    EXPECT_THAT(contents, HasSubstr("<title>r\xC3\xA9sum\xC3\xA9.txt - Caf\xC3\xA9 library</title>"));
    EXPECT_THAT(contents, HasSubstr("r\xC3\xA9sum\xC3\xA9.txt (plain file)"));
  }
  EXPECT_TRUE(plain_page);

  // An entry with a control byte in its name is in no volume: the page in its place
  // names it with the byte's glyph.
  write_file("lumo.cfg", config_with("st\x01rt"));
  const lumovol::WebEdition missing = lumovol::export_library("lumo.cfg", "");
  expect_every_page_sound(missing);
  EXPECT_THAT(missing.files.at("index.html"), HasSubstr("the entry document &#39;st\xE2\x98\xBArt&#39; is in no"));
}

TEST(HtmlPageText, TheChecksFindWhatTheyAreFor) {
  EXPECT_EQ(testing_support::utf8_fault("caf\xC3\xA9 \xE2\x98\xBA"), "");
  EXPECT_NE(testing_support::utf8_fault("caf\x82"), "");
  EXPECT_NE(testing_support::utf8_fault("x\xC0\xAFy"), "");
  EXPECT_NE(testing_support::utf8_fault("x\x01y"), "");
  EXPECT_EQ(testing_support::html_fault("<p class=\"a\">x &amp; y<br></p>"), "");
  EXPECT_NE(testing_support::html_fault("<p>x & y</p>"), "");
  EXPECT_NE(testing_support::html_fault("<p><b>x</p></b>"), "");
  EXPECT_NE(testing_support::html_fault("<title><b>x</b></title>"), "");
}

}  // namespace
