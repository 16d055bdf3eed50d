// What every fuzz target shares: a working directory of its own, inputs cut into
// sections, bytes turned into key presses, and the reader run on the scripted PC from
// its initial state, with the program's own ends (exit, fatal error) as normal ends.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// Makes the target's working directory current for one input. The first time, a fresh
// one under $TMPDIR (or /tmp), with every printer and serial device of the machine
// captured in a file there, and the number of open descriptors noted for the leak
// check. leave_work_dir goes back to the directory the process started in, where
// libFuzzer reads and writes its corpus.
void enter_work_dir();
void leave_work_dir();
// Empties the working directory and writes one file into it.
void clear_work_dir();
void put_file(const std::string& name, std::string_view bytes);
// The bytes of a file; empty when it cannot be read.
std::string file_bytes(const std::string& name);

// A target's oracle found the program wrong: says what, and ends the process as a
// crash does, so that libFuzzer keeps the input.
[[noreturn]] void oracle_failed(const std::string& what);

// The input cut at each SECTION_MARK into exactly `count` sections (the last ones empty
// when there are fewer marks, the last one holding the rest when there are more).
inline constexpr std::string_view SECTION_MARK = "\n==8<==\n";
std::vector<std::string_view> split_sections(std::string_view data, std::size_t count);

// One key per byte: printable characters as themselves (except the path separators '/'
// and '\', which become '_' so that a typed file name stays in the working directory),
// every other byte one of the keys the reader has a command for. At most MAX_KEYS: a
// longer script finds nothing more and slows every input down.
inline constexpr std::size_t MAX_KEYS = 256;
std::vector<std::uint16_t> keys_from_bytes(std::string_view bytes);
// The bytes keys_from_bytes turns into these keys (for the seed corpora).
std::string bytes_for_keys(const std::vector<std::uint16_t>& keys);

// Starts the reader on the scripted PC (colour adapter, or monochrome) with this command
// line and these keys queued, and runs the command loop until the keys are used up.
// True when it is still running at a key wait with no key read half-way; false when it
// ended through its exit or a fatal error, or a command was left waiting for a key.
bool run_reader(const std::vector<std::string>& args, const char* edition, bool mono,
                const std::vector<std::uint16_t>& keys);
// More keys for a reader that run_reader (or this) left running; the same result.
bool continue_reader(const std::vector<std::uint16_t>& keys);

// Ends an input: the program back to its initial state (every file the reader had open
// closed), then any descriptor still open beyond those at the start is a leak and ends
// the process with a report; then leave_work_dir.
void end_input();
void check_descriptors();

}  // namespace fuzz
