// The volume writer: lays out documents into volume files the reader can open.
// Documents are added by name with their kind letter, link entries and text; link
// targets and reference lines name other documents, in this volume or another of the
// same library, and are resolved to volume number and record offset after layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace authoring {

// A link table entry. Exactly one of: a letter label (one or two letters/digits), a
// key (key code as the reader delivers it, F1 = 0x13B, Esc = 0x1B), or raw key bytes.
// Its target is a document by name, or a function (1: exit, 2: previous document).
struct Link {
  std::string label;
  std::uint16_t key_code = 0;
  bool use_raw_key = false;
  std::uint8_t raw_key[2] = {0, 0};
  std::string target;         // document name
  std::string target_volume;  // volume file; empty: this volume first, then the others
  int function = 0;           // when non-zero: a function link of that number
  std::uint8_t flag = 0;
};

// An extra header block, placed between the link block and the text block.
struct Block {
  char tag;
  std::string bytes;  // the bytes after the tag
};

class Document {
 public:
  Document(std::string name, char kind) : name_(std::move(name)), kind_(kind) {}

  Document& label(const std::string& label, const std::string& target,
                  const std::string& target_volume = "");
  Document& key(std::uint16_t key_code, const std::string& target,
                const std::string& target_volume = "");
  Document& function_label(const std::string& label, int function);
  Document& function_key(std::uint16_t key_code, int function);
  Document& link(Link link);
  Document& block(char tag, const std::string& bytes);
  // Text: raw bytes, code page 437. line() appends the text and an LF.
  Document& text(std::string_view bytes);
  // The same for text built elsewhere: taken over without a copy where it starts a piece.
  Document& take_text(std::string&& bytes);
  Document& line(const std::string& bytes);
  // A reference line: RS, the shown text, CR, the target's record offset, a blank,
  // its volume number, LF. The strings are taken over: one made for the call is not
  // copied again.
  Document& reference(std::string shown, std::string target, std::string target_volume = "");
  // The same with a line of the target to open it at (1 = its first line): a blank and
  // the line's number follow the volume number.
  Document& reference_at(std::string shown, std::string target, std::string target_volume,
                         std::uint32_t target_line);
  // Room made at once for this many links and pieces (runs of text and references), for
  // a document whose parts are known before they are added.
  Document& make_room(std::size_t links, std::size_t pieces);
  // Test aid: write the link block after the extra blocks instead of directly
  // after the directory block.
  Document& link_block_late(bool late = true);

  const std::string& name() const { return name_; }
  char kind() const { return kind_; }

  struct Piece {
    std::string bytes;          // literal text, or the shown text of a reference
    bool is_reference = false;
    std::string target, target_volume;
    std::uint32_t target_line = 0;  // 0: none written
  };
  const std::vector<Link>& links() const { return links_; }
  const std::vector<Block>& blocks() const { return blocks_; }
  const std::vector<Piece>& pieces() const { return pieces_; }
  bool late_links() const { return late_links_; }

 private:
  std::string name_;
  char kind_;
  std::vector<Link> links_;
  std::vector<Block> blocks_;
  std::vector<Piece> pieces_;
  bool late_links_ = false;
};

class Volume {
 public:
  Volume(std::string file, std::uint16_t number, int slots);
  Document& add(const std::string& name, char kind = 'P');
  const std::string& file() const { return file_; }
  std::uint16_t number() const { return number_; }
  int slots() const { return slots_; }
  // A deque, so that the Document& that add() returns stays valid as more are added.
  std::deque<Document>& documents() { return documents_; }
  const std::deque<Document>& documents() const { return documents_; }

 private:
  std::string file_;
  std::uint16_t number_;
  int slots_;
  std::deque<Document> documents_;
};

// Where a document landed.
struct Placement {
  std::uint16_t volume;
  std::uint32_t offset;  // record offset, relative to the records area (rec_base)
};

// Where the first record of every volume begins, relative to the records area: a
// record offset of 0 means "no record", so the area opens with a few pad bytes.
inline constexpr std::uint32_t kFirstRecordOffset = 2;

// Why the writer refuses a library: what is wrong, where (volume file, document and
// link, by name and by place), and the whole problem in words.
struct Problem {
  enum class Kind {
    volume_without_file,
    bad_slots,
    volume_file_twice,
    name_too_long,          // over 63 characters
    name_holds_nul,
    name_twice,             // in one volume
    link_kinds,             // not exactly one of label, key, raw key bytes
    label_too_long,         // over two letters
    label_not_printable,
    label_twice,
    key_twice,              // a notice: the reader follows the first entry with a key
                            // (lumovol refuses it; the reader's tests build such tables)
    header_too_large,       // over the 4096 bytes of the reader's first buffer
    extra_text_block,       // an extra block tagged 'V'
    reference_line_break,   // a CR or LF in the shown text of a reference
    unknown_target,
    text_past_first_fill,   // the text would begin past the reader's first buffer
    layout_unsettled,
    offsets_overflow,
    cannot_write,
  };
  Kind kind;
  std::string volume;         // the volume file
  std::string document;       // the document's name; empty for a problem of a volume
  int document_index = -1;    // its place among the volume's documents
  int link_index = -1;        // the link's place among the document's links
  int first_use = -1;         // name, label or key used twice: the index of its first use
                              // (a document of the volume, or a link of the document)
  std::string subject;        // the link label, or the target as "(file)name"
  std::size_t header_bytes = 0;  // header_too_large: the header's size
  std::string message;        // e.g. document "a" in v.vol: label "A" used twice
  // Whether build() refuses the library for it; a notice leaves the choice to the caller.
  bool refuses() const { return kind != Kind::key_twice; }
};

// A document of a volume written earlier, outside the library being built.
struct ExternalDocument {
  std::string file;
  Placement place;
  std::string name;
};

class Library {
 public:
  // slots: size of the name index, 1 to 128 (checked by build()). Asking again for a
  // file already in the library returns that volume unchanged.
  Volume& volume(const std::string& file, std::uint16_t number, int slots = 31);

  // Every volume and document checked against what the reader can read (names,
  // labels, keys, slots, header sizes), before any target is resolved: all problems,
  // in the order of the volumes, their documents and links. build() starts with it
  // and refuses the library for any problem but a notice.
  std::vector<Problem> check() const;
  // Lays out every volume and resolves every target. False with the problems in
  // *problems when something cannot be written (those of check(), unknown targets,
  // text beyond the reader's first buffer...); the string form gives the first
  // problem's message.
  bool build(std::vector<Problem>* problems);
  bool build(std::string* error);
  // As build(), but each volume's image goes to `take` as soon as it is made, in the
  // order of the volumes, and is not kept (image() has nothing for it): a large library
  // is written without all its images in memory at once. False also when `take` does.
  using ImageSink = std::function<bool(const Volume&, const std::vector<std::uint8_t>&)>;
  bool build_each(const ImageSink& take, std::vector<Problem>* problems);
  // The bytes of a volume after build().
  const std::vector<std::uint8_t>& image(const std::string& file) const;
  // build() and then write every volume file (paths as given, relative to the cwd).
  bool write(std::vector<Problem>* problems);
  bool write(std::string* error);
  // A document of a volume outside this library (already written, not rewritten), so
  // that links and reference lines can name it; found after the library's own.
  void external_document(const std::string& volume_file, std::uint16_t number,
                         const std::string& name, std::uint32_t offset);
  // Where a document was placed (after build()); false when unknown.
  bool find(const std::string& name, const std::string& volume_file, Placement* out) const;

 private:
  std::deque<Volume> volumes_;  // a deque keeps the Volume& handed out valid
  std::vector<ExternalDocument> externals_;
  std::vector<std::vector<std::uint8_t>> images_;
  std::vector<std::vector<std::pair<std::string, Placement>>> placements_;

  bool build_images(const ImageSink* take, std::vector<Problem>* problems);
};

}  // namespace authoring
