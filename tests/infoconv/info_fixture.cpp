// Made-up Info files.
#include "info_fixture.h"

#include <bzlib.h>
#include <lzma.h>
#include <zlib.h>

#include <algorithm>
#include <stdexcept>

namespace info_fixture {
namespace {

const std::string kAnchorMark = "@@";

std::string preamble(const std::string& file) {
  return "This is " + file + ", produced by a test from nothing.\n\n";
}

// Takes the anchors "@@NAME@@" out of a text, noting their offsets relative to `base`.
std::string take_anchors(const std::string& text, std::size_t base, std::vector<Tag>* tags) {
  std::string out;
  // The loop has no step of its own: plain text moves on by one character, an anchor by its whole
  // mark. Each opening mark in a body needs its closing one.
  for (std::size_t i = 0; i < text.size();) {
    if (text.compare(i, 2, kAnchorMark) == 0) {
      const std::size_t close = text.find(kAnchorMark, i + 2);
      // The offset counts the output so far, which holds no marks, so an earlier anchor doesn't
      // shift a later one. With a blank line, "One." and "Two." before @@Place@@, out holds 1 + 5
      // + 5 bytes and the anchor gets base + 11.
      tags->push_back(Tag{true, text.substr(i + 2, close - i - 2), base + out.size()});
      i = close + 2;
      continue;
    }
    out.push_back(text[i++]);
  }
  return out;
}

std::string tag_table(const std::vector<Tag>& tags, bool indirect, long offset_error) {
  std::string t = kSeparator + "\nTag Table:\n";
  if (indirect) t += "(Indirect)\n";
  // The sum is done in a signed type so that a negative offset_error lowers the offset written.
  for (const Tag& tag : tags)
    t += std::string(tag.anchor ? "Ref: " : "Node: ") + tag.name + kQuote +
         std::to_string(static_cast<long>(tag.offset) + offset_error) + "\n";
  return t + kSeparator + "\nEnd Tag Table\n";
}

std::string local_variables(const std::string& coding) {
  if (coding.empty()) return "";
  return "\n" + kSeparator + "\nLocal Variables:\ncoding: " + coding + "\nEnd:\n";
}

}  // namespace

std::string node_text(const std::string& file, const FixtureNode& n) {
  std::string h = kSeparator + "\nFile: " + file + ",  Node: " + n.name;
  if (!n.next.empty()) h += ",  Next: " + n.next;
  if (!n.prev.empty()) h += ",  Prev: " + n.prev;
  if (!n.up.empty()) h += ",  Up: " + n.up;
  return h + "\n" + n.body;
}

std::string manual_file(const std::string& file, const std::vector<FixtureNode>& nodes, const std::string& coding,
                        long offset_error) {
  std::string out = preamble(file);
  std::vector<Tag> tags;
  for (const FixtureNode& n : nodes) {
    FixtureNode plain = n;
    const std::size_t at = out.size();
    // The header is built with an empty body only to learn its length: the body begins at +
    // head.size(), the base its anchors are counted from.
    const std::string head = node_text(file, FixtureNode{n.name, n.next, n.prev, n.up, ""});
    plain.body = take_anchors(n.body, at + head.size(), &tags);
    tags.push_back(Tag{false, n.name, at});
    out += node_text(file, plain);
  }
  // take_anchors adds a node's anchors before the node itself is added, so sorting is needed to
  // put each node ahead of the anchors inside it.
  std::stable_sort(tags.begin(), tags.end(), [](const Tag& a, const Tag& b) { return a.offset < b.offset; });
  return out + tag_table(tags, false, offset_error) + local_variables(coding);
}

SplitManual split_manual(const std::string& file, const std::vector<FixtureNode>& nodes, std::size_t per_file) {
  SplitManual s;
  std::vector<Tag> tags;
  std::string indirect = kSeparator + "\nIndirect:\n";
  // Global offsets count one preamble and then the nodes of all subfiles, as if they stood in one
  // file. per_file must be at least 1, or the loop below would not advance.
  std::size_t global = preamble(file).size();
  for (std::size_t first = 0; first < nodes.size(); first += per_file) {
    const std::string name = file + "-" + std::to_string(s.subfiles.size() + 1);
    std::string bytes = preamble(file);
    indirect += name + ": " + std::to_string(global) + "\n";
    for (std::size_t i = first; i < nodes.size() && i < first + per_file; ++i) {
      const FixtureNode& n = nodes[i];
      const std::size_t local = bytes.size();
      // Only the distance past this subfile's own preamble is added. For s.info the preamble is 50
      // bytes, so the first node of each subfile has local 50 and at equal to global, the number
      // its Indirect line gives.
      const std::size_t at = global + (local - preamble(file).size());
      FixtureNode plain = n;
      const std::string head = node_text(file, FixtureNode{n.name, n.next, n.prev, n.up, ""});
      plain.body = take_anchors(n.body, at + head.size(), &tags);
      tags.push_back(Tag{false, n.name, at});
      bytes += node_text(file, plain);
    }
    global += bytes.size() - preamble(file).size();
    s.subfiles.emplace_back(name, bytes);
  }
  s.main = preamble(file) + indirect + tag_table(tags, true, 0) + local_variables("utf-8");
  return s;
}

std::string gzip(const std::string& bytes) {
  z_stream z{};
  // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
  deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&z, bytes.size()) + 32, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  if (deflate(&z, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("gzip");
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

std::string xz(const std::string& bytes) {
  std::string out(lzma_stream_buffer_bound(bytes.size()), '\0');
  std::size_t pos = 0;
  if (lzma_easy_buffer_encode(6, LZMA_CHECK_CRC64, nullptr, reinterpret_cast<const std::uint8_t*>(bytes.data()),
                              bytes.size(), reinterpret_cast<std::uint8_t*>(out.data()), &pos, out.size()) != LZMA_OK)
    throw std::runtime_error("xz");
  out.resize(pos);
  return out;
}

std::string bzip2(const std::string& bytes) {
  // libbz2 asks for room of one percent plus 600 bytes over the input. The call below takes size
  // as the capacity and leaves the packed length in it.
  unsigned int size = static_cast<unsigned int>(bytes.size() + bytes.size() / 100 + 600);
  std::string out(size, '\0');
  if (BZ2_bzBuffToBuffCompress(out.data(), &size, const_cast<char*>(bytes.data()),
                               static_cast<unsigned int>(bytes.size()), 9, 0, 0) != BZ_OK)
    throw std::runtime_error("bzip2");
  out.resize(size);
  return out;
}

}  // namespace info_fixture
