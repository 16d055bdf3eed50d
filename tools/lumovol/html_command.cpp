// lumovol html: the command line, and writing the web edition into its directory.
#include <filesystem>
#include <fstream>
#include <system_error>

#include "commands.h"
#include "html_export.h"

namespace lumovol {
namespace {

constexpr const char* html_usage =
    "usage: lumovol html -c CONFIG [--colors FILE] OUTDIR\n"
    "Writes the library of CONFIG (found as the reader finds it, CONFIG.cfg or CONFIG\n"
    "in any letter case) as a static web site into OUTDIR: one page per\n"
    "document of every configured volume and per plain file the library links to,\n"
    "index.html the entry document, lumo.css the reader's colours (from FILE, else\n"
    "colors.vyt beside CONFIG, else the reader's own). Links, key links, choice lines,\n"
    "reference lines and bar index files become links; function links say what they\n"
    "do. Links that lead nowhere are reported as 'file:document: problem' and written\n"
    "as plain text; the exit status is then 1. Other files in OUTDIR are left alone.\n";

// Replaces any file of that name. The stream is closed before it is tested, so a failure to flush
// the last buffered bytes counts too; a failed open also yields false.
bool write_file(const std::filesystem::path& path, const std::string& contents) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << contents;
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

int html_command(const Args& args, std::ostream& out, std::ostream& err) {
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    out << html_usage;
    return 0;
  }
  std::string config, colors, out_dir;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "-c" && i + 1 < args.size()) {
      config = args[++i];
    } else if (args[i] == "--colors" && i + 1 < args.size()) {
      // An option given last, without its value, fails both tests above and reaches the usage
      // branch, as does a second directory. A repeated option keeps its last value.
      colors = args[++i];
    } else if (args[i].empty() || args[i][0] == '-' || !out_dir.empty()) {
      err << html_usage;
      return 2;
    } else {
      out_dir = args[i];
    }
  }
  if (config.empty() || out_dir.empty()) {
    err << html_usage;
    return 2;
  }
  // The library is exported in memory before the directory is made, so its problems can still be
  // printed when that step fails.
  WebEdition site = export_library(config, colors);
  std::error_code ec;
  std::filesystem::create_directories(out_dir, ec);
  // The error code is tested, not the return value, which is also false when the directory already
  // exists.
  if (ec) {
    site.problems.print(err);
    err << out_dir << ": cannot create the directory: " << ec.message() << '\n';
    return 1;
  }
  // Every name is one made by the page namer: a single safe component, so nothing is
  // written outside the directory.
  std::size_t written = 0;
  for (const auto& [name, contents] : site.files) {
    // One failed write does not stop the others; it is recorded as an error, so it also turns the
    // exit status to 1.
    if (write_file(std::filesystem::path(out_dir) / name, contents))
      ++written;
    else
      site.problems.error(out_dir + "/" + name, "cannot write the file");
  }
  site.problems.print(err);
  out << "lumovol: " << written << " files written to " << out_dir << '\n';
  return site.problems.errors() ? 1 : 0;
}

}  // namespace lumovol
