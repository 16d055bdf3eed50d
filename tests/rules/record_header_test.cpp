// A record's header walked within the bytes handed in: the link block right after the
// directory block, other blocks passed by length, the text's start.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "format/volume_format.h"
#include "rules/record_header.h"

namespace {

namespace vf = lumo::volume_format;

// A record with a directory block for a name of `name_field` bytes, then the blocks
// given as (tag, bytes after the tag), then the text block's head.
std::vector<std::uint8_t> record(std::uint32_t name_field, const std::vector<std::pair<char, std::uint32_t>>& blocks) {
  std::vector<std::uint8_t> r(vf::dir_end(vf::kDirFixed + name_field), 0);
  lumo::put_be32(&r[vf::kDirBlock], vf::kDirFixed + name_field);
  r[vf::kDirTag] = vf::kDirectoryTag;
  r[vf::kKindLetter] = vf::kKindMenu;
  auto add_block = [&r](char tag, std::uint32_t rest, std::uint32_t length_field) {
    const std::size_t at = r.size();
    r.resize(at + vf::kBlockHead + rest, 0);
    lumo::put_be32(&r[at], length_field);
    r[at + vf::kBlockTag] = static_cast<std::uint8_t>(tag);
  };
  for (const auto& [tag, rest] : blocks) add_block(tag, rest, rest + 1);
  add_block(vf::kTextTag, vf::kTextLead - vf::kBlockHead, 0x10000 + 7);  // the text's own length is not read
  return r;
}

TEST(RecordHeader, FindsTheLinkBlockAndTheText) {
  const auto r = record(8, {{vf::kLinkTag, 2 + 9}, {'X', 20}});
  rules::record_header h;
  ASSERT_EQ(rules::read_record_header(r.data(), static_cast<std::uint32_t>(r.size()), &h), rules::HEADER_OK);
  EXPECT_EQ(h.kind_letter, vf::kKindMenu);
  EXPECT_EQ(h.link_at, vf::dir_end(vf::kDirFixed + 8));
  EXPECT_EQ(h.link_len, 12u);
  EXPECT_EQ(h.text_at, r.size());
}

TEST(RecordHeader, ALinkBlockLaterIsPassedLikeAnyOther) {
  const auto r = record(8, {{'X', 3}, {vf::kLinkTag, 11}});
  rules::record_header h;
  ASSERT_EQ(rules::read_record_header(r.data(), static_cast<std::uint32_t>(r.size()), &h), rules::HEADER_OK);
  EXPECT_EQ(h.link_at, 0u);
  EXPECT_EQ(h.text_at, r.size());
}

TEST(RecordHeader, EachShortfallIsNamed) {
  const auto r = record(8, {{vf::kLinkTag, 11}});
  const auto link_end = vf::dir_end(vf::kDirFixed + 8) + vf::kBlockHead + 11;
  const struct {
    const char* what;
    std::uint32_t available;
    rules::header_result result;
  } cases[] = {
      {"before the kind letter", vf::kKindLetter, rules::HEADER_NO_KIND},
      {"inside the directory block", vf::kNameField, rules::HEADER_NO_TEXT},
      {"inside the link block", link_end - 1, rules::HEADER_LINK_PAST},
      {"inside the text block's head", link_end + vf::kBlockHead - 1, rules::HEADER_NO_TEXT},
      {"inside the text block's lead", static_cast<std::uint32_t>(r.size()) - 1, rules::HEADER_TEXT_PAST},
  };
  for (const auto& c : cases) {
    rules::record_header h;
    EXPECT_EQ(rules::read_record_header(r.data(), c.available, &h), c.result) << c.what;
  }
}

// The reader reads lengths by their low 16 bits: a block of 10000h + n bytes is passed
// as n. Read whole, the same length runs past the record.
TEST(RecordHeader, LengthsAreReadByTheirLow16BitsOrWhole) {
  auto r = record(8, {{'X', 3}, {vf::kLinkTag, 11}});
  lumo::put_be32(&r[vf::dir_end(vf::kDirFixed + 8)], 0x10000 + 4);
  const auto size = static_cast<std::uint32_t>(r.size());
  rules::record_header h;
  ASSERT_EQ(rules::read_record_header(r.data(), size, &h), rules::HEADER_OK);
  EXPECT_EQ(h.text_at, r.size());
  EXPECT_EQ(rules::read_record_header(r.data(), size, &h, rules::LENGTHS_WHOLE), rules::HEADER_NO_TEXT);

  auto linked = record(8, {{vf::kLinkTag, 11}});
  lumo::put_be32(&linked[vf::dir_end(vf::kDirFixed + 8)], 0xFFFF0000u + 12);
  const auto linked_size = static_cast<std::uint32_t>(linked.size());
  ASSERT_EQ(rules::read_record_header(linked.data(), linked_size, &h), rules::HEADER_OK);
  EXPECT_EQ(h.link_len, 12u);
  EXPECT_EQ(rules::read_record_header(linked.data(), linked_size, &h, rules::LENGTHS_WHOLE), rules::HEADER_LINK_PAST);
}

// The landing block is found on the same walk as the text: the first one that lies
// whole within the bytes, wherever it stands before the text.
TEST(RecordHeader, FindsTheFirstWholeLandingBlock) {
  const auto r = record(8, {{vf::kLinkTag, 11}, {'X', 3}, {vf::kLandingTag, 8}, {vf::kLandingTag, 4}});
  const auto first_landing = vf::dir_end(vf::kDirFixed + 8) + (vf::kBlockHead + 11) + (vf::kBlockHead + 3);
  rules::record_header h;
  ASSERT_EQ(rules::read_record_header(r.data(), static_cast<std::uint32_t>(r.size()), &h), rules::HEADER_OK);
  EXPECT_EQ(h.landing_at, first_landing);
  EXPECT_EQ(h.landing_len, 9u);

  const auto none = record(8, {{vf::kLinkTag, 11}});
  ASSERT_EQ(rules::read_record_header(none.data(), static_cast<std::uint32_t>(none.size()), &h), rules::HEADER_OK);
  EXPECT_EQ(h.landing_at, 0u);
}

}  // namespace
