// The documents a library search looks through, in the order of the configuration:
// the volumes as the configuration file lists them, each volume's records in the
// order they lie in its file, then the plain files the configuration names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "commands/volume_image.h"
#include "config/config_model.h"

namespace lumo {

// The configured volumes with a file, in the order of the configuration file.
std::vector<const volume*> volumes_in_file_order();

// The record offsets of every document of the open volume file `fd`, found through its
// name index, in file order. Chains are walked as far as they can be trusted: a record
// head that does not read ends its chain.
std::vector<std::uint32_t> volume_record_offsets(int fd);
// The same walk over a volume file read whole.
std::vector<std::uint32_t> volume_record_offsets(const file_image& image);

// The plain files that key definitions name with '@' and that exist, each followed by
// the files its lines name when it is a bar index file; each file once.
std::vector<std::string> library_plain_files();

}  // namespace lumo
