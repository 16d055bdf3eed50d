// Scenario helpers for the window tests: a one-volume library written into a
// temporary directory, the reader started on its entry document, and screen reading.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "authoring/volume_writer.h"
#include "platform/scripted/scripted_backend.h"
#include "support/library_fixture.h"
#include "support/temp_dir.h"

namespace window_test {

inline constexpr std::uint8_t MAIN = 0x07;
inline constexpr std::uint8_t HIGHLIGHT = 0x70;
inline constexpr std::uint8_t SELECT = 0x70;

// "<prefix><n>" for n = first..last, one entry per line.
std::vector<std::string> numbered(const std::string& prefix, int first, int last);

// Adds each text as one line of the document.
void add_lines(authoring::Document& doc, const std::vector<std::string>& lines);

class Scenario {
 public:
  // Builds the library with `fill` (documents go into the volume "test.vol", number 1),
  // writes any further files (name, bytes) and lumo.cfg naming `entry` with the given
  // key definitions, and starts the reader, which shows `entry`.
  Scenario(const std::string& entry, const std::function<void(authoring::Volume&)>& fill,
           const std::vector<std::pair<std::string, std::string>>& files = {},
           const testing_support::KeyDefinitions& keydefs = {});

  pc::ScriptedBackend& pc() { return *pc_; }
  void keys(std::initializer_list<std::uint16_t> keys);

  std::string row(int r) const { return pc_->row_trimmed(r); }
  // The trimmed text of rows first..last.
  std::vector<std::string> rows(int first, int last) const;
  std::string message() const { return pc_->row_trimmed(24); }
  bool shows_end_of_document() const;
  // The columns of row r painted in the select attribute, as "first-last" runs
  // separated by blanks ("" when none).
  std::string select_runs(int r) const;
  // The rows that carry any cell in the select attribute.
  std::vector<int> selected_rows() const;

 private:
  testing_support::TempDir dir_;
  pc::ScriptedBackend* pc_ = nullptr;
};

}  // namespace window_test
