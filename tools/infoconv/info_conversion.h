// Converting Info manuals into a LUMO library: one volume per manual, a menus volume
// (numbered 1000, so that Esc returns to its documents) holding every manual's Top and,
// when asked for, the merged directory; lumo.cfg; and nodes.tsv, which says where each
// node and anchor landed. Writes inside the output directory only.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "info_manual.h"
#include "manual_lookup.h"

namespace infoconv {

struct ConversionRequest {
  std::vector<std::string> manual_paths;  // main files (find_manual's answers)
  bool with_directory = false;            // also the merged directory, as the entry
  Directory directory;                    // used when with_directory
  std::string output_dir;                 // created when missing
  ReadLimits limits;
  // Shown each manual as soon as it is read, for whoever wants more of it than the
  // library holds (lumoinfo's tables of menus): no second reading of the files.
  std::function<void(const Manual&)> on_manual_read;
};

// Where a node or anchor of a manual landed (one line of nodes.tsv).
struct NodeLocation {
  std::string manual;       // manual_name_of its main file
  std::string name;         // the node or anchor as the Info file spells it
  std::string volume_file;  // relative to the output directory
  std::string document;     // the document's name in that volume
  std::size_t line = 0;     // line of the document's text (1 = first) where it starts
  bool is_anchor = false;
};

struct WrittenVolume {
  std::string manual;       // empty for the menus volume
  std::string volume_file;  // relative to the output directory
  int number = 0;
};

// What following the manuals' links came to, counted while converting.
struct LinkCounts {
  std::size_t menu_followed = 0, menu_unfollowable = 0;
  std::size_t pointer_followed = 0, pointer_unfollowable = 0;  // Next, Prev, Up
  std::size_t xref_followed = 0, xref_unfollowable = 0;
  std::size_t index_followed = 0, index_unfollowable = 0;
  std::size_t to_other_manual_missing = 0;  // unfollowable: names a manual not converted
  std::size_t to_missing_node = 0;          // unfollowable: no such node or anchor
  std::size_t to_directory_missing = 0;     // unfollowable: "(dir)" with no directory converted
  std::size_t landed_on_line = 0;           // index entries and anchor targets with a line
};

struct ConversionResult {
  bool ok = false;  // the library was written (problems may still be listed)
  std::string config_file;                // "lumo.cfg", relative to the output directory
  std::string entry_document;             // the directory, or the first manual's Top
  std::vector<WrittenVolume> volumes;
  std::vector<NodeLocation> nodes;        // as written to nodes.tsv
  std::vector<std::string> problems;      // lines for standard error, "lumovol: ..." free
  LinkCounts counts;
  // Each link that leads nowhere, one line each: "manual: node: what 'target': why".
  std::vector<std::string> unfollowable;
};

// Reads every manual, converts it and writes the library. A manual that cannot be read
// is reported and left out; ok is false only when nothing could be written.
ConversionResult convert_manuals(const ConversionRequest& request);

// The fixed names of the library. A node's document is named after the node, cut to
// the 63 characters a document name may have and made unique by a number; a manual's
// Top is "MANUAL:Top" in the menus volume; nodes.tsv has the name each node got.
inline constexpr const char* kDirectoryDocument = "dir";
inline constexpr const char* kNodesFile = "nodes.tsv";
inline constexpr const char* kConfigFile = "lumo.cfg";
inline constexpr const char* kMenusVolume = "menus.vol";
inline constexpr int kMenusVolumeNumber = 1000;

}  // namespace infoconv
