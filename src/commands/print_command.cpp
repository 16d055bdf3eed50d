// The print commands: F5 prints printable ASCII only, Shift-F5 every byte; both print
// the whole current document, with "print.hdr" in front, on the device of the settings.
#include "commands/print_command.h"

#include <cstdio>

#include "commands/doc_line_copy.h"
#include "commands/print_settings.h"
#include "config/config_model.h"
#include "links/document_loader.h"
#include "screen/bios_services.h"
#include "screen/fatal.h"
#include "screen/message_line.h"
#include "screen/notices.h"
#include "screen/stop_key.h"
#include "settings/settings_state.h"
#include "store/text_buffers.h"

namespace lumo {

namespace {

// The library's own header, else one in the current directory, where it was looked
// for before a configuration could be named with its directory.
pc::Stream* open_print_header() {
  const std::string own = library_file("print.hdr");
  if (pc::Stream* hdr = pc::dos_fopen(own.c_str(), "r")) return hdr;
  return own == "print.hdr" ? nullptr : pc::dos_fopen("print.hdr", "r");
}

// Header lines go out as they are: no margin, no filter, one printed line each.
void print_header(PrintJob& job) {
  pc::Stream* hdr = open_print_header();
  if (!hdr) return;
  char piece[128];
  while (pc::dos_fgets(piece, sizeof piece, hdr)) {
    page_line(job);
    pc::dos_fputs(piece, job.out);
  }
  pc::dos_fclose(hdr);
}

// 1 when every line was printed; 0 after a stop by the user or a printer error,
// whose message then stays on the message line.
int print_body(PrintJob& job) {
  char line[128];
  for (textpos p = next_line(0); p != 0; p = next_line(p)) {
    if (stop_key_pressed()) {
      show_message("Print stopped by user.");
      return 0;
    }
    copy_doc_line(line, line_text(p));
    if (print_line(line, job) == -1) {
      show_message("Printer error.");
      return 0;
    }
  }
  return 1;
}

// Ends the printout so the printer stands at the top of a new page; write errors
// here are of no further use to anyone and are not looked at.
void finish_page(PrintJob& job) {
  char line[128];
  if (!cur_is_file()) {
    line[0] = '\0';
    print_line(line, job);
    std::snprintf(line, sizeof line, "Printed by %s, the hypertext reader.", prog_name);
    print_line(line, job);
  }
  while (job.page_lines < page_body_end(job)) {
    line[0] = '\0';
    print_line(line, job);
  }
  page_bottom(job);
}

}  // namespace

void print_plain() {
  PrintJob job;
  job.filter = 1;
  print_doc(job);
}

void print_full() {
  PrintJob job;
  job.filter = 0;
  print_doc(job);
}

void print_doc(PrintJob& job) {
  job.settings = read_print_settings();
  const PrintSettings& s = job.settings;
  debug_show_key("<%d %d %d %d %d %d <%s>> ", s.top_margin, s.bottom_margin, s.left_margin,
                 s.lines_per_page, s.page_pause, s.no_ready_test, s.print_device);
  if (!s.no_ready_test && !printer_ready()) {
    show_message("Printer not ready.");
    return;
  }
  // The setting keeps up to five characters as written, so it may begin with a device
  // name and still name a file ("prnxx"): printing never creates a file.
  pc::Stream* out =
      names_print_device(s.print_device) ? pc::dos_fopen(s.print_device, "w") : nullptr;
  if (!out) {
    show_message("Cannot access printer.");
    return;
  }
  if (!pc::dos_setnbf(out)) fatal("setnbf: buffer already allocated.");
  show_message("Printing document...");
  job.out = out;
  job.page_lines = 0;
  print_header(job);
  const int whole = print_body(job);
  finish_page(job);
  // A printer command's exit status comes back only with the close: a command that
  // failed is a printer error like a failed write. After a stop or an error already
  // shown, that message stays.
  const int closed = pc::dos_fclose(out) == 0;
  if (whole) show_message(closed ? "Printing finished." : "Printer error.");
}

}  // namespace lumo
