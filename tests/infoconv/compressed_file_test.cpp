// Decompressing a gzip file in memory, whole in one call where its trailer tells its
// size truly, and stream by stream otherwise: the same bytes and the same problems
// either way.
#include <gtest/gtest.h>

#include <string>

#include "compressed_file.h"
#include "info_fixture.h"

namespace {

// Sets the size a gzip file ends in.
std::string with_trailer_size(std::string packed, std::uint32_t size) {
  for (int k = 0; k < 4; ++k) packed[packed.size() - 4 + k] = static_cast<char>((size >> (8 * k)) & 0xFF);
  return packed;
}

TEST(CompressedFile, GzipGivesItsDataWhateverItsTrailerAndMembersSay) {
  std::string text;
  for (int i = 0; i < 3000; ++i) text += "line " + std::to_string(i) + " of a manual's text\n";
  const std::string packed = info_fixture::gzip(text);
  const std::string second = info_fixture::gzip("and a second member\n");
  const auto size = static_cast<std::uint32_t>(text.size());
  const struct {
    const char* what;
    std::string raw;
    std::size_t limit;
    std::string bytes;
    bool cut;
    const char* error;
  } cases[] = {
      {"one member", packed, 1 << 20, text, false, ""},
      {"two members", packed + second, 1 << 20, text + "and a second member\n", false, ""},
      {"a trailer too large", with_trailer_size(packed, size + 100), 1 << 20, text, false, "damaged gzip data"},
      {"a trailer too small", with_trailer_size(packed, size / 2), 1 << 20, text, false, "damaged gzip data"},
      {"cut at the limit", packed, 1000, text.substr(0, 1000), true, ""},
      {"the limit is the size", packed, text.size(), text, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    const infoconv::FileBytes out = infoconv::decompress_bytes(c.raw, c.limit, &error);
    EXPECT_EQ(out.bytes, c.bytes);
    EXPECT_EQ(out.cut, c.cut);
    EXPECT_EQ(error, c.error);
  }
  // Cut short: what came before the end, and the problem named.
  std::string error;
  const infoconv::FileBytes half = infoconv::decompress_bytes(packed.substr(0, packed.size() / 2), 1 << 20, &error);
  EXPECT_FALSE(half.bytes.empty());
  EXPECT_EQ(text.compare(0, half.bytes.size(), half.bytes), 0);
  EXPECT_EQ(error, "gzip data ends early");
}

}  // namespace
