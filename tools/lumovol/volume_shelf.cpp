// Volume files read once for a whole run of lumovol.
#include "volume_shelf.h"

namespace lumovol {

const VolumeImage* VolumeShelf::get(const std::string& path, Diagnostics& diag) {
  auto it = images_.find(path);
  if (it != images_.end()) return it->second.get();
  auto image = VolumeImage::load(path, diag);
  return images_.emplace(path, image ? std::make_unique<VolumeImage>(std::move(*image)) : nullptr)
      .first->second.get();
}

}  // namespace lumovol
