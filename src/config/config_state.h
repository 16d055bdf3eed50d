// The configuration's state: the model read at start-up and the reader's place in the
// configuration file. Written by cfg_load and the reader; read by every folder.
#pragma once

#include "config/config_model.h"
#include "platform/pc.h"

namespace lumo {

// The configuration model; null until cfg_load builds it at start-up.
extern config* cfg;
// The configuration file while cfg_load reads it, else null.
extern pc::Stream* cfg_fp;
// The current line of the file, and the scan position in it.
extern char cfg_line[128];
extern char* cfg_p;
// The name the configuration file was opened by, and the number of the current line
// (from 1), for the context of an error in it.
extern char cfg_file_name[64];
extern int cfg_line_number;

// The reader's own volume, holding the results of library searches: found by find_vol
// but kept out of cfg->volumes, so no name lookup ever walks it. No file (null) until
// the first search writes one; set by add_own_volume.
extern volume own_volume;

// Puts every variable above back to its value at program start, giving the model's
// memory back. The file is not closed here: that is the machine's own reset.
void reset_config_state();

}  // namespace lumo
