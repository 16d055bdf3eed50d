// Volume files read once for a whole run of lumovol, by the host path they were found at.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "diagnostics.h"
#include "volume_image.h"

namespace lumovol {

class VolumeShelf {
 public:
  // The volume at `path`, read and taken apart the first time it is asked for (its
  // problems go to diag then, once); null when it cannot be read.
  const VolumeImage* get(const std::string& path, Diagnostics& diag);

 private:
  std::map<std::string, std::unique_ptr<VolumeImage>> images_;
};

}  // namespace lumovol
