// Fuzz target: lumovol build, then source, then build again. Sections: the source
// (src.lsrc) and a configuration (lumo.cfg, given with -c when not empty). Oracle:
// where the first build wrote volumes and source wrote their sources without refusing,
// those sources build again, into the same volumes byte for byte.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "commands.h"
#include "fuzz_harness.h"

namespace {

namespace fs = std::filesystem;

// The plain files directly inside dir, sorted, as paths.
std::vector<std::string> files_in(const fs::path& dir, const std::string& extension) {
  std::vector<std::string> files;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(dir, ignored))
    if (entry.is_regular_file(ignored) && entry.path().extension() == extension) files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::enter_work_dir();
  fuzz::clear_work_dir();
  const auto s = fuzz::split_sections(std::string_view(reinterpret_cast<const char*>(data), size), 2);
  // Everything happens in built/, beside the configuration, so that source finds the
  // configured volumes where the reader would.
  fs::create_directories("built");
  fs::create_directories("rebuilt");
  fuzz::put_file("src.lsrc", s[0]);
  lumovol::Args config;
  if (!s[1].empty()) {
    fuzz::put_file("built/lumo.cfg", s[1]);
    config = {"-c", "built/lumo.cfg"};
  }
  auto with_config = [&](lumovol::Args args) {
    args.insert(args.begin() + 1, config.begin(), config.end());
    return args;
  };
  std::ostringstream out, err;
  if (lumovol::run_lumovol(with_config({"build", "-d", "built", "src.lsrc"}), out, err) == 0) {
    const std::vector<std::string> volumes = files_in("built", ".vol");
    lumovol::Args source = with_config({"source", "-o", "sources"});
    source.insert(source.end(), volumes.begin(), volumes.end());
    if (!volumes.empty() && lumovol::run_lumovol(source, out, err) == 0) {
      lumovol::Args rebuild = with_config({"build", "-d", "rebuilt"});
      for (const std::string& file : files_in("sources", ".lsrc")) rebuild.push_back(file);
      std::ostringstream again_out, again_err;
      if (lumovol::run_lumovol(rebuild, again_out, again_err) != 0)
        fuzz::oracle_failed("the sources source wrote do not build:\n" + again_err.str());
      for (const std::string& volume : volumes) {
        const fs::path rebuilt = fs::path("rebuilt") / fs::path(volume).filename();
        if (fuzz::file_bytes(rebuilt.string()) != fuzz::file_bytes(volume))
          fuzz::oracle_failed(volume + " comes back from its source with other bytes");
      }
    }
  }
  // LUMO_FUZZ_SCREEN=1: what the steps reported, to see how far an input came.
  if (std::getenv("LUMO_FUZZ_SCREEN")) std::fprintf(stderr, "%s%s---\n", out.str().c_str(), err.str().c_str());
  fuzz::check_descriptors();
  fuzz::leave_work_dir();
  return 0;
}
