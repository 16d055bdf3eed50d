// Fuzz target: lumovol html over a library. Sections: the configuration (lumo.cfg; the
// fuzz library's when empty), main.vol, bar.idx and notes.txt; help.vol is the fuzz
// library's. Oracles: every page is strict UTF-8 and whole HTML, every file written
// is a plain file directly inside the output directory, and nothing outside it changes.
#include <cstdint>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include "commands.h"
#include "fuzz_harness.h"
#include "fuzz_library.h"
#include "support/page_check.h"

namespace {

namespace fs = std::filesystem;

// Every file under the working directory but the output directory, with its bytes.
std::map<std::string, std::string> files_outside(const fs::path& out_dir) {
  std::map<std::string, std::string> files;
  std::error_code ignored;
  for (auto it = fs::recursive_directory_iterator(".", ignored); it != fs::recursive_directory_iterator();
       it.increment(ignored)) {
    if (it->path() == out_dir) {
      it.disable_recursion_pending();
      continue;
    }
    files[it->path().string()] = it->is_regular_file(ignored) ? fuzz::file_bytes(it->path().string()) : "";
  }
  return files;
}

void check_output(const fs::path& out_dir) {
  std::error_code ignored;
  if (!fs::exists(out_dir, ignored)) return;
  for (const auto& entry : fs::directory_iterator(out_dir, ignored)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file(ignored) || entry.is_symlink(ignored)) fuzz::oracle_failed("html wrote " + name + ", which is no plain file");
    const std::string fault = testing_support::utf8_fault(name);
    if (!fault.empty()) fuzz::oracle_failed("html wrote a file whose name is not UTF-8: " + fault);
    if (entry.path().extension() != ".html") continue;
    const std::string page = fuzz::file_bytes(entry.path().string());
    if (const std::string f = testing_support::utf8_fault(page); !f.empty())
      fuzz::oracle_failed("page " + name + " is not strict UTF-8: " + f);
    if (const std::string f = testing_support::html_fault(page); !f.empty())
      fuzz::oracle_failed("page " + name + " is not whole HTML: " + f);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::enter_work_dir();
  fuzz::clear_work_dir();
  const auto s = fuzz::split_sections(std::string_view(reinterpret_cast<const char*>(data), size), 4);
  fs::create_directory("lib");
  fuzz::put_file("lib/lumo.cfg", s[0].empty() ? std::string_view(fuzz::LIBRARY_CONFIG) : s[0]);
  fuzz::put_file("lib/main.vol", s[1]);
  fuzz::put_file("lib/help.vol", fuzz::well_formed_library().at("help.vol"));
  fuzz::put_file("lib/bar.idx", s[2]);
  fuzz::put_file("lib/notes.txt", s[3]);
  fuzz::put_file("beside.txt", "beside the library");
  const fs::path out_dir = "./lib/site";
  const auto before = files_outside(out_dir);
  std::ostringstream out, err;
  lumovol::run_lumovol({"html", "-c", "lib/lumo.cfg", "lib/site"}, out, err);
  if (files_outside(out_dir) != before) fuzz::oracle_failed("html changed files outside its output directory");
  check_output(out_dir);
  fuzz::check_descriptors();
  fuzz::leave_work_dir();
  return 0;
}
