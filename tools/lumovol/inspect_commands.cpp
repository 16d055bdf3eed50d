// lumovol list, check and cat: reading volume files back.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>

#include "commands.h"
#include "config_check.h"
#include "config_volumes.h"
#include "document_text.h"
#include "format/volume_format.h"
#include "label_clashes.h"
#include "screen_line.h"
#include "text_encoding.h"
#include "volume_image.h"
#include "volume_shelf.h"

namespace lumovol {
namespace {

// Three commands that read volumes back. Listing and printing load the one volume named on the
// command line, while checking goes through a shelf shared by the configuration check, the target
// checker and the loop over volumes. A check gathers its findings in one Diagnostics, printed at
// the end, whose error count decides the exit status. Usage mistakes return 2 and failures return
// 1.
constexpr const char* list_usage =
    "usage: lumovol list VOLUME\n"
    "Lists the documents of a volume: record offset, kind, size, links and name.\n";
constexpr const char* check_usage =
    "usage: lumovol check [-c CONFIG] [VOLUME...]\n"
    "Verifies a library as the reader reads it. The configuration CONFIG (default\n"
    "lumo.cfg; found as the reader finds it, CONFIG.cfg or CONFIG in any letter case):\n"
    "its syntax, every configured volume file, the entry document and the target of\n"
    "every key definition (a document, or an @file and the lines of a bar index file).\n"
    "The volumes (those named, else every configured one): the name index and its\n"
    "chains, record framing, name fields, header blocks and every link and reference\n"
    "target. Exit status 1 when a problem is found.\n";
constexpr const char* cat_usage =
    "usage: lumovol cat [--raw] VOLUME NAME\n"
    "Prints the text of one document as the reader shows it (UTF-8), or with --raw\n"
    "the stored bytes of its text unchanged.\n";

// Looks at the first argument only. Further along, "--help" is treated as an ordinary argument of
// the command.
bool wants_help(const Args& args) {
  return !args.empty() && (args[0] == "--help" || args[0] == "-h");
}

// Checks link and reference targets against the records of the configured volumes.
class TargetChecker {
 public:
  // The volume list and directory are taken by value and kept; the shelf and the diagnostics are
  // held by reference, so both must outlive the checker.
  TargetChecker(std::vector<ConfiguredVolume> volumes, std::string dir, VolumeShelf& shelf, Diagnostics& diag)
      : volumes_(std::move(volumes)), dir_(std::move(dir)), shelf_(shelf), diag_(diag) {}

  void check_document(const VolumeImage& image, const Record& r) {
    for (const auto& e : r.links) {
      std::string what = "link " + link_label(e) + " of '" + r.name + "'";
      // A function link carries a function number in place of a record offset, so it must not
      // reach check_target, which would look for a volume of that number.
      if (e.volume == lumo::volume_format::kFunctionVolume) {
        // The function number is stored negated in the low 16 bits: 0xFFFF becomes -65535, which
        // wraps to 1 (exit), and 0xFFFE gives 2 (previous). The upper bits of the offset are
        // ignored.
        std::uint16_t function = static_cast<std::uint16_t>(-static_cast<std::int32_t>(e.offset & 0xFFFF));
        if (function != 1 && function != 2)
          diag_.error(image.path(), what + " names function " + std::to_string(function) +
                                        "; only 1 (exit) and 2 (previous) exist");
        continue;
      }
      check_target(image, what, e.volume, e.offset);
    }
    check_reference_lines(image, r);
  }

 private:
  void check_reference_lines(const VolumeImage& image, const Record& r) {
    int number = 0;
    for (const auto& line : text_lines(r.text)) {
      // Counted before the test below, so the number reported is the line's place in the whole
      // text, starting at 1, and not its place among the reference lines.
      ++number;
      if (!is_reference_line(line)) continue;
      std::string what = "reference line " + std::to_string(number) + " of '" + r.name + "'";
      std::uint32_t offset = 0;
      std::uint16_t volume = 0;
      const rules::reference_result target = reference_numbers(line, &offset, &volume);
      // Both failures skip the target check, so a malformed line gives one message and no second
      // one about a target that was never read.
      if (target == rules::REF_NO_CR) {
        diag_.error(image.path(), what + " has no CR before its target");
        continue;
      }
      if (target == rules::REF_BAD_NUMBER) {
        diag_.error(image.path(), what + " has a target number out of range");
        continue;
      }
      check_target(image, what, volume, offset);
    }
  }

  // Resolves a target in two steps: the volume number must belong to a configured volume, then a
  // record of that volume must begin at the offset. Links and reference lines share this test and
  // differ only in the description passed as `what`.
  void check_target(const VolumeImage& image, const std::string& what, std::uint16_t volume,
                    std::uint32_t offset) {
    const ConfiguredVolume* cv = volume_by_number(volumes_, volume);
    if (!cv) {
      diag_.error(image.path(), what + " points at volume " + std::to_string(volume) +
                                    ", which the configuration does not name");
      return;
    }
    // A volume that cannot be read is reported with the configuration's problems.
    const VolumeImage* target = shelf_.get(library_path(dir_, cv->file), diag_);
    if (target && !target->at_offset(offset))
      diag_.error(image.path(), what + " points at record " + std::to_string(offset) + " of " + cv->file +
                                    ", where no document begins");
  }

  std::vector<ConfiguredVolume> volumes_;
  std::string dir_;
  VolumeShelf& shelf_;
  Diagnostics& diag_;
};

// Letter labels of a document that cannot both be typed; no configuration needed.
void check_labels(const VolumeImage& image, const Record& r, Diagnostics& diag) {
  std::vector<std::string> labels;
  // Key links keep their place as empty strings. label_clashes compares only labels of one or two
  // characters, so they never clash, and the indices it returns still match the order of the
  // links.
  for (const auto& e : r.links) labels.push_back(is_key_link(e) ? "" : link_label(e));
  for (const LabelClash& c : label_clashes(labels))
    diag.warning(image.path(), "document '" + cp437_to_utf8(r.name) + "': " +
                                   label_clash_problem(labels[c.one_letter], labels[c.two_letter],
                                                       c.two_letter_first, ""));
}

// The volume files a check covers: those named, else every configured volume.
std::vector<std::string> volumes_to_check(const std::vector<std::string>& named,
                                          const std::optional<LoadedConfig>& loaded) {
  std::vector<std::string> paths;
  // Named files are not compared with one another, so a volume named twice is checked twice and
  // its documents are counted twice.
  for (const auto& f : named) paths.push_back(library_path("", f));
  // Each configured volume goes in at the front, so the list runs opposite to the search order: A,
  // B, C is checked as C, B, A. A path that is already listed is left out.
  if (named.empty() && loaded)
    for (const auto& v : loaded->config.search_order()) {
      const std::string path = library_path(loaded->dir, v.file);
      // A configured volume that is not there is reported with the configuration.
      if (!v.file.empty() && std::filesystem::is_regular_file(path) &&
          std::find(paths.begin(), paths.end(), path) == paths.end())
        paths.insert(paths.begin(), path);
    }
  return paths;
}

}  // namespace

int list_command(const Args& args, std::ostream& out, std::ostream& err) {
  if (wants_help(args)) {
    out << list_usage;
    return 0;
  }
  if (args.size() != 1) {
    err << list_usage;
    return 2;
  }
  Diagnostics diag;
  auto image = VolumeImage::load(args[0], diag);
  // Printed before the null test, so the reasons for a failed load are shown as well as the
  // problems of a volume that did load.
  diag.print(err);
  if (!image) return 1;
  char row[160];
  std::snprintf(row, sizeof row, "%8s  %-5s  %7s  %5s  %s\n", "OFFSET", "KIND", "SIZE", "LINKS", "NAME");
  out << row;
  for (const auto& r : image->records()) {
    // Only the fixed columns pass through the buffer. The name is streamed after them, so its
    // length is not limited by the size of `row`.
    std::snprintf(row, sizeof row, "%8u  %-5s  %7u  %5zu  ", r.offset, kind_name(r.kind).c_str(), r.length,
                  r.links.size());
    out << row << cp437_to_utf8(r.name) << '\n';
  }
  return diag.errors() ? 1 : 0;
}

int check_command(const Args& args, std::ostream& out, std::ostream& err) {
  if (wants_help(args)) {
    out << check_usage;
    return 0;
  }
  std::string config = "lumo.cfg";
  bool config_given = false;
  std::vector<std::string> files;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // A "-c" with nothing after it fails this test and falls to the next branch, which prints the
    // usage and returns 2.
    if (args[i] == "-c" && i + 1 < args.size()) {
      config = args[++i];
      config_given = true;
    } else if (!args[i].empty() && args[i][0] == '-') {
      err << check_usage;
      return 2;
    } else {
      files.push_back(args[i]);
    }
  }
  Diagnostics diag;
  VolumeShelf shelf;
  const auto loaded = load_configuration(config);
  if (loaded) {
    // Runs before the volumes are walked and reports into the same diagnostics, so configuration
    // errors also make the command fail.
    check_configuration(*loaded, shelf, diag);
  } else if (config_given || files.empty()) {
    // A missing configuration is an error when it was asked for with -c or is the only source of
    // volumes. With volumes named and no -c, they can still be checked on their own.
    diag.error(config, "cannot read the configuration file");
  } else {
    // Without a configuration there are no volume numbers to check targets against.
    diag.warning(config, "cannot read the configuration file; link targets are not checked (use -c)");
  }
  TargetChecker targets(loaded ? loaded->volumes() : std::vector<ConfiguredVolume>{},
                        loaded ? loaded->dir : ".", shelf, diag);
  std::size_t documents = 0;
  for (const auto& path : volumes_to_check(files, loaded)) {
    const VolumeImage* image = shelf.get(path, diag);
    // A volume that yields no image is passed over; its documents are not in the count, and the
    // remaining volumes are still checked.
    if (!image) continue;
    for (const auto& r : image->records()) {
      // Without a configuration the checker holds an empty volume list and would report every
      // ordinary link as pointing at an unknown volume. Label clashes need no configuration and
      // are looked for either way.
      if (loaded) targets.check_document(*image, r);
      check_labels(*image, r, diag);
    }
    documents += image->records().size();
  }
  diag.print(err);
  if (diag.errors()) return 1;
  // Warnings are problems too: the summary does not call a library with them sound.
  out << "lumovol: " << count_of(documents, "document") << " checked, "
      << (diag.warnings() ? "no errors, " + count_of(static_cast<std::size_t>(diag.warnings()), "warning")
                          : std::string("no problems"))
      << "\n";
  return 0;
}

int cat_command(const Args& args, std::ostream& out, std::ostream& err) {
  if (wants_help(args)) {
    out << cat_usage;
    return 0;
  }
  // Recognised only as the first argument; after the volume and name it makes a third argument,
  // and the command prints its usage.
  bool raw = !args.empty() && args[0] == "--raw";
  Args rest(args.begin() + (raw ? 1 : 0), args.end());
  if (rest.size() != 2) {
    err << cat_usage;
    return 2;
  }
  Diagnostics diag;
  auto image = VolumeImage::load(rest[0], diag);
  if (!image) {
    diag.print(err);
    return 1;
  }
  const Record* r = image->find(rest[1]);
  if (!r) {
    err << rest[0] << ": no document named '" << rest[1] << "'\n";
    return 1;
  }
  if (raw) {
    // Written without conversion and without an added newline, so the output matches the stored
    // text byte for byte.
    out << r->text;
    return 0;
  }
  // Each line is first reduced to what the reader shows and then converted to UTF-8, and gets a
  // newline of its own.
  for (const auto& line : text_lines(r->text)) out << cp437_to_utf8(shown_line(line)) << '\n';
  return 0;
}

}  // namespace lumovol
