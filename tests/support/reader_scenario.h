// A reader scenario: a one-volume library written into a temporary directory, the
// reader started on its entry document in the scenario colours, and the screen read back.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "authoring/volume_writer.h"
#include "platform/scripted/scripted_backend.h"
#include "support/library_fixture.h"
#include "support/temp_dir.h"

namespace testing_support {

class ReaderScenario {
 public:
  // Builds the library with `fill` (documents go into "test.vol", number 1), writes any
  // further files (name, bytes), lumo.cfg naming `entry` with these key definitions and
  // the scenario colours, and starts the reader, which shows `entry`. A start-up that
  // ends the program or waits for a key fails the test with the standard error shown.
  ReaderScenario(const std::string& entry, const VolumeFill& fill,
                 const std::vector<std::pair<std::string, std::string>>& files = {},
                 const KeyDefinitions& keydefs = {});

  pc::ScriptedBackend& pc() { return *pc_; }
  void keys(std::initializer_list<std::uint16_t> keys);

  std::string row(int r) const { return pc_->row_trimmed(r); }
  // The trimmed text of rows first..last.
  std::vector<std::string> rows(int first, int last) const;
  std::string message() const { return pc_->row_trimmed(24); }
  bool shows_end_of_document() const;
  // See select_runs and selected_rows in library_fixture.h.
  std::string select_runs(int r) const { return testing_support::select_runs(*pc_, r); }
  std::vector<int> selected_rows() const { return testing_support::selected_rows(*pc_); }

 private:
  TempDir dir_;
  pc::ScriptedBackend* pc_ = nullptr;
};

}  // namespace testing_support
