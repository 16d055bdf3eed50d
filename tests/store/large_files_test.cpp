// Plain files too long for the reader's 32-bit text positions are refused when opened,
// and a long End or search gives way to a key press. Sparse files keep these cheap.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "authoring/volume_writer.h"
#include "commands/commands_state.h"
#include "commands/search.h"
#include "navigation/special_docs.h"
#include "platform/scripted/scripted_backend.h"
#include "screen/keys.h"
#include "store/docid.h"
#include "store/open_document.h"
#include "support/library_fixture.h"
#include "support/reader_fixture.h"
#include "support/temp_dir.h"
#include "window/paging.h"

namespace {

constexpr std::uintmax_t kGiB = 1024ull * 1024 * 1024;

pc::ScriptedBackend& start_on_entry() {
  authoring::Library library;
  library.volume("e.vol", 1).add("entry", 'P').line("the entry document");
  return testing_support::start_library(library, "entry", {{1, "e.vol"}});
}

void sparse_file(const char* name, std::uintmax_t size) {
  testing_support::write_file(name, "first line\n");
  std::filesystem::resize_file(name, size);
}

int open_file(const char* name) {
  return lumo::open_docid(lumo::make_file_docid(name).data());
}

// A 4 GiB + 100 byte file used to show as its last 100 bytes, one past 2 GiB with
// positions gone negative; both are refused with a message of their own and the
// current document stays.
TEST(LargeFiles, FilesBeyondTheTextPositionsAreRefusedWhenOpened) {
  testing_support::TempDir dir;
  pc::ScriptedBackend& pc = start_on_entry();
  const struct {
    const char* name;
    std::uintmax_t size;
  } cases[] = {{"two.txt", 2 * kGiB}, {"four.txt", 4 * kGiB + 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sparse_file(c.name, c.size);
    EXPECT_EQ(open_file(c.name), 0);
    ASSERT_NE(lumo::open_refusal(), nullptr);
    EXPECT_STREQ(lumo::open_refusal(), "File too large (2 GB or more).");
    EXPECT_EQ(pc.row_trimmed(0), "the entry document");
  }
  // Just below the limit a file opens as any other.
  sparse_file("below.txt", 2 * kGiB - 8192);
  EXPECT_EQ(open_file("below.txt"), 1);
  EXPECT_EQ(lumo::open_refusal(), nullptr);
  EXPECT_EQ(pc.row_trimmed(0), "first line");
}

// 150 MiB of zeros: a scan that takes more than a second of the PC's clock (the
// scripted clock moves on at every reading) sees the key typed ahead and stops; the
// page stays as it was, the key is used up, and the command says it was stopped.
TEST(LargeFiles, AKeyStopsALongEndOrSearch) {
  testing_support::TempDir dir;
  pc::ScriptedBackend& pc = start_on_entry();
  sparse_file("zeros.txt", 150 * 1024 * 1024);
  ASSERT_EQ(open_file("zeros.txt"), 1);

  pc.type_ahead('x');
  lumo::key_end();
  EXPECT_EQ(testing_support::message_text(pc), "End stopped by user.");
  EXPECT_EQ(pc.keys_left(), 0u);
  EXPECT_EQ(pc.row_trimmed(0), "first line");

  pc.type_ahead('x');
  lumo::reset_search();
  lumo::search_doc("needle");
  EXPECT_EQ(testing_support::message_text(pc), "Search stopped by user.");
  EXPECT_EQ(pc.keys_left(), 0u);
  EXPECT_EQ(lumo::search_pos, 0);
  EXPECT_EQ(pc.row_trimmed(0), "first line");
}

// A key typed ahead of a short End is not taken for a stop: it stays for the
// command loop.
TEST(LargeFiles, AQuickEndLeavesKeysTypedAhead) {
  testing_support::TempDir dir;
  pc::ScriptedBackend& pc = start_on_entry();
  sparse_file("small.txt", 4 * 1024 * 1024);
  ASSERT_EQ(open_file("small.txt"), 1);
  pc.type_ahead('x');
  lumo::key_end();
  EXPECT_NE(testing_support::message_text(pc), "End stopped by user.");
  EXPECT_EQ(pc.keys_left(), 1u);
}

}  // namespace
