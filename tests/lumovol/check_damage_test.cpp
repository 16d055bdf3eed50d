// lumovol check on damaged volumes: it reports the damage and never crashes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "lumovol_run.h"
#include "support/temp_dir.h"
#include "volume_image.h"

using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;

namespace {

void put_be32(std::string& bytes, std::size_t at, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<char>(v >> (24 - 8 * k));
}

struct Damage {
  const char* what;
  std::function<void(std::string& bytes, std::uint32_t first, std::uint32_t second)> apply;
  const char* expected;
};

TEST(LumovolCheck, ReportsEachKindOfDamage) {
  const Damage cases[] = {
      {"truncated", [](std::string& b, std::uint32_t, std::uint32_t) { b.resize(b.size() - 40); },
       "past the end of the file"},
      {"chain looping back", [](std::string& b, std::uint32_t first, std::uint32_t) { put_be32(b, 530 + first + 16, first); },
       "loops back"},
      {"record length past the end",
       [](std::string& b, std::uint32_t first, std::uint32_t) { put_be32(b, 530 + first, 0x00FFFFFF); },
       "runs past the end of the file"},
      {"link to a missing record",
       [](std::string& b, std::uint32_t first, std::uint32_t) {
         std::size_t dir_len = static_cast<unsigned char>(b[530 + first + 13]);
         put_be32(b, 530 + first + 14 + dir_len + 7 + 5, 99999);
       },
       "where no document begins"},
      {"index size field", [](std::string& b, std::uint32_t, std::uint32_t) { put_be32(b, 12, 4 * 200 + 2); },
       "at most 128 slots"},
      {"name without NUL",
       [](std::string& b, std::uint32_t first, std::uint32_t) {
         std::size_t dir_len = static_cast<unsigned char>(b[530 + first + 13]);
         for (std::size_t i = 50; i < 14 + dir_len; ++i) b[530 + first + i] = 'x';
       },
       "no terminating NUL"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    // One slot, so both documents share a chain.
    write_file("lumo.cfg", "Config\nentry a\ndomain d\nentry a\nvolumes\n3 v.vol\nendvolumes\nenddomain\nendconfig\n");
    write_file("src.lsrc", "@volume v.vol slots=1\n@doc a menu\n@link B b\n<B> to b\n@doc b\ntext of b\n");
    ASSERT_EQ(run_tool({"build", "src.lsrc"}).status, 0) << c.what;
    lumovol::Diagnostics ignored;
    auto image = lumovol::VolumeImage::load("v.vol", ignored);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->records().size(), 2u);
    std::string bytes = read_file("v.vol");
    c.apply(bytes, image->records()[0].offset, image->records()[1].offset);
    write_file("v.vol", bytes);

    auto r = run_tool({"check", "v.vol"});
    EXPECT_EQ(r.status, 1) << c.what;
    EXPECT_NE(r.err.find(c.expected), std::string::npos) << c.what << ":\n" << r.err;
    EXPECT_EQ(r.err.rfind("v.vol", 0), 0u) << "problems name the file: " << r.err;
  }
}

TEST(LumovolCheck, WithoutAConfigurationTargetsAreNotChecked) {
  TempDir dir;
  write_file("src.lsrc", "@volume v.vol 3\n@doc a menu\n@link B b\n<B> to b\n@doc b\ntext\n");
  ASSERT_EQ(run_tool({"build", "src.lsrc"}).status, 0);
  auto r = run_tool({"check", "v.vol"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("lumo.cfg: warning: cannot read the configuration file; link targets are not checked"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find("does not name"), std::string::npos) << r.err;
}

TEST(LumovolCheck, FileThatIsNoVolume) {
  TempDir dir;
  write_file("junk.vol", "not a volume");
  auto r = run_tool({"check", "junk.vol"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("junk.vol: too short"), std::string::npos) << r.err;
  EXPECT_EQ(run_tool({"check", "absent.vol"}).status, 1);
}

TEST(LumovolCheck, DemoLibraryIsSound) {
  TempDir dir;  // check runs from the demo directory, as the reader does
  std::filesystem::current_path(LUMO_DEMO_DIR);
  auto r = run_tool({"check", "menu.vol", "reader.vol", "authors.vol"});
  EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace
