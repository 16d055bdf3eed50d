// The stop key of the long commands (printing, saving) and of the long scans (End,
// search): a key typed while they run.
#pragma once

namespace lumo {

// 1 when DOS reports a character waiting; that key is then read and thrown away.
int stop_key_pressed();

// A scan that may take long begins now. long_scan_stopped asks for the stop key only
// once the scan has run about a second, so keys typed ahead of a quick End or search
// stay for the command loop.
void start_long_scan();
int long_scan_stopped();

}  // namespace lumo
