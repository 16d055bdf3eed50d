// Writing volumes back as document sources: each readable document with its kind,
// links and text, targets by name where the known volumes hold them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "diagnostics.h"
#include "volume_image.h"

namespace lumovol {

// A volume as sources name it, with the documents a source of it would hold.
struct KnownVolume {
  std::string file;            // as "@volume" and "(FILE)" name it
  bool numbered = false;       // whether its number is known (from the configuration)
  std::uint16_t number = 0;
  const VolumeImage* image = nullptr;  // null when it could not be read
  std::vector<const Record*> documents;  // the records a source can hold, by offset
};

// The documents of an image that a source can hold, by offset: a record with a name no
// source can write, or with the name of an earlier record, is reported and left out.
std::vector<const Record*> writable_documents(const VolumeImage& image, Diagnostics& diag);

// Names link and reference targets: by name where a known volume holds a written
// document at the target, else by number ("#VOLUME:OFFSET").
class TargetNames {
 public:
  // Volumes are taken in order; of two with one number, the first counts.
  explicit TargetNames(const std::vector<KnownVolume>& volumes);
  // The target as a source writes it, for a link or reference of a document of `own`.
  std::string target(const KnownVolume& own, std::uint16_t volume, std::uint32_t offset) const;

 private:
  struct Named {
    std::string file;
    std::map<std::uint32_t, std::string> names;  // record offset -> document name
  };
  std::map<std::uint16_t, Named> by_number_;
};

// The source text of one volume (the @volume line, then every written document).
// Links and lines that no source can hold are reported as warnings and left out.
std::string volume_source(const KnownVolume& volume, const TargetNames& names, Diagnostics& diag);

}  // namespace lumovol
