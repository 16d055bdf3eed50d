// The library: checks every volume and document, resolves link and reference targets
// by name, lays the records out until the decimal offsets in reference lines stop
// changing the record sizes, and produces the volume images.
#include <algorithm>
#include <fstream>
#include <set>

#include "authoring/record_encoding.h"
#include "authoring/volume_writer.h"

namespace authoring {
namespace {

using detail::Placements;
using detail::ResolvedDocument;
using detail::Target;

constexpr std::size_t kMaxNameLength = 63;
constexpr int kMaxSlots = 128;
constexpr std::size_t kIndexStart = 18;
// Offsets only grow from one pass to the next, and every digit count is bounded, so
// the layout settles long before this.
constexpr int kMaxLayoutPasses = 64;

bool fail(std::string* error, const std::string& message) {
  if (error) *error = message;
  return false;
}

std::string where(const Volume& v, const Document& d) {
  return "document \"" + d.name() + "\" in " + v.file();
}

bool check_links(const Volume& v, const Document& d, std::string* error) {
  std::set<std::string> labels;
  for (const Link& link : d.links()) {
    const int kinds = (link.label.empty() ? 0 : 1) + (link.key_code != 0 ? 1 : 0) +
                      (link.use_raw_key ? 1 : 0);
    if (kinds != 1)
      return fail(error, where(v, d) + ": a link needs exactly one of label, key, raw key bytes");
    if (link.label.empty()) continue;
    if (link.label.size() > 2)
      return fail(error, where(v, d) + ": label \"" + link.label + "\" has more than two letters");
    for (unsigned char c : link.label)
      if (c < 0x21 || c > 0x7E)
        return fail(error, where(v, d) + ": label \"" + link.label + "\" is not printable");
    if (!labels.insert(link.label).second)
      return fail(error, where(v, d) + ": label \"" + link.label + "\" used twice");
  }
  return true;
}

bool check_document(const Volume& v, const Document& d, std::string* error) {
  if (d.name().size() > kMaxNameLength)
    return fail(error, where(v, d) + ": name longer than 63 characters");
  if (d.name().find('\0') != std::string::npos)
    return fail(error, where(v, d) + ": name holds a NUL byte");
  if (detail::header_size(d) > kMaxHeaderBytes)
    return fail(error, where(v, d) + ": header does not fit in the first 4096 bytes");
  // The reader takes the first 'V' block as the text block, so an extra one would hide
  // the real text.
  for (const Block& b : d.blocks())
    if (b.tag == 'V') return fail(error, where(v, d) + ": an extra block tagged 'V'");
  // The target of a reference line follows its first CR, on the same line.
  for (const Document::Piece& piece : d.pieces())
    if (piece.is_reference && piece.bytes.find_first_of("\r\n") != std::string::npos)
      return fail(error, where(v, d) + ": the shown text of a reference holds a CR or LF");
  return check_links(v, d, error);
}

bool check_volume(const Volume& v, std::string* error) {
  if (v.file().empty()) return fail(error, "a volume without a file name");
  if (v.slots() < 1 || v.slots() > kMaxSlots)
    return fail(error, v.file() + ": slots must be 1 to 128, not " + std::to_string(v.slots()));
  std::set<std::string> names;
  for (const Document& d : v.documents()) {
    if (!names.insert(d.name()).second)
      return fail(error, where(v, d) + ": name used twice in the volume");
    if (!check_document(v, d, error)) return false;
  }
  return true;
}

class Resolver {
 public:
  Resolver(const std::deque<Volume>& volumes, const std::vector<ExternalDocument>& externals)
      : volumes_(volumes), externals_(externals) {}

  // Finds `name` in `volume_file`, or (empty) in volume `own` first, then the others.
  bool resolve(std::size_t own, const std::string& name, const std::string& volume_file,
               Target* out) const {
    if (!volume_file.empty()) {
      for (std::size_t v = 0; v < volumes_.size(); ++v)
        if (volumes_[v].file() == volume_file) return find_in(v, name, out);
      return find_external(name, volume_file, out);
    }
    if (find_in(own, name, out)) return true;
    for (std::size_t v = 0; v < volumes_.size(); ++v)
      if (v != own && find_in(v, name, out)) return true;
    return find_external(name, volume_file, out);
  }

 private:
  bool find_in(std::size_t v, const std::string& name, Target* out) const {
    const auto& docs = volumes_[v].documents();
    for (std::size_t d = 0; d < docs.size(); ++d) {
      if (docs[d].name() == name) {
        out->volume = v;
        out->document = d;
        return true;
      }
    }
    return false;
  }
  bool find_external(const std::string& name, const std::string& volume_file, Target* out) const {
    for (const ExternalDocument& e : externals_) {
      if (e.name != name || (!volume_file.empty() && e.file != volume_file)) continue;
      out->external = true;
      out->external_volume = e.place.volume;
      out->external_offset = e.place.offset;
      return true;
    }
    return false;
  }
  const std::deque<Volume>& volumes_;
  const std::vector<ExternalDocument>& externals_;
};

std::string unknown_target(const Volume& v, const Document& d, const std::string& name,
                           const std::string& volume_file) {
  std::string target = volume_file.empty() ? name : "(" + volume_file + ")" + name;
  return where(v, d) + ": unknown target \"" + target + "\"";
}

bool resolve_document(const Resolver& resolver, std::size_t own, const Volume& v,
                      const Document& d, ResolvedDocument* out, std::string* error) {
  for (const Link& link : d.links()) {
    Target t;
    if (link.function != 0) {
      t.function = link.function;
    } else if (!resolver.resolve(own, link.target, link.target_volume, &t)) {
      return fail(error, unknown_target(v, d, link.target, link.target_volume));
    }
    out->links.push_back(t);
  }
  for (const Document::Piece& piece : d.pieces()) {
    if (!piece.is_reference) continue;
    Target t;
    if (!resolver.resolve(own, piece.target, piece.target_volume, &t))
      return fail(error, unknown_target(v, d, piece.target, piece.target_volume));
    out->references.push_back(t);
  }
  return true;
}

// One layout pass: every record's offset from the sizes its predecessors have with the
// offsets of the previous pass. False when a volume would outgrow 32-bit offsets.
bool layout_pass(const std::deque<Volume>& volumes,
                 const std::vector<std::vector<ResolvedDocument>>& resolved,
                 const Placements& previous, Placements* next) {
  next->numbers = previous.numbers;
  next->offsets.assign(volumes.size(), {});
  for (std::size_t v = 0; v < volumes.size(); ++v) {
    std::uint64_t at = kFirstRecordOffset;
    for (std::size_t d = 0; d < volumes[v].documents().size(); ++d) {
      if (at + kRecordsBase > 0xFFFFFFFFu) return false;
      next->offsets[v].push_back(static_cast<std::uint32_t>(at));
      at += detail::encode_record(volumes[v].documents()[d], resolved[v][d], previous, 0).size();
    }
  }
  return true;
}

void put_le32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The reader takes a record's header from its first buffer, and its text must begin
// inside that buffer's text, not at its end. Any line feed byte among the header's
// numbers, or a first line running past the buffer, can move the buffer's cut.
bool header_in_first_fill(const Volume& vol, const Document& doc,
                          const std::vector<std::uint8_t>& record, std::string* error) {
  const std::size_t count = detail::first_fill_count(record);
  if (detail::header_size(doc) < count || count == record.size()) return true;
  return fail(error, where(vol, doc) + ": the header and the start of the text do not fit in "
                                       "the first 4096 bytes the reader holds; start the text "
                                       "with a shorter line");
}

bool volume_image(const Volume& vol, std::size_t v, const std::vector<ResolvedDocument>& resolved,
                  const Placements& places, std::vector<std::uint8_t>* out, std::string* error) {
  std::vector<std::uint8_t>& image = *out;
  image.assign(kRecordsBase + kFirstRecordOffset, 0);
  static const char kMagic[] = "LUMO VOLUME";  // in the 12 bytes the reader skips
  std::copy(kMagic, kMagic + 11, image.begin());
  const std::uint32_t index_size = 4 * static_cast<std::uint32_t>(vol.slots()) + 2;
  for (int i = 0; i < 4; ++i) image[12 + i] = static_cast<std::uint8_t>(index_size >> (24 - 8 * i));

  // Chains in document order: each slot's head is its first document, and each
  // document links to the next later one of the same slot.
  const auto& docs = vol.documents();
  std::vector<std::uint32_t> next(docs.size(), 0);
  std::vector<std::uint32_t> head(vol.slots(), 0);
  for (std::size_t d = docs.size(); d-- > 0;) {
    const int slot = detail::name_hash(docs[d].name()) % vol.slots();
    next[d] = head[slot];
    head[slot] = places.offsets[v][d];
  }
  for (int s = 0; s < vol.slots(); ++s) put_le32(image, kIndexStart + 4 * s, head[s]);
  for (std::size_t d = 0; d < docs.size(); ++d) {
    const auto record = detail::encode_record(docs[d], resolved[d], places, next[d]);
    if (!header_in_first_fill(vol, docs[d], record, error)) return false;
    image.insert(image.end(), record.begin(), record.end());
  }
  return true;
}

}  // namespace

Volume& Library::volume(const std::string& file, std::uint16_t number, int slots) {
  for (Volume& v : volumes_)
    if (v.file() == file) return v;
  volumes_.emplace_back(file, number, slots);
  return volumes_.back();
}

void Library::external_document(const std::string& volume_file, std::uint16_t number,
                                const std::string& name, std::uint32_t offset) {
  externals_.push_back({volume_file, Placement{number, offset}, name});
}

bool Library::build(std::string* error) {
  images_.clear();
  placements_.clear();
  std::set<std::string> files;
  for (const Volume& v : volumes_) {
    if (!check_volume(v, error)) return false;
    if (!files.insert(v.file()).second) return fail(error, v.file() + ": volume file used twice");
  }

  const Resolver resolver(volumes_, externals_);
  std::vector<std::vector<ResolvedDocument>> resolved(volumes_.size());
  for (std::size_t v = 0; v < volumes_.size(); ++v) {
    for (const Document& d : volumes_[v].documents()) {
      resolved[v].emplace_back();
      if (!resolve_document(resolver, v, volumes_[v], d, &resolved[v].back(), error)) return false;
    }
  }

  Placements places;
  for (const Volume& v : volumes_) {
    places.numbers.push_back(v.number());
    places.offsets.emplace_back(v.documents().size(), 0);
  }
  for (int pass = 0;; ++pass) {
    if (pass == kMaxLayoutPasses) return fail(error, "the layout does not settle");
    Placements next;
    if (!layout_pass(volumes_, resolved, places, &next))
      return fail(error, "a volume outgrows 32-bit record offsets");
    const bool settled = next.offsets == places.offsets;
    places = std::move(next);
    if (settled) break;
  }

  for (std::size_t v = 0; v < volumes_.size(); ++v) {
    images_.emplace_back();
    if (!volume_image(volumes_[v], v, resolved[v], places, &images_.back(), error)) {
      images_.clear();
      placements_.clear();
      return false;
    }
    placements_.emplace_back();
    const auto& docs = volumes_[v].documents();
    for (std::size_t d = 0; d < docs.size(); ++d)
      placements_.back().emplace_back(docs[d].name(),
                                      Placement{volumes_[v].number(), places.offsets[v][d]});
  }
  return true;
}

const std::vector<std::uint8_t>& Library::image(const std::string& file) const {
  static const std::vector<std::uint8_t> kNone;
  for (std::size_t v = 0; v < volumes_.size() && v < images_.size(); ++v)
    if (volumes_[v].file() == file) return images_[v];
  return kNone;
}

bool Library::write(std::string* error) {
  if (!build(error)) return false;
  for (std::size_t v = 0; v < volumes_.size(); ++v) {
    std::ofstream out(volumes_[v].file(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(images_[v].data()),
              static_cast<std::streamsize>(images_[v].size()));
    if (!out) return fail(error, volumes_[v].file() + ": cannot write the volume file");
  }
  return true;
}

bool Library::find(const std::string& name, const std::string& volume_file,
                   Placement* out) const {
  for (std::size_t v = 0; v < volumes_.size() && v < placements_.size(); ++v) {
    if (!volume_file.empty() && volumes_[v].file() != volume_file) continue;
    for (const auto& [doc, place] : placements_[v]) {
      if (doc == name) {
        if (out) *out = place;
        return true;
      }
    }
  }
  return false;
}

}  // namespace authoring
