// A volume file read into memory and taken apart as the reader would read it, with
// every structural problem reported instead of trusted.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "diagnostics.h"

namespace lumovol {

struct LinkEntry {
  std::uint8_t flag = 0;
  std::uint8_t key[2] = {0, 0};
  std::uint16_t volume = 0;
  std::uint32_t offset = 0;
};

// Whether a link entry is a key link (key bytes 1, n or 2, n) rather than a letter label.
inline bool is_key_link(const LinkEntry& e) { return e.key[0] == 1 || e.key[0] == 2; }

struct Record {
  std::uint32_t offset = 0;  // relative to the records area
  std::uint32_t length = 0;  // bytes of the record, its length field included
  char kind = 0;
  std::uint32_t chain_next = 0;
  std::string name;
  std::vector<LinkEntry> links;
  std::uint32_t text_offset = 0;  // where the text begins within the record
  std::string text;               // from there to the record's end
};

class VolumeImage {
 public:
  // Reads and takes apart the volume; problems go to diag under the file's name.
  // Nothing when the file cannot be read at all or has no usable index.
  static std::optional<VolumeImage> load(const std::string& path, Diagnostics& diag);

  const std::string& path() const { return path_; }
  int slots() const { return slots_; }  // of the name index
  const std::vector<Record>& records() const { return records_; }  // by offset
  const Record* at_offset(std::uint32_t offset) const;
  // The record the reader's lookup finds for this name (its hash chain, exact name).
  const Record* find(const std::string& name) const;

 private:
  std::string path_;
  std::vector<std::uint8_t> bytes_;
  int slots_ = 0;
  std::vector<std::uint32_t> heads_;
  std::vector<Record> records_;
  std::map<std::uint32_t, std::size_t> by_offset_;

  void walk_chains(Diagnostics& diag);
  std::optional<Record> parse_record(std::uint32_t offset, Diagnostics& diag) const;
};

std::string kind_name(char kind_letter);
// The label of a link entry for people: "A", "AB", "F1", "Esc", "#386".
std::string link_label(const LinkEntry& e);

}  // namespace lumovol
