// Building documents and volumes: the parts a document is made of (links, extra
// blocks, text and reference lines), collected in order for the layout.
#include "authoring/volume_writer.h"

#include <utility>

namespace authoring {

// Collects the parts of a document by appending, each call returning the document so that calls
// can be chained. The link helpers each fill one Link and pass it to link, while text, lines and
// references share a single list of pieces kept in call order. Nothing is validated at this stage.
Document& Document::label(const std::string& label, const std::string& target,
                          const std::string& target_volume) {
  Link l;
  l.label = label;
  l.target = target;
  l.target_volume = target_volume;
  return link(l);
}

Document& Document::key(std::uint16_t key_code, const std::string& target,
                        const std::string& target_volume) {
  Link l;
  l.key_code = key_code;
  l.target = target;
  l.target_volume = target_volume;
  return link(l);
}

Document& Document::function_label(const std::string& label, int function) {
  Link l;
  l.label = label;
  l.function = function;
  return link(l);
}

Document& Document::function_key(std::uint16_t key_code, int function) {
  Link l;
  l.key_code = key_code;
  l.function = function;
  return link(l);
}

Document& Document::link(Link link) {
  links_.push_back(std::move(link));
  return *this;
}

Document& Document::block(char tag, const std::string& bytes) {
  blocks_.push_back(Block{tag, bytes});
  return *this;
}

Document& Document::text(std::string_view bytes) {
  // Consecutive literal text shares one piece; only references need pieces of their own.
  if (!pieces_.empty() && !pieces_.back().is_reference) {
    pieces_.back().bytes += bytes;
  } else {
    Piece p;
    p.bytes = bytes;
    pieces_.push_back(std::move(p));
  }
  return *this;
}

// Takes over the string's storage only when a new piece is needed; after literal text it is
// appended by copy through text.
Document& Document::take_text(std::string&& bytes) {
  if (!pieces_.empty() && !pieces_.back().is_reference) return text(bytes);
  Piece p;
  p.bytes = std::move(bytes);
  pieces_.push_back(std::move(p));
  return *this;
}

// text leaves a literal piece last even when bytes is empty, so the newline cannot land in the
// shown text of a reference.
Document& Document::line(const std::string& bytes) {
  text(bytes);
  pieces_.back().bytes += '\n';
  return *this;
}

Document& Document::reference(std::string shown, std::string target, std::string target_volume) {
  Piece p;
  p.bytes = std::move(shown);
  p.is_reference = true;
  p.target = std::move(target);
  p.target_volume = std::move(target_volume);
  pieces_.push_back(std::move(p));
  return *this;
}

// The line is set on the piece that reference has just appended, so nothing may be added between
// the two steps.
Document& Document::reference_at(std::string shown, std::string target, std::string target_volume,
                                 std::uint32_t target_line) {
  reference(std::move(shown), std::move(target), std::move(target_volume));
  pieces_.back().target_line = target_line;
  return *this;
}

// Affects capacity only. Joined literal text counts as one piece.
Document& Document::make_room(std::size_t links, std::size_t pieces) {
  links_.reserve(links);
  pieces_.reserve(pieces);
  return *this;
}

Document& Document::link_block_late(bool late) {
  late_links_ = late;
  return *this;
}

Volume::Volume(std::string file, std::uint16_t number, int slots)
    : file_(std::move(file)), number_(number), slots_(slots) {}

// A repeated name is accepted here and adds a second document; Library::check reports it.
Document& Volume::add(const std::string& name, char kind) {
  documents_.emplace_back(name, kind);
  return documents_.back();
}

}  // namespace authoring
