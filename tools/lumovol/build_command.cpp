// lumovol build: compiles document sources into volume files.
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "authoring/volume_writer.h"
#include "commands.h"
#include "config_volumes.h"
#include "file_bytes.h"
#include "format/volume_format.h"
#include "library_files.h"
#include "source_format.h"
#include "volume_image.h"

namespace lumovol {
namespace {

constexpr const char* build_usage =
    "usage: lumovol build [-c CONFIG] [-o VOLUME] [-d DIR] SOURCE...\n"
    "Compiles document sources into the volume files they name with @volume.\n"
    "  -c CONFIG  reader configuration giving volume numbers (default lumo.cfg)\n"
    "  -o VOLUME  volume file for documents that come before any @volume\n"
    "  -d DIR     directory the volume files are written to and read from (default .);\n"
    "             made when missing, and no volume file is written outside it\n";

struct BuildOptions {
  std::string config = "lumo.cfg";
  bool config_given = false;
  std::string default_volume;
  std::string dir = ".";
  bool dir_given = false;
  std::vector<std::string> sources;
};

bool parse_options(const Args& args, BuildOptions& o, std::ostream& err) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) return false;
      into = args[++i];
      return true;
    };
    if (a == "-c") {
      if (!value(o.config)) return false;
      o.config_given = true;
    } else if (a == "-o") {
      if (!value(o.default_volume)) return false;
    } else if (a == "-d") {
      if (!value(o.dir)) return false;
      o.dir_given = true;
    } else if (!a.empty() && a[0] == '-') {
      err << "lumovol build: unknown option " << a << "\n";
      return false;
    } else {
      o.sources.push_back(a);
    }
  }
  return !o.sources.empty();
}

std::string where(const Place& p) { return p.file + ":" + std::to_string(p.line); }

// The path of a volume file within the directory the build reads and writes.
std::string in_dir(const std::string& dir, const std::string& file) {
  return (std::filesystem::path(dir) / file).string();
}

// Volumes outside this build, read from disk when a target names them.
class OtherVolumes {
 public:
  explicit OtherVolumes(std::string dir) : dir_(std::move(dir)) {}

  // The record of `name` in a configured volume that this build does not write.
  const Record* find(const ConfiguredVolume& v, const std::string& name) {
    auto it = images_.find(v.file);
    if (it == images_.end()) {
      Diagnostics ignored;
      auto image = VolumeImage::load(library_path(dir_, v.file), ignored);
      it = images_.emplace(v.file, image ? std::make_unique<VolumeImage>(std::move(*image)) : nullptr).first;
    }
    return it->second ? it->second->find(name) : nullptr;
  }
  // Whether volume v was there to be read (find() has looked for it).
  bool was_read(const ConfiguredVolume& v) const {
    auto it = images_.find(v.file);
    return it != images_.end() && it->second;
  }

 private:
  std::string dir_;
  std::map<std::string, std::unique_ptr<VolumeImage>> images_;
};

class Build {
 public:
  Build(const BuildOptions& o, Diagnostics& diag) : options_(o), diag_(diag) {}

  int run(std::ostream& out) {
    read_sources();
    read_configuration();
    // Every check runs whatever was found before it, so that one run shows all the
    // problems of the sources, not one round of them.
    number_volumes();
    resolve_targets();
    authoring::Library library;
    make_library(library);
    report_checks(library.check());
    report_unknown_targets();
    if (diag_.errors()) return 1;
    return write_volumes(library, out);
  }

 private:
  void read_sources() {
    for (const auto& path : options_.sources) {
      const std::optional<std::string> text = read_file_bytes(path);
      if (!text) {
        diag_.error(path, "cannot read the source file");
        continue;
      }
      parse_source(path, *text, options_.default_volume, sources_, diag_);
    }
    if (!options_.default_volume.empty())
      sources_.volumes.insert(sources_.volumes.begin(), {{"-o", 0}, options_.default_volume, -1, 0});
  }

  // The configuration gives the numbers of volumes the sources do not number and the
  // volumes outside this build; one the reader would refuse is refused here too.
  void read_configuration() {
    auto loaded = load_configuration(options_.config);
    config_read_ = loaded.has_value();
    if (loaded) {
      configured_ = loaded->volumes();
      if (const auto& e = loaded->config.error) diag_.error(loaded->path, e->line, e->text);
    } else if (options_.config_given) {
      diag_.error(options_.config, "cannot read the configuration file");
    }
  }

  // One entry per volume file: its number from the source or the configuration.
  void number_volumes() {
    for (const auto& v : sources_.volumes) {
      // With -d every volume is written inside the directory named: a name that climbs
      // out of it or starts at the root would write elsewhere.
      if (options_.dir_given && leaves_library(v.file))
        diag_.error(v.where.file, v.where.line,
                    "volume " + v.file + " would be written outside " + options_.dir + ": with -d, give a name inside it");
      const ConfiguredVolume* known = volume_by_file(configured_, v.file);
      int number = v.number >= 0 ? v.number : known ? known->number : -1;
      if (number < 0) {
        const std::string why = config_read_ ? " is not in " + options_.config
                                             : " has no number (" + options_.config + " cannot be read)";
        diag_.error(v.where.file, v.where.line,
                    "volume " + v.file + why + ": give its number after the file name");
        continue;
      }
      if (known && v.number >= 0 && known->number != v.number)
        diag_.warning(v.where.file, v.where.line,
                      "volume " + v.file + " is number " + std::to_string(known->number) + " in " +
                          options_.config + ", not " + std::to_string(v.number));
      auto [it, fresh] = volumes_.emplace(v.file, BuiltVolume{static_cast<std::uint16_t>(number), v.slots});
      if (!fresh && it->second.number != number)
        diag_.error(v.where.file, v.where.line, "volume " + v.file + " was given another number before");
      if (fresh) volume_order_.push_back(v.file);
      if (v.slots) it->second.slots = v.slots;
    }
  }

  // The writer's problems, each at its document's or link's place in the sources, in
  // the order of the documents, each followed by the warnings about its lines.
  void report_checks(const std::vector<authoring::Problem>& problems) {
    std::map<const SourceDoc*, std::vector<const authoring::Problem*>> by_doc;
    for (const auto& p : problems) {
      if (const SourceDoc* d = source_of(p))
        by_doc[d].push_back(&p);
      else
        report(p);
    }
    for (const auto& d : sources_.docs) {
      for (const authoring::Problem* p : by_doc[&d]) report(*p);
      check_line_widths(d);
    }
  }

  void report(const authoring::Problem& p) {
    using Kind = authoring::Problem::Kind;
    const SourceDoc* d = source_of(p);
    if (!d) return diag_.error(options_.sources.front(), p.message);
    const bool of_link = p.link_index >= 0 && static_cast<std::size_t>(p.link_index) < d->links.size();
    const Place& at = of_link ? d->links[p.link_index].where : d->where;
    switch (p.kind) {
      case Kind::name_too_long:
        return diag_.error(at.file, at.line,
                           "document name '" + d->name + "' is longer than " +
                               std::to_string(lumo::volume_format::kMaxNameLength) + " characters");
      case Kind::name_twice:
        return diag_.error(at.file, at.line,
                           "duplicate document name '" + d->name + "' (first at " +
                               where(first_use_of(p, d)) + ")");
      case Kind::label_twice:
      case Kind::key_twice:
        return diag_.error(at.file, at.line,
                           (p.kind == Kind::key_twice ? "key" : "label " + p.subject) +
                               std::string(" used twice in '") + d->name + "' (first at " +
                               where(first_use_of(p, d)) + ")");
      case Kind::header_too_large:
        return diag_.error(at.file, at.line,
                           "header of '" + d->name + "' is " + std::to_string(p.header_bytes) +
                               " bytes, over 4096");
      default:
        return diag_.error(at.file, at.line, p.message);
    }
  }

  // The source of the document a problem is about, or null for a problem of a volume.
  const SourceDoc* source_of(const authoring::Problem& p) const {
    auto it = sources_of_.find(p.volume);
    if (it == sources_of_.end() || p.document_index < 0 ||
        static_cast<std::size_t>(p.document_index) >= it->second.size())
      return nullptr;
    return it->second[p.document_index];
  }

  // Where the first use of a name, label or key used twice is.
  Place first_use_of(const authoring::Problem& p, const SourceDoc* d) const {
    if (p.first_use < 0) return d->where;
    const std::size_t first = static_cast<std::size_t>(p.first_use);
    if (p.kind == authoring::Problem::Kind::name_twice) {
      const auto& docs = sources_of_.at(p.volume);
      return first < docs.size() ? docs[first]->where : d->where;
    }
    return first < d->links.size() ? d->links[first].where : d->where;
  }

  void check_line_widths(const SourceDoc& d) {
    for (const auto& l : d.lines) {
      std::size_t cells = shown_cells(l.bytes) + (l.is_reference ? 1 : 0);
      if (cells > 80)
        diag_.warning(l.where.file, l.where.line,
                      "line is " + std::to_string(cells) + " cells wide; the screen shows 80");
    }
  }

  static std::size_t shown_cells(const std::string& bytes) {
    std::size_t cells = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] == '\\') ++i;
      ++cells;
    }
    return cells;
  }

  void resolve_targets() {
    for (auto& d : sources_.docs) {
      for (auto& l : d.links) resolve(d, l.where, l.target);
      for (auto& l : d.lines)
        if (l.is_reference) resolve(d, l.where, l.target);
    }
  }

  // Reported after the writer's checks of every document.
  void report_unknown_targets() {
    // Without a configuration only the volumes of this build are known.
    const std::string why = config_read_ ? ""
                                         : ": no " + options_.config +
                                               " was found, so volumes outside this build are unknown (use -c CONFIG)";
    for (const auto& [at, named, looked_in] : unknown_targets_)
      diag_.error(at.file, at.line, "unknown target '" + named + "'" + (config_read_ ? where_looked(looked_in) : why));
  }

  // The configured volumes outside this build that a target was looked for in, and
  // where: a build writes into and reads from its -d directory, not the configuration's.
  std::string where_looked(const std::vector<const ConfiguredVolume*>& looked_in) const {
    if (looked_in.empty()) return "";
    std::string files, missing;
    for (const ConfiguredVolume* v : looked_in) {
      files += (files.empty() ? "" : ", ") + v->file;
      if (!others_.was_read(*v)) missing += (missing.empty() ? "" : ", ") + v->file;
    }
    const std::string dir = options_.dir == "." ? "the current directory" : options_.dir;
    return ": not in this build, nor in " + files + " read from " + dir +
           (missing.empty() ? "" : " (not found there: " + missing + "; -d DIR names the directory)");
  }

  bool has_document(const std::string& volume, const std::string& name) const {
    for (const auto& d : sources_.docs)
      if (d.name == name && same_file_name(d.volume_file, volume)) return true;
    return false;
  }

  // Fixes the volume of a target: the one named, else this volume, then the other
  // volumes of the build, then the other configured volumes.
  void resolve(const SourceDoc& d, const Place& at, SourceTarget& t) {
    if (t.function || t.numeric) return;
    std::vector<std::string> order;
    if (!t.volume_file.empty()) {
      order.push_back(t.volume_file);
    } else {
      order.push_back(d.volume_file);
      for (const auto& v : volume_order_)
        if (!same_file_name(v, d.volume_file)) order.push_back(v);
      for (const auto& v : configured_)
        if (!in_build(v.file)) order.push_back(v.file);
    }
    std::vector<const ConfiguredVolume*> looked_in;
    for (const auto& v : order) {
      if (in_build(v)) {
        if (has_document(canonical(v), t.name)) {
          t.volume_file = canonical(v);
          return;
        }
        continue;
      }
      const ConfiguredVolume* cv = volume_by_file(configured_, v);
      if (!cv) continue;
      looked_in.push_back(cv);
      if (const Record* r = others_.find(*cv, t.name)) {
        external_.push_back({cv->file, cv->number, t.name, r->offset});
        t.volume_file = cv->file;
        return;
      }
    }
    if (is_refused(t.name)) return;  // its @doc line is the one error
    unknown_targets_.push_back({at, t.volume_file.empty() ? t.name : "(" + t.volume_file + ")" + t.name, looked_in});
  }

  bool is_refused(const std::string& name) const {
    const auto& refused = sources_.refused_docs;
    return std::find(refused.begin(), refused.end(), name) != refused.end();
  }

  // Whether this build writes volume file v (named in any letter case).
  bool in_build(const std::string& v) const { return !canonical(v).empty(); }
  // The spelling of volume file v used in this build, or "" when the build does not write it.
  std::string canonical(const std::string& v) const {
    for (const auto& b : volume_order_)
      if (same_file_name(b, v)) return b;
    return "";
  }

  static int default_slots(std::size_t documents) {
    return static_cast<int>(std::min<std::size_t>(128, std::max<std::size_t>(31, documents | 1)));
  }

  // The library to check and write: every volume of the build, and the documents of
  // each. A volume left without a number (already an error) still gets its documents
  // checked, under number 0; nothing is written then.
  void make_library(authoring::Library& library) {
    for (const auto& d : sources_.docs) ++counts_[d.volume_file];
    for (const auto& file : volume_order_) {
      const BuiltVolume& b = volumes_.at(file);
      library.volume(in_dir(options_.dir, file), b.number, b.slots ? b.slots : default_slots(counts_[file]));
    }
    for (const auto& e : external_)
      library.external_document(in_dir(options_.dir, e.file), e.number, e.name, e.offset);
    add_numeric_targets(library);
    for (const auto& d : sources_.docs) {
      const std::string built = canonical(d.volume_file);
      const std::string path = in_dir(options_.dir, built.empty() ? d.volume_file : built);
      authoring::Document& doc = library.volume(path, 0, default_slots(counts_[d.volume_file])).add(d.name, d.kind);
      sources_of_[path].push_back(&d);
      for (const auto& l : d.links) add_link(doc, l);
      for (const auto& l : d.lines) {
        if (l.is_reference)
          doc.reference(l.bytes, writer_name(l.target), writer_volume(l.target));
        else
          doc.line(l.bytes);
      }
    }
  }

  int write_volumes(authoring::Library& library, std::ostream& out) {
    if (options_.dir_given) {
      std::error_code failed;
      std::filesystem::create_directories(options_.dir, failed);
      if (failed) {
        diag_.error(options_.dir, "cannot make the directory: " + failed.message());
        return 1;
      }
    }
    std::vector<authoring::Problem> problems;
    if (!library.write(&problems)) {
      for (const auto& p : problems) report(p);
      return 1;
    }
    for (const auto& file : volume_order_)
      out << "lumovol: wrote " << in_dir(options_.dir, file) << " (" << count_of(counts_[file], "document")
          << ")\n";
    return 0;
  }

  void add_link(authoring::Document& doc, const SourceLink& l) {
    authoring::Link link;
    if (l.is_key)
      link.key_code = l.key_code;
    else
      link.label = l.label;
    link.function = l.target.function;
    link.target = writer_name(l.target);
    link.target_volume = writer_volume(l.target);
    doc.link(link);
  }

  // A numeric target goes to the writer as a document outside the library, kept under
  // a volume name no file can have, so that no document of the build is taken for it.
  static inline const std::string numeric_volume{"\0numeric", 8};
  static std::string numeric_name(const SourceTarget& t) {
    return "#" + std::to_string(t.volume) + ":" + std::to_string(t.offset);
  }
  std::string writer_name(const SourceTarget& t) const { return t.numeric ? numeric_name(t) : t.name; }
  std::string writer_volume(const SourceTarget& t) const {
    return t.numeric ? numeric_volume : volume_path(t.volume_file);
  }
  void add_numeric_targets(authoring::Library& library) const {
    auto add = [&](const SourceTarget& t) {
      if (t.numeric) library.external_document(numeric_volume, t.volume, numeric_name(t), t.offset);
    };
    for (const auto& d : sources_.docs) {
      for (const auto& l : d.links) add(l.target);
      for (const auto& l : d.lines)
        if (l.is_reference) add(l.target);
    }
  }

  std::string volume_path(const std::string& file) const {
    return file.empty() ? "" : in_dir(options_.dir, file);
  }

  struct BuiltVolume {
    std::uint16_t number;
    int slots;
  };
  struct External {
    std::string file;
    std::uint16_t number;
    std::string name;
    std::uint32_t offset;
  };

  const BuildOptions& options_;
  Diagnostics& diag_;
  Sources sources_;
  std::vector<ConfiguredVolume> configured_;
  bool config_read_ = false;
  std::map<std::string, BuiltVolume> volumes_;
  std::vector<std::string> volume_order_;
  std::vector<External> external_;
  struct UnknownTarget {
    Place at;
    std::string named;
    std::vector<const ConfiguredVolume*> looked_in;  // the configured volumes outside the build
  };
  std::vector<UnknownTarget> unknown_targets_;
  std::map<std::string, std::size_t> counts_;  // documents per volume file, as the sources spell it
  // The sources of each volume's documents, in the order the library holds them.
  std::map<std::string, std::vector<const SourceDoc*>> sources_of_;
  OtherVolumes others_{options_.dir};
};

}  // namespace

int build_command(const Args& args, std::ostream& out, std::ostream& err) {
  BuildOptions options;
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    out << build_usage;
    return 0;
  }
  if (!parse_options(args, options, err)) {
    err << build_usage;
    return 2;
  }
  Diagnostics diag;
  int status = Build(options, diag).run(out);
  diag.order_by_place(options.sources);
  diag.print(err);
  return status;
}

}  // namespace lumovol
