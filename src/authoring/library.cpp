// The library: checks every volume and document (every problem listed with its place),
// resolves link and reference targets by name, lays the records out until the decimal
// offsets in reference lines stop changing the record sizes, and produces the images.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <unordered_map>

#include "authoring/record_encoding.h"
#include "authoring/volume_writer.h"
#include "format/volume_format.h"

namespace authoring {
namespace {

using detail::Placements;
using detail::ResolvedDocument;
using detail::Target;

namespace vf = lumo::volume_format;

// Turns the volumes of a Library into images. build_images runs check, resolves each link and
// reference to a Target, repeats layout_pass until the offsets stand still, and only then encodes,
// because records depend on the offsets of other documents. The resolved targets, the Placements
// and the images are matched to volumes and documents by position, so these orders must agree.
// Problems gather in one list, and a failed build clears the images and placements that image and
// find answer from.
constexpr std::size_t kMaxNameLength = vf::kMaxNameLength;
constexpr int kMaxSlots = vf::kMaxSlots;
// Offsets only grow from one pass to the next, and every digit count is bounded, so
// the layout settles long before this.
constexpr int kMaxLayoutPasses = 64;

// Four digits at most, so the buffer has room to spare.
std::string hex(std::uint16_t v) {
  char text[8];
  std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(v));
  return text;
}

std::string where(const Volume& v, const Document& d) {
  return "document \"" + d.name() + "\" in " + v.file();
}

// Collects the problems of one library, each with its place.
class Problems {
 public:
  explicit Problems(std::vector<Problem>& out) : out_(out) {}

  // The returned reference lets the caller fill in more fields. Use it at once: adding another
  // problem may move the elements of the vector.
  Problem& of_volume(Problem::Kind kind, const Volume& v, const std::string& message) {
    out_.push_back(Problem{kind, v.file(), "", -1, -1, -1, "", 0, message});
    return out_.back();
  }
  Problem& of_document(Problem::Kind kind, const Volume& v, std::size_t d,
                       const std::string& what) {
    const Document& doc = v.documents()[d];
    out_.push_back(Problem{kind, v.file(), doc.name(), static_cast<int>(d), -1, -1, "", 0,
                           where(v, doc) + ": " + what});
    return out_.back();
  }
  // The subject is the link's label, which is empty for a link given only by key.
  Problem& of_link(Problem::Kind kind, const Volume& v, std::size_t d, std::size_t link,
                   const std::string& what) {
    Problem& p = of_document(kind, v, d, what);
    p.link_index = static_cast<int>(link);
    p.subject = v.documents()[d].links()[link].label;
    return p;
  }
  Problem& of_library(Problem::Kind kind, const std::string& message) {
    out_.push_back(Problem{kind, "", "", -1, -1, -1, "", 0, message});
    return out_.back();
  }
  // Only problems whose refuses() is true stop a build; check reports the others as well.
  bool any_refusal() const {
    return std::any_of(out_.begin(), out_.end(), [](const Problem& p) { return p.refuses(); });
  }

 private:
  std::vector<Problem>& out_;
};

// Reports at most one problem for each link, since every finding moves on to the next one. A link
// refused for its form or its label never enters the tables, so it cannot count as the first use
// of a key or label.
void check_links(const Volume& v, std::size_t d, Problems& problems) {
  using Kind = Problem::Kind;
  const Document& doc = v.documents()[d];
  // Labels are one or two bytes by the time they are compared: both make one number.
  std::unordered_map<std::uint16_t, std::size_t> labels, keys;
  for (std::size_t i = 0; i < doc.links().size(); ++i) {
    const Link& link = doc.links()[i];
    const int kinds = (link.label.empty() ? 0 : 1) + (link.key_code != 0 ? 1 : 0) +
                      (link.use_raw_key ? 1 : 0);
    // Past this test exactly one form is set, which lets the branches below tell the form from a
    // single field.
    if (kinds != 1) {
      problems.of_link(Kind::link_kinds, v, d, i,
                       "a link needs exactly one of label, key, raw key bytes");
      continue;
    }
    if (link.key_code != 0) {
      // emplace keeps the existing entry, so a third use is also reported against the first one,
      // not the second.
      auto [first, fresh] = keys.emplace(link.key_code, i);
      if (!fresh)
        problems.of_link(Kind::key_twice, v, d, i,
                         "key 0x" + hex(link.key_code) + " used twice").first_use =
            static_cast<int>(first->second);
      continue;
    }
    // Only raw key links get here without a label; they are not compared with one another or with
    // labels.
    if (link.label.empty()) continue;
    // Made only for a problem: a library has a label for almost every link.
    const auto quoted = [&] { return "label \"" + link.label + "\""; };
    if (link.label.size() > 2) {
      problems.of_link(Kind::label_too_long, v, d, i, quoted() + " has more than two letters");
      continue;
    }
    bool printable = true;
    // The range leaves out the space as well as control bytes and everything above 0x7E.
    for (unsigned char c : link.label) printable = printable && c >= 0x21 && c <= 0x7E;
    if (!printable) {
      problems.of_link(Kind::label_not_printable, v, d, i, quoted() + " is not printable");
      continue;
    }
    std::uint8_t key[2];
    detail::link_key_bytes(link, key);
    // Compared as encoded bytes rather than as typed, the first byte in the high half: 0x41 and
    // 0x42 make 0x4142.
    auto [first, fresh] = labels.emplace(static_cast<std::uint16_t>(key[0] << 8 | key[1]), i);
    if (!fresh)
      problems.of_link(Kind::label_twice, v, d, i, quoted() + " used twice").first_use =
          static_cast<int>(first->second);
  }
}

// Expects the documents of one volume in order, with the same names table for all of them, so that
// first_use points to the earliest document of that name.
void check_document(const Volume& v, std::size_t d, std::unordered_map<std::string, std::size_t>& names,
                    Problems& problems) {
  using Kind = Problem::Kind;
  const Document& doc = v.documents()[d];
  if (doc.name().size() > kMaxNameLength)
    problems.of_document(Kind::name_too_long, v, d, "name longer than 63 characters");
  if (doc.name().find('\0') != std::string::npos)
    problems.of_document(Kind::name_holds_nul, v, d, "name holds a NUL byte");
  auto [first, fresh] = names.emplace(doc.name(), d);
  if (!fresh)
    problems.of_document(Kind::name_twice, v, d, "name used twice in the volume").first_use =
        static_cast<int>(first->second);
  check_links(v, d, problems);
  const std::size_t header = detail::header_size(doc);
  if (header > vf::kMaxHeaderBytes)
    problems.of_document(Kind::header_too_large, v, d,
                         "header does not fit in the first 4096 bytes").header_bytes = header;
  // The reader takes the first 'V' block as the text block, so an extra one would hide
  // the real text.
  for (const Block& b : doc.blocks()) {
    // One report is enough for a document, however many such blocks it has.
    if (b.tag == vf::kTextTag) {
      problems.of_document(Kind::extra_text_block, v, d, "an extra block tagged 'V'");
      break;
    }
  }
  // The target of a reference line follows its first CR, on the same line.
  for (const Document::Piece& piece : doc.pieces()) {
    if (piece.is_reference && piece.bytes.find_first_of("\r\n") != std::string::npos) {
      problems.of_document(Kind::reference_line_break, v, d,
                           "the shown text of a reference holds a CR or LF");
      break;
    }
  }
}

void check_volume(const Volume& v, Problems& problems) {
  using Kind = Problem::Kind;
  if (v.file().empty()) problems.of_volume(Kind::volume_without_file, v, "a volume without a file name");
  // volume_image later divides by the slot count and sizes its table of heads with it, so zero or
  // a negative number must be stopped before then.
  if (v.slots() < 1 || v.slots() > kMaxSlots)
    problems.of_volume(Kind::bad_slots, v,
                       v.file() + ": slots must be 1 to 128, not " + std::to_string(v.slots()));
  std::unordered_map<std::string, std::size_t> names;
  names.reserve(v.documents().size());
  for (std::size_t d = 0; d < v.documents().size(); ++d) check_document(v, d, names, problems);
}

// Answers name lookups with positions in the volumes and documents it was built from, so neither
// may be added to or reordered while it is used. The externals are held by reference and must
// outlive it.
class Resolver {
 public:
  // Names are looked up in tables made once: a library of thousands of documents and
  // as many links would otherwise search every volume for every link.
  Resolver(const std::deque<Volume>& volumes, const std::vector<ExternalDocument>& externals)
      : externals_(externals), names_(volumes.size()) {
    for (std::size_t v = 0; v < volumes.size(); ++v) {
      volume_by_file_.emplace(volumes[v].file(), v);  // the first volume of a file, as named
      const auto& docs = volumes[v].documents();
      names_[v].reserve(docs.size());
      for (std::size_t d = 0; d < docs.size(); ++d) names_[v].emplace(docs[d].name(), d);
    }
  }

  // Finds `name` in `volume_file`, or (empty) in volume `own` first, then the others.
  bool resolve(std::size_t own, const std::string& name, const std::string& volume_file,
               Target* out) const {
    if (!volume_file.empty()) {
      auto it = volume_by_file_.find(volume_file);
      // A volume of the library settles the matter: if the name is not in it, externals declared
      // for the same file are not tried.
      if (it != volume_by_file_.end()) return find_in(it->second, name, out);
      return find_external(name, volume_file, out);
    }
    if (find_in(own, name, out)) return true;
    for (std::size_t v = 0; v < names_.size(); ++v)
      if (v != own && find_in(v, name, out)) return true;
    // volume_file is empty here, so an external document of any file matches by name alone.
    return find_external(name, volume_file, out);
  }

 private:
  // On failure *out is left as it was, which lets resolve try one volume after another with the
  // same Target.
  bool find_in(std::size_t v, const std::string& name, Target* out) const {
    auto it = names_[v].find(name);
    if (it == names_[v].end()) return false;
    out->volume = v;
    out->document = it->second;  // the first document of that name
    return true;
  }
  bool find_external(const std::string& name, const std::string& volume_file, Target* out) const {
    // A linear search in which the first declared match wins.
    for (const ExternalDocument& e : externals_) {
      if (e.name != name || (!volume_file.empty() && e.file != volume_file)) continue;
      out->external = true;
      out->external_volume = e.place.volume;
      out->external_offset = e.place.offset;
      return true;
    }
    return false;
  }
  const std::vector<ExternalDocument>& externals_;
  std::unordered_map<std::string, std::size_t> volume_by_file_;
  std::vector<std::unordered_map<std::string, std::size_t>> names_;
};

Problem& unknown_target(Problems& problems, const Volume& v, std::size_t d,
                        const std::string& name, const std::string& volume_file) {
  // A target with a volume is shown as "(file)name", one without as the bare name.
  const std::string target = volume_file.empty() ? name : "(" + volume_file + ")" + name;
  Problem& p = problems.of_document(Problem::Kind::unknown_target, v, d,
                                    "unknown target \"" + target + "\"");
  p.subject = target;
  return p;
}

// A Target is added even when the lookup fails, which keeps links[i] in step with the document's
// i-th link and references in step with its reference pieces. It also lets one build list every
// unknown target instead of stopping at the first.
void resolve_document(const Resolver& resolver, std::size_t own, const Volume& v, std::size_t d,
                      ResolvedDocument* out, Problems& problems) {
  const Document& doc = v.documents()[d];
  for (std::size_t i = 0; i < doc.links().size(); ++i) {
    const Link& link = doc.links()[i];
    Target t;
    // A function link has no document to look up; its number is carried over as it is.
    if (link.function != 0) {
      t.function = link.function;
    } else if (!resolver.resolve(own, link.target, link.target_volume, &t)) {
      unknown_target(problems, v, d, link.target, link.target_volume).link_index =
          static_cast<int>(i);
    }
    out->links.push_back(t);
  }
  for (const Document::Piece& piece : doc.pieces()) {
    if (!piece.is_reference) continue;
    Target t;
    if (!resolver.resolve(own, piece.target, piece.target_volume, &t))
      unknown_target(problems, v, d, piece.target, piece.target_volume);
    out->references.push_back(t);
  }
}

// One layout pass: every record's offset from the sizes its predecessors have with the
// offsets of the previous pass. False when a volume would outgrow 32-bit offsets.
bool layout_pass(const std::deque<Volume>& volumes,
                 const std::vector<std::vector<ResolvedDocument>>& resolved,
                 const Placements& previous, Placements* next) {
  next->numbers = previous.numbers;
  next->offsets.assign(volumes.size(), {});
  for (std::size_t v = 0; v < volumes.size(); ++v) {
    // 64 bits wide, so the sum cannot wrap before the test below sees it. The test covers where
    // each record starts, counted from the beginning of the file.
    std::uint64_t at = kFirstRecordOffset;
    for (std::size_t d = 0; d < volumes[v].documents().size(); ++d) {
      if (at + vf::rec_base > 0xFFFFFFFFu) return false;
      next->offsets[v].push_back(static_cast<std::uint32_t>(at));
      // Sizes are taken with the previous offsets, not those being filled in: a record may refer
      // to a later document or volume that this pass has not placed yet.
      at += detail::record_size(volumes[v].documents()[d], resolved[v][d], previous);
    }
  }
  return true;
}

// The reader takes a record's header from its first buffer, and its text must begin
// inside that buffer's text, not at its end. Any line feed byte among the header's
// numbers, or a first line running past the buffer, can move the buffer's cut.
bool header_in_first_fill(const Volume& vol, std::size_t d, const std::uint8_t* record,
                          std::size_t size, Problems& problems) {
  const std::size_t count = detail::first_fill_count(record, size);
  // The header must end strictly before the cut. With a header of 4096 bytes, a count of 4096 and
  // a record of 5000, the buffer would hold no text at all, so that is refused. A record that fits
  // whole passes whatever its header size.
  if (detail::header_size(vol.documents()[d]) < count || count == size) return true;
  problems.of_document(Problem::Kind::text_past_first_fill, vol, d,
                       "the header and the start of the text do not fit in the first 4096 "
                       "bytes the reader holds; start the text with a shorter line");
  return false;
}

// Needs the settled offsets: each record is appended right after the one before, and its place
// must match what the layout computed. On false, *out holds a partly built image that the caller
// has to discard.
bool volume_image(const Volume& vol, std::size_t v, const std::vector<ResolvedDocument>& resolved,
                  const Placements& places, std::vector<std::uint8_t>* out, Problems& problems) {
  std::vector<std::uint8_t>& image = *out;
  image.clear();
  // The settled layout knows where the last record ends: the image is made in one piece.
  const auto& docs = vol.documents();
  if (!docs.empty())
    image.reserve(vf::rec_base + places.offsets[v].back() +
                  detail::record_size(docs.back(), resolved.back(), places));
  // The zeroed space covers everything ahead of the first record. Offsets count from rec_base, so
  // the record at offset x begins at byte rec_base + x of the image.
  image.assign(vf::rec_base + kFirstRecordOffset, 0);
  static const char kMagic[] = "LUMO VOLUME";  // in the 12 bytes the reader skips
  // Eleven characters without the terminator; the twelfth byte stays zero from the assign above.
  std::copy(kMagic, kMagic + 11, image.begin());
  lumo::put_be32(image.data() + vf::kIndexSizeField,
                 vf::index_size_field(static_cast<std::uint32_t>(vol.slots())));

  // Chains in document order: each slot's head is its first document, and each
  // document links to the next later one of the same slot.
  std::vector<std::uint32_t> next(docs.size(), 0);
  std::vector<std::uint32_t> head(vol.slots(), 0);
  // Walked backwards so that head[slot] already holds the next later document. If documents 0 and
  // 2 share a slot, 2 is taken first and gets next 0, the end of the chain; then 0 gets the offset
  // of 2 and becomes the head.
  for (std::size_t d = docs.size(); d-- > 0;) {
    const int slot = detail::name_hash(docs[d].name()) % vol.slots();
    next[d] = head[slot];
    head[slot] = places.offsets[v][d];
  }
  for (int s = 0; s < vol.slots(); ++s) lumo::put_le32(image.data() + vf::slot_at(s), head[s]);
  for (std::size_t d = 0; d < docs.size(); ++d) {
    // Kept as an index because encoding grows the vector and may move its storage; the pointer is
    // taken only afterwards.
    const std::size_t start = image.size();
    detail::encode_record(docs[d], resolved[d], places, next[d], image);
    if (!header_in_first_fill(vol, d, image.data() + start, image.size() - start, problems)) return false;
  }
  return true;
}

}  // namespace

// For a file already added, the existing volume is returned and number and slots are ignored.
Volume& Library::volume(const std::string& file, std::uint16_t number, int slots) {
  for (Volume& v : volumes_)
    if (v.file() == file) return v;
  volumes_.emplace_back(file, number, slots);
  return volumes_.back();
}

// Recorded as given, with no check. The resolver turns to it only when the library's own volumes
// have not settled the name.
void Library::external_document(const std::string& volume_file, std::uint16_t number,
                                const std::string& name, std::uint32_t offset) {
  externals_.push_back({volume_file, Placement{number, offset}, name});
}

// Lists every problem, including those that would not stop a build. Unknown targets, layout
// failures and text past the first fill are not among them, since they come to light only in
// build_images.
std::vector<Problem> Library::check() const {
  std::vector<Problem> out;
  Problems problems(out);
  std::set<std::string> files;
  for (const Volume& v : volumes_) {
    check_volume(v, problems);
    if (!files.insert(v.file()).second)
      problems.of_volume(Problem::Kind::volume_file_twice, v, v.file() + ": volume file used twice");
  }
  return out;
}

bool Library::build(std::vector<Problem>* problems_out) { return build_images(nullptr, problems_out); }

// Hands each image to the sink in volume order and frees it before the next is made, so only one
// is held at a time. Afterwards image gives empty vectors, while find still works.
bool Library::build_each(const ImageSink& take, std::vector<Problem>* problems_out) {
  return build_images(&take, problems_out);
}

// *problems_out is written only on failure and is left untouched on success. The previous build's
// images and placements are dropped at the start in either case.
bool Library::build_images(const ImageSink* take, std::vector<Problem>* problems_out) {
  images_.clear();
  placements_.clear();
  std::vector<Problem> found = check();
  // Only refusing problems are kept, so that the first one in the list is a reason for the
  // failure.
  found.erase(std::remove_if(found.begin(), found.end(), [](const Problem& p) { return !p.refuses(); }),
              found.end());
  Problems problems(found);
  // Moves the list out, so it must be the last thing done with found or problems.
  auto fail = [&]() {
    images_.clear();
    placements_.clear();
    if (problems_out) *problems_out = std::move(found);
    return false;
  };
  if (problems.any_refusal()) return fail();

  const Resolver resolver(volumes_, externals_);
  std::vector<std::vector<ResolvedDocument>> resolved(volumes_.size());
  for (std::size_t v = 0; v < volumes_.size(); ++v) {
    for (std::size_t d = 0; d < volumes_[v].documents().size(); ++d) {
      resolved[v].emplace_back();
      resolve_document(resolver, v, volumes_[v], d, &resolved[v].back(), problems);
    }
  }
  // Stops before the layout, because record sizes depend on the targets and an unresolved one has
  // no place to give.
  if (problems.any_refusal()) return fail();

  Placements places;
  for (const Volume& v : volumes_) {
    places.numbers.push_back(v.number());
    // Every offset starts at 0, so the first pass measures records with the shortest decimals.
    places.offsets.emplace_back(v.documents().size(), 0);
  }
  for (int pass = 0;; ++pass) {
    // Passes 0 to 63 may run; the build is given up when a 65th would be needed.
    if (pass == kMaxLayoutPasses) {
      problems.of_library(Problem::Kind::layout_unsettled, "the layout does not settle");
      return fail();
    }
    Placements next;
    if (!layout_pass(volumes_, resolved, places, &next)) {
      problems.of_library(Problem::Kind::offsets_overflow, "a volume outgrows 32-bit record offsets");
      return fail();
    }
    // Equal offsets mean that the records were measured with the very offsets they will hold. The
    // volume numbers need no comparison, as each pass copies them unchanged.
    const bool settled = next.offsets == places.offsets;
    places = std::move(next);
    if (settled) break;
  }

  for (std::size_t v = 0; v < volumes_.size(); ++v) {
    images_.emplace_back();
    if (!volume_image(volumes_[v], v, resolved[v], places, &images_.back(), problems)) return fail();
    if (take) {
      // A sink that returns false ends the build without adding a problem, so the caller may get
      // an empty list along with the failure.
      if (!(*take)(volumes_[v], images_.back())) return fail();
      // Swapping with a temporary releases the memory, which clear would keep. The empty vector
      // stays so that images_ remains in step with volumes_.
      std::vector<std::uint8_t>().swap(images_.back());
    }
    placements_.emplace_back();
    const auto& docs = volumes_[v].documents();
    for (std::size_t d = 0; d < docs.size(); ++d)
      placements_.back().emplace_back(docs[d].name(),
                                      Placement{volumes_[v].number(), places.offsets[v][d]});
  }
  return true;
}

// Gives only the first problem's message, or an empty string when the list is empty. *error is not
// touched on success.
bool Library::build(std::string* error) {
  std::vector<Problem> problems;
  if (build(&problems)) return true;
  if (error) *error = problems.empty() ? std::string() : problems.front().message;
  return false;
}

const std::vector<std::uint8_t>& Library::image(const std::string& file) const {
  static const std::vector<std::uint8_t> kNone;
  // Bounded by both sizes, since volumes may have been added after the last build, or none may
  // have run. The reference returned for a built volume lasts until the next build clears images_.
  for (std::size_t v = 0; v < volumes_.size() && v < images_.size(); ++v)
    if (volumes_[v].file() == file) return images_[v];
  return kNone;
}

// All images are built before the first file is opened, so a refused library leaves existing files
// alone. If a later volume cannot be written, the files of the earlier ones have already been
// replaced.
bool Library::write(std::vector<Problem>* problems) {
  if (!build(problems)) return false;
  for (std::size_t v = 0; v < volumes_.size(); ++v) {
    std::ofstream out(volumes_[v].file(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(images_[v].data()),
              static_cast<std::streamsize>(images_[v].size()));
    if (!out) {
      if (problems) {
        problems->clear();
        Problems(*problems).of_volume(Problem::Kind::cannot_write, volumes_[v],
                                      volumes_[v].file() + ": cannot write the volume file");
      }
      return false;
    }
  }
  return true;
}

bool Library::write(std::string* error) {
  std::vector<Problem> problems;
  if (write(&problems)) return true;
  if (error) *error = problems.empty() ? std::string() : problems.front().message;
  return false;
}

// Answers from the last successful build, by build or build_each, and finds nothing before one.
// With an empty volume_file the volumes are searched in the order they were added and the first
// match wins. out may be null when only the existence of the document matters.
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
