// Builds the benchmarks' library in the working directory and starts the reader on
// the scripted PC over it.
#include "bench_library.h"

#include <cstdio>
#include <fstream>
#include <string>

#include "authoring/volume_writer.h"
#include "frame/startup.h"
#include "navigation/special_docs.h"
#include "platform/backend.h"
#include "platform/scripted/scripted_backend.h"
#include "settings/settings_state.h"

namespace bench {

namespace {

constexpr const char* kLongVolume = "long.vol";
constexpr const char* kSpreadVolume = "spread.vol";  // 128 slots
constexpr const char* kChainVolume = "chain.vol";    // 1 slot: every name in one chain
constexpr const char* kConfigBase = "bench";

LongText long_text_counts;

const char* lookup_volume(int slots) { return slots == 1 ? kChainVolume : kSpreadVolume; }

std::string topic_name(int index) {
  char name[16];
  std::snprintf(name, sizeof name, "topic-%04d", index);
  return name;
}

// One title line, then numbered lines of ordinary text well inside 80 columns; one
// line near the end carries the word the search benchmark looks for.
void add_long_document(authoring::Library& library) {
  authoring::Document& doc = library.volume(kLongVolume, 1).add("long", 'P');
  doc.line("[The long document]");
  std::uint64_t bytes = std::string("[The long document]\n").size();
  for (int n = 1; n <= kLongLines; ++n) {
    char text[96];
    if (n == kNeedleLine) {
      long_text_counts.bytes_before_needle = bytes;
      std::snprintf(text, sizeof text, "%05d  the one line that holds the %s of the search", n,
                    kNeedle);
    } else {
      std::snprintf(text, sizeof text, "%05d  plain reading text, one line of the long document",
                    n);
    }
    doc.line(text);
    bytes += std::string(text).size() + 1;
  }
  long_text_counts.bytes = bytes;
}

void add_lookup_volume(authoring::Library& library, const char* file, std::uint16_t number,
                       int slots) {
  authoring::Volume& volume = library.volume(file, number, slots);
  for (int i = 0; i < kLookupDocs; ++i)
    volume.add(topic_name(i), 'P').line("A small document among many.");
}

bool write_config(std::string* error) {
  const std::string file = std::string(kConfigBase) + ".cfg";
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << "Config for the benchmarks\n"
         "entry long\n"
         "domain bench\n"
         "entry long\n"
         "volumes\n"
      << "1 " << kLongVolume << "\n"
      << "2 " << kSpreadVolume << "\n"
      << "3 " << kChainVolume << "\n"
      << "endvolumes\n"
         "enddomain\n"
         "endconfig\n";
  if (out) return true;
  *error = "cannot write " + file;
  return false;
}

// The reader keeps pointers into its command line for the whole run.
char program_arg[] = "lumo";
char config_arg[] = "bench";
char* reader_argv[] = {program_arg, config_arg, nullptr};

}  // namespace

const LongText& long_text() { return long_text_counts; }

std::string lookup_name(int slots, int index) {
  return std::string("**(") + lookup_volume(slots) + ")" + topic_name(index);
}

std::string missing_name(int slots, int n) {
  return std::string("**(") + lookup_volume(slots) + ")absent-" + std::to_string(n);
}

bool set_up_reader(std::string* error) {
  authoring::Library library;
  add_long_document(library);
  add_lookup_volume(library, kSpreadVolume, 2, 128);
  add_lookup_volume(library, kChainVolume, 3, 1);
  if (!library.write(error) || !write_config(error)) return false;

  pc::ScriptedBackend::install();
  try {
    lumo::startup_sequence(2, reader_argv, "LUMO");
  } catch (const pc::ProcessExit&) {
    *error = "the reader's start-up ended the program: " + pc::stderr_transcript();
    return false;
  } catch (const pc::ScriptEnd&) {  // a fatal message waits for a key
    *error = "the reader's start-up failed: " + pc::stderr_transcript();
    return false;
  }
  return true;
}

bool show_long_document(bool fast_video) {
  lumo::fast_video = fast_video ? 1 : 0;
  return lumo::open_named_doc("**long") != 0;
}

}  // namespace bench
