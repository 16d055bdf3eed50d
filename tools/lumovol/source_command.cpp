// lumovol source: writes the documents of volume files back as sources, one source
// file per volume, with targets named through the configured volumes.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>

#include "commands.h"
#include "config_volumes.h"
#include "diagnostics.h"
#include "source_writer.h"
#include "volume_image.h"

namespace lumovol {
namespace {

namespace fs = std::filesystem;

constexpr const char* source_usage =
    "usage: lumovol source [-c CONFIG] [-n NUMBER] [-f] -o DIR VOLUME...\n"
    "Writes the documents of each volume back as a source, DIR/NAME.lsrc for volume\n"
    "NAME.vol, that lumovol build compiles into the same volume again. Link and\n"
    "reference targets are written by name where the configured volumes hold them,\n"
    "else by number (#VOLUME:OFFSET).\n"
    "  -c CONFIG  reader configuration giving volume numbers and the volumes targets\n"
    "             may lie in (default lumo.cfg, when there is one)\n"
    "  -n NUMBER  the volume number of the one volume no configuration numbers\n"
    "  -o DIR     directory the sources are written to (made when missing)\n"
    "  -f         overwrite sources that exist already\n";

struct SourceOptions {
  std::string config = "lumo.cfg";
  bool config_given = false;
  std::string dir;
  std::optional<std::uint16_t> number;
  bool force = false;
  std::vector<std::string> volumes;
};

// A volume number written in decimal, as @volume takes it.
std::optional<std::uint16_t> volume_number(const std::string& text) {
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  const unsigned long n = std::stoul(text);
  if (n > 0xFFFF) return std::nullopt;
  return static_cast<std::uint16_t>(n);
}

bool parse_options(const Args& args, SourceOptions& o, std::ostream& err) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if ((a == "-c" || a == "-o") && i + 1 < args.size()) {
      (a == "-c" ? o.config : o.dir) = args[++i];
      if (a == "-c") o.config_given = true;
    } else if (a == "-n" && i + 1 < args.size()) {
      o.number = volume_number(args[++i]);
      if (!o.number) {
        err << "lumovol source: -n needs a volume number from 0 to 65535, not '" << args[i] << "'\n";
        return false;
      }
    } else if (a == "-f") {
      o.force = true;
    } else if (!a.empty() && a[0] == '-') {
      err << "lumovol source: unknown option " << a << "\n";
      return false;
    } else {
      o.volumes.push_back(a);
    }
  }
  if (o.dir.empty()) err << "lumovol source: give the directory for the sources with -o DIR\n";
  return !o.dir.empty() && !o.volumes.empty();
}

// The last part of a name, after any directory (either separator: configurations
// may use the PC's).
std::string base_name(const std::string& name) {
  const auto slash = name.find_last_of("/\\");
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// DIR/NAME.lsrc for a volume NAME.vol (NAME.EXT.lsrc for other extensions). Nothing
// for a name that leaves no file name of its own once its directories are gone.
std::optional<std::string> source_file_name(const std::string& volume_name) {
  std::string base = base_name(volume_name);
  if (base.empty() || base == "." || base == ".." || base.find_first_of("/\\") != std::string::npos)
    return std::nullopt;
  if (base.size() > 4 && same_file_name(base.substr(base.size() - 4), ".vol")) base.resize(base.size() - 4);
  return base + ".lsrc";
}

// Where the reader finds a configured volume file: beside the configuration, with the
// PC's separators as the host's.
fs::path host_path(const fs::path& config_dir, std::string file) {
  std::replace(file.begin(), file.end(), '\\', '/');
  return config_dir / file;
}

// The configured volume a volume file of the command line is: the same file, else
// the one entry with the same file name whose own file is not there to compare.
const ConfiguredVolume* configured_entry(const std::vector<ConfiguredVolume>& configured, const fs::path& config_dir,
                                         const std::string& path) {
  std::error_code ignored;
  for (const auto& v : configured)
    if (fs::equivalent(host_path(config_dir, v.file), path, ignored)) return &v;
  const ConfiguredVolume* found = nullptr;
  for (const auto& v : configured) {
    if (!same_file_name(base_name(v.file), base_name(path)) || fs::exists(host_path(config_dir, v.file), ignored))
      continue;
    if (found && found->number != v.number) return nullptr;
    found = &v;
  }
  return found;
}

class SourceRun {
 public:
  SourceRun(const SourceOptions& o, Diagnostics& diag) : options_(o), diag_(diag) {}

  int run(std::ostream& out) {
    if (!read_configuration()) return 1;
    load_given_volumes();
    // A source must say its volume's number, or build cannot compile it back: without
    // one nothing is written.
    if (unnumbered_) return 1;
    load_other_configured_volumes();
    for (auto& v : known_)
      if (v.image) v.documents = writable_documents(*v.image, diag_);
    const TargetNames names(known_);
    for (std::size_t i = 0; i < given_; ++i)
      if (known_[i].image) write_source(known_[i], names, out);
    return diag_.errors() ? 1 : 0;
  }

 private:
  bool read_configuration() {
    const auto loaded = load_configuration(options_.config);
    if (loaded) {
      configured_ = loaded->volumes();
      config_dir_ = loaded->dir;
    } else if (options_.config_given) {
      diag_.error(options_.config, "cannot read the configuration file");
      return false;
    }
    return true;
  }

  void load_given_volumes() {
    images_.reserve(options_.volumes.size() + configured_.size());
    for (const auto& path : options_.volumes) {
      auto image = VolumeImage::load(path, diag_);
      KnownVolume v;
      if (const ConfiguredVolume* cv = configured_entry(configured_, config_dir_, path)) {
        v.file = cv->file;
        v.numbered = true;
        v.number = cv->number;
        taken_.insert(cv);
      } else {
        v.file = base_name(path);
        number_from_option(path, v);
      }
      if (image) {
        images_.push_back(std::move(*image));
        v.image = &images_.back();
      }
      known_.push_back(v);
    }
    given_ = known_.size();
  }

  // A volume no configuration numbers takes the number -n gives; without -n, or for a
  // second such volume, nothing gives it one.
  void number_from_option(const std::string& path, KnownVolume& v) {
    if (options_.number && !number_taken_) {
      v.numbered = true;
      v.number = *options_.number;
      number_taken_ = true;
      return;
    }
    unnumbered_ = true;
    if (options_.number)
      return diag_.error(path, "no configuration gives its volume number, and -n numbered another volume already: "
                               "source it on its own with -n NUMBER");
    diag_.error(path, (configured_.empty() ? std::string("no configuration gives its volume number")
                                           : "is not a volume of " + options_.config + ", so nothing gives its number") +
                          ": give the configuration that numbers it with -c CONFIG, or its number with -n NUMBER");
  }

  // Targets may lie in configured volumes not given: they are read where the reader
  // would find them, beside the configuration.
  void load_other_configured_volumes() {
    for (const auto& cv : configured_) {
      if (taken_.count(&cv)) continue;
      Diagnostics own;
      auto image = VolumeImage::load(host_path(config_dir_, cv.file).string(), own);
      KnownVolume v{cv.file, true, cv.number, nullptr, {}};
      if (image) {
        images_.push_back(std::move(*image));
        v.image = &images_.back();
      } else {
        diag_.warning(cv.file, "configured volume " + std::to_string(cv.number) +
                                   " cannot be read; targets into it are written as numbers");
      }
      known_.push_back(v);
    }
  }

  void write_source(const KnownVolume& v, const TargetNames& names, std::ostream& out) {
    const auto name = source_file_name(v.file);
    if (!name) return diag_.error(v.image->path(), "the volume name '" + v.file + "' gives no source file name");
    if (!written_.insert(*name).second)
      return diag_.error(v.image->path(), "another volume of this run already writes " + *name);
    const fs::path path = fs::path(options_.dir) / *name;
    std::error_code failed;
    fs::create_directories(options_.dir, failed);
    if (!options_.force && fs::exists(path))
      return diag_.error(path.string(), "exists already; not overwritten (use -f)");
    const std::string text = volume_source(v, names, diag_);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (!file) return diag_.error(path.string(), "cannot write the source file");
    const std::size_t n = v.documents.size();
    out << "lumovol: wrote " << path.string() << " (" << n << (n == 1 ? " document" : " documents") << ")\n";
  }

  const SourceOptions& options_;
  Diagnostics& diag_;
  std::vector<ConfiguredVolume> configured_;
  fs::path config_dir_;
  std::vector<VolumeImage> images_;  // reserved up front: KnownVolume points into it
  std::vector<KnownVolume> known_;   // the given volumes first, then the other configured ones
  std::size_t given_ = 0;
  bool number_taken_ = false;  // -n numbered a volume
  bool unnumbered_ = false;    // a given volume has no number
  std::set<const ConfiguredVolume*> taken_;
  std::set<std::string> written_;
};

}  // namespace

int source_command(const Args& args, std::ostream& out, std::ostream& err) {
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    out << source_usage;
    return 0;
  }
  SourceOptions options;
  if (!parse_options(args, options, err)) {
    err << source_usage;
    return 2;
  }
  Diagnostics diag;
  const int status = SourceRun(options, diag).run(out);
  diag.print(err);
  return status;
}

}  // namespace lumovol
