// lumovol check on damaged volumes: it reports the damage and never crashes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "format/volume_format.h"
#include "lumovol_run.h"
#include "support/temp_dir.h"
#include "support/volume_patch.h"
#include "volume_image.h"

using testing_support::read_file;
using testing_support::TempDir;
using testing_support::VolumePatch;
using testing_support::write_file;
namespace vf = lumo::volume_format;

namespace {

// Builds a sound volume, damages one part of it and expects lumovol check to report that damage.
// Each row starts from the same two-document volume: VolumeImage reads it while still sound to
// learn where the first record lies, the row's function patches a copy of the bytes, and the copy
// replaces v.vol before check runs. The later tests cover a missing configuration, a file that is
// no volume, and the demo library.
struct Damage {
  const char* what;
  // Damages the image; `first` is the record offset of the first record, a menu
  // whose first block is its link block.
  std::function<void(VolumePatch& image, std::uint32_t first)> apply;
  const char* expected;
};

TEST(LumovolCheck, ReportsEachKindOfDamage) {
  // The looping row makes the first record its own successor in the chain, and the index row asks
  // for 200 slots where 128 is the limit.
  const Damage cases[] = {
      {"truncated", [](VolumePatch& image, std::uint32_t) { image.truncate(image.bytes().size() - 40); },
       "past the end of the file"},
      {"chain looping back",
       [](VolumePatch& image, std::uint32_t first) { image.put_record_be32(first, vf::kChainNext, first); },
       "loops back"},
      {"record length past the end",
       [](VolumePatch& image, std::uint32_t first) { image.put_record_be32(first, vf::kRecordLength, 0x00FFFFFF); },
       "runs past the end of the file"},
      {"link to a missing record",
       [](VolumePatch& image, std::uint32_t first) {
         // Overwrites the target offset in the first link entry, counted from the start of the
         // record; no record begins at 99999.
         image.put_record_be32(first, image.first_block(first) + vf::entry_at(0) + vf::kEntryOffset, 99999);
       },
       "where no document begins"},
      {"index size field",
       [](VolumePatch& image, std::uint32_t) { image.put_file_be32(vf::kIndexSizeField, vf::index_size_field(200)); },
       "at most 128 slots"},
      {"name without NUL",
       [](VolumePatch& image, std::uint32_t first) {
         // The first block begins where the directory ends. Filling every byte up to there leaves
         // no zero that could end the name, and the link block stays whole.
         const std::size_t dir_end = image.first_block(first);
         for (std::size_t i = vf::kNameField; i < dir_end; ++i) image.put_record_byte(first, i, 'x');
       },
       "no terminating NUL"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    // One slot, so both documents share a chain.
    write_file("lumo.cfg", "Config\nentry a\ndomain d\nentry a\nvolumes\n3 v.vol\nendvolumes\nenddomain\nendconfig\n");
    // The volume number 3 comes from lumo.cfg. The link from a to b supplies the entry that one
    // row damages.
    write_file("src.lsrc", "@volume v.vol slots=1\n@doc a menu\n@link B b\n<B> to b\n@doc b\ntext of b\n");
    ASSERT_EQ(run_tool({"build", "src.lsrc"}).status, 0) << c.what;
    lumovol::Diagnostics ignored;
    auto image = lumovol::VolumeImage::load("v.vol", ignored);
    ASSERT_TRUE(image);
    // Both documents must be there before records()[0] is used as the place to damage.
    ASSERT_EQ(image->records().size(), 2u);
    VolumePatch damaged(read_file("v.vol"));
    c.apply(damaged, image->records()[0].offset);
    damaged.write("v.vol");

    auto r = run_tool({"check", "v.vol"});
    EXPECT_EQ(r.status, 1) << c.what;
    EXPECT_NE(r.err.find(c.expected), std::string::npos) << c.what << ":\n" << r.err;
    // rfind with position 0 matches only at the start, so the output has to begin with the file
    // name.
    EXPECT_EQ(r.err.rfind("v.vol", 0), 0u) << "problems name the file: " << r.err;
  }
}

TEST(LumovolCheck, WithoutAConfigurationTargetsAreNotChecked) {
  TempDir dir;
  // With no lumo.cfg here, the number has to stand on the @volume line for the build to succeed.
  write_file("src.lsrc", "@volume v.vol 3\n@doc a menu\n@link B b\n<B> to b\n@doc b\ntext\n");
  ASSERT_EQ(run_tool({"build", "src.lsrc"}).status, 0);
  auto r = run_tool({"check", "v.vol"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("lumo.cfg: warning: cannot read the configuration file; link targets are not checked"),
            std::string::npos)
      << r.err;
  // The link was not judged at all: no target is called wrong, and the warning alone leaves the
  // status at 0.
  EXPECT_EQ(r.err.find("does not name"), std::string::npos) << r.err;
}

TEST(LumovolCheck, FileThatIsNoVolume) {
  TempDir dir;
  write_file("junk.vol", "not a volume");
  auto r = run_tool({"check", "junk.vol"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("junk.vol: too short"), std::string::npos) << r.err;
  // A file that cannot be found gives the same status as one that is no volume.
  EXPECT_EQ(run_tool({"check", "absent.vol"}).status, 1);
}

TEST(LumovolCheck, DemoLibraryIsSound) {
  TempDir dir;  // check runs from the demo directory, as the reader does
  std::filesystem::current_path(LUMO_DEMO_DIR);
  // The volumes are named relative to the demo directory, so the change of directory has to come
  // first.
  auto r = run_tool({"check", "menu.vol", "reader.vol", "authors.vol"});
  EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace
