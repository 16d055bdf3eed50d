// Takes a volume file apart: the name index, its chains, the records and their header
// blocks. Every length is checked against the file before it is used.
#include "volume_image.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <system_error>

#include "authoring/record_encoding.h"
#include "file_bytes.h"
#include "format/volume_format.h"
#include "key_names.h"
#include "rules/record_header.h"

namespace lumovol {
namespace {

namespace vf = lumo::volume_format;

// The file's numbers at a byte position already checked to lie within it.
std::uint32_t be32(const std::vector<std::uint8_t>& b, std::size_t at) { return lumo::get_be32(&b[at]); }
std::uint16_t be16(const std::vector<std::uint8_t>& b, std::size_t at) { return lumo::get_be16(&b[at]); }
// Only the slot heads of the name index are read low byte first; the other numbers taken here are
// read high byte first.
std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) { return lumo::get_le32(&b[at]); }

// Sixteen bytes hold the longest value, the ten digits of 4294967295, and its NUL.
std::string number_text(std::uint32_t v) {
  char text[16];
  std::snprintf(text, sizeof text, "%u", v);
  return text;
}

}  // namespace

// A kind byte other than the three letters, zero included, counts as plain, so an unknown kind is
// not reported here.
std::string kind_name(char kind) {
  switch (kind) {
    case vf::kKindMenu: return "menu";
    case vf::kKindIndex: return "index";
    case vf::kKindList: return "list";
    default: return "plain";
  }
}

std::string link_label(const LinkEntry& e) {
  // The first key byte less one is the high byte of the key number: 1, n gives n, and 2, 130 gives
  // 256 + 130 = 386.
  if (is_key_link(e)) return key_display_name(static_cast<std::uint16_t>((e.key[0] - 1) << 8 | e.key[1]));
  std::string label(1, static_cast<char>(e.key[0]));
  if (e.key[1]) label += static_cast<char>(e.key[1]);
  return label;
}

// Only an unreadable file or an unusable index yields nothing. Damage found while the chains are
// walked goes to diag and the image is still returned with the records that parsed, so a caller
// that needs a sound volume must look at diag too.
std::optional<VolumeImage> VolumeImage::load(const std::string& path, Diagnostics& diag) {
  const std::optional<std::string> bytes = read_file_bytes(path);
  if (!bytes) {
    std::error_code ec;
    diag.error(path, std::filesystem::is_directory(path, ec) ? "is a directory, not a volume file (name a .vol file)"
                                                             : "cannot read the file");
    return std::nullopt;
  }
  VolumeImage v;
  v.path_ = path;
  v.bytes_.assign(bytes->begin(), bytes->end());
  if (v.bytes_.size() < vf::kIndexStart) {
    diag.error(path, "too short for a volume header (" + number_text(v.bytes_.size()) + " bytes)");
    return std::nullopt;
  }
  std::uint32_t field = be32(v.bytes_, vf::kIndexSizeField);
  // The lower bound is tested first because the subtraction is unsigned and would wrap. By the
  // rule in the message, 42 means (42 - 2) / 4 = 10 slots, while 43 leaves a remainder and is
  // refused.
  if (field < vf::index_size_field(0) || (field - vf::index_size_field(0)) % vf::kSlotSize != 0 ||
      (field - vf::index_size_field(0)) / vf::kSlotSize > vf::kMaxSlots) {
    diag.error(path, "index size field " + number_text(field) + " is not 4 x slots + 2 with at most 128 slots");
    return std::nullopt;
  }
  v.slots_ = static_cast<int>((field - vf::index_size_field(0)) / vf::kSlotSize);
  // The position of the slot after the last is the end of the index, so this one test covers each
  // read of a head below.
  if (vf::slot_at(static_cast<std::uint32_t>(v.slots_)) > v.bytes_.size()) {
    diag.error(path, "the name index runs past the end of the file");
    return std::nullopt;
  }
  for (int i = 0; i < v.slots_; ++i) v.heads_.push_back(le32(v.bytes_, vf::slot_at(i)));
  v.walk_chains(diag);
  return v;
}

// Follows each slot's chain from its head until a zero link. A failure ends that chain only, and
// the next slot is still walked.
void VolumeImage::walk_chains(Diagnostics& diag) {
  std::set<std::uint32_t> seen;
  for (int slot = 0; slot < slots_; ++slot) {
    std::set<std::uint32_t> in_this_chain;
    for (std::uint32_t p = heads_[slot]; p != 0;) {
      // This set is asked before the one shared by all chains; otherwise a chain such as 10, 20,
      // 10 would be reported as two chains meeting.
      if (!in_this_chain.insert(p).second) {
        diag.error(path_, "chain of slot " + std::to_string(slot) + " loops back to record " + number_text(p));
        break;
      }
      // Stopping here keeps each offset in records_ once, which by_offset_ relies on.
      if (!seen.insert(p).second) {
        diag.error(path_, "record " + number_text(p) + " is reached from more than one chain");
        break;
      }
      auto record = parse_record(p, diag);
      // Without a parsed record there is no next link to follow, so the rest of this chain is
      // given up.
      if (!record) break;
      const int home_slot = authoring::detail::name_hash(record->name) % slots_;
      // A document in the wrong slot is reported but kept: records() lists it, though find() by
      // its name starts from the other slot.
      if (home_slot != slot)
        diag.error(path_, "document '" + record->name + "' is chained in slot " + std::to_string(slot) +
                              " but its name hashes to slot " + std::to_string(home_slot) + ": lookups miss it");
      p = record->chain_next;
      records_.push_back(std::move(*record));
    }
  }
  std::sort(records_.begin(), records_.end(),
            [](const Record& a, const Record& b) { return a.offset < b.offset; });
  // The map holds positions in records_, so it can be filled only after the sort, and records_
  // must keep its order from then on.
  for (std::size_t i = 0; i < records_.size(); ++i) by_offset_[records_[i].offset] = i;
}

std::optional<Record> VolumeImage::parse_record(std::uint32_t offset, Diagnostics& diag) const {
  const std::string where = "record " + number_text(offset);
  const std::size_t start = vf::rec_base + static_cast<std::size_t>(offset);
  if (start + vf::kRecordHead > bytes_.size()) {
    diag.error(path_, where + " lies past the end of the file");
    return std::nullopt;
  }
  Record r;
  r.offset = offset;
  r.length = be32(bytes_, start + vf::kRecordLength) + vf::kLengthSize;
  // The stored length leaves out its own field. One so large that the sum wraps past 32 bits comes
  // out small and fails the first test.
  if (r.length < vf::kRecordHead || start + r.length > bytes_.size()) {
    diag.error(path_, where + ": its length " + number_text(r.length) + " runs past the end of the file");
    return std::nullopt;
  }
  const std::uint32_t dir_len = be32(bytes_, start + vf::kDirBlock);
  if (dir_len <= vf::kDirFixed || dir_len > 100 || vf::dir_end(dir_len) > r.length) {
    diag.error(path_, where + ": directory block length " + number_text(dir_len) + " is out of range");
    return std::nullopt;
  }
  r.kind = static_cast<char>(bytes_[start + vf::kKindLetter]);
  r.chain_next = be32(bytes_, start + vf::kChainNext);
  const std::size_t name_at = start + vf::kNameField, name_end = start + vf::dir_end(dir_len);
  // The search stops at the end of the directory block, so a missing NUL cannot draw later blocks
  // into the name.
  auto nul = std::find(bytes_.begin() + name_at, bytes_.begin() + name_end, 0);
  if (nul == bytes_.begin() + name_end) {
    diag.error(path_, where + ": the name field has no terminating NUL");
    return std::nullopt;
  }
  r.name.assign(bytes_.begin() + name_at, nul);

  // Header blocks as the reader walks them: the link block only directly after the
  // directory block, then blocks passed by length up to the text block. Check reads a
  // length whole, so that high bits the reader would drop show as damage.
  rules::record_header h;
  const rules::header_result header = rules::read_record_header(&bytes_[start], r.length, &h, rules::LENGTHS_WHOLE);
  // A link_at of zero means there is no link block. Where there is one, its length must at least
  // reach the first entry.
  if (header == rules::HEADER_LINK_PAST || (h.link_at != 0 && h.link_len < vf::kFirstEntry - vf::kLengthSize)) {
    diag.error(path_, where + ": document '" + r.name + "': link block runs past the record");
    return std::nullopt;
  }
  for (std::size_t e = h.link_at + vf::kFirstEntry; h.link_at != 0 && e < h.link_at + vf::kLengthSize + h.link_len;
       e += vf::kLinkEntrySize) {
    if (e + vf::kLinkEntrySize > r.length) {
      diag.error(path_, where + ": document '" + r.name + "': a link entry runs past the record");
      // Entries already read are kept and the text is still looked for; only the rest of the links
      // is lost.
      break;
    }
    LinkEntry le;
    le.flag = bytes_[start + e + vf::kEntryFlag];
    le.key[0] = bytes_[start + e + vf::kEntryKey];
    le.key[1] = bytes_[start + e + vf::kEntryKey + 1];
    le.volume = be16(bytes_, start + e + vf::kEntryVolume);
    le.offset = be32(bytes_, start + e + vf::kEntryOffset);
    r.links.push_back(le);
  }
  if (header == rules::HEADER_NO_TEXT || header == rules::HEADER_NO_KIND) {
    diag.error(path_, where + ": document '" + r.name + "' has no text block");
    return std::nullopt;
  }
  if (header == rules::HEADER_TEXT_PAST) {
    diag.error(path_, where + ": document '" + r.name + "': text block is shorter than its header");
    return std::nullopt;
  }
  r.text_offset = h.text_at;
  // This is reported without dropping the record, so its text and its chain remain available.
  if (r.text_offset > vf::kMaxHeaderBytes)
    diag.error(path_, where + ": document '" + r.name + "': header ends beyond the first 4096 bytes");
  r.text.assign(bytes_.begin() + start + r.text_offset, bytes_.begin() + start + r.length);
  return r;
}

// Matches only the exact start of a parsed record; the pointer is into records_ and lasts no
// longer than the image.
const Record* VolumeImage::at_offset(std::uint32_t offset) const {
  auto it = by_offset_.find(offset);
  return it == by_offset_.end() ? nullptr : &records_[it->second];
}

const Record* VolumeImage::find(const std::string& name) const {
  // With no slots the remainder below would divide by zero.
  if (slots_ == 0) return nullptr;
  std::set<std::uint32_t> seen;
  // Walks the stored links anew, so it needs its own guard against loops. Of two records with one
  // name in the chain, the first met wins.
  for (std::uint32_t p = heads_[authoring::detail::name_hash(name) % slots_]; p != 0 && seen.insert(p).second;) {
    const Record* r = at_offset(p);
    // A record that failed to parse ends the search, even if the name lies further along the
    // chain.
    if (!r) return nullptr;
    if (r->name == name) return r;
    p = r->chain_next;
  }
  return nullptr;
}

}  // namespace lumovol
