// The damage done to the library of one case: random bytes, truncation, length
// fields, chain pointers, slots and link blocks set to odd values, odd plain files,
// damaged configurations, colours and printer files; and the keys typed.
#include <string>

#include "authoring/volume_writer.h"
#include "format/volume_format.h"
#include "fuzz_case.h"
#include "screen/keys.h"

namespace fuzz {

namespace {

namespace vf = lumo::volume_format;

// A quarter of the draws take a boundary value from the table, a quarter stay within 4 of the
// original, a quarter fall below 20000 and the rest use all 32 bits. The sum wraps: an original of
// 0 can become 0xFFFFFFFC.
std::uint32_t odd_value(Rng& rng, std::uint32_t original) {
  static const std::uint32_t values[] = {0,      1,      2,          3,          4,
                                         9,      35,     36,         37,         100,
                                         511,    4096,   4097,       0x7FFF,     0x8000,
                                         0xFFFF, 0x10000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
  switch (rng() % 4) {
    case 0: return values[rng() % (sizeof values / sizeof values[0])];
    case 1: return original + static_cast<std::uint32_t>(rng() % 9) - 4;
    case 2: return static_cast<std::uint32_t>(rng() % 20000);
    default: return static_cast<std::uint32_t>(rng());
  }
}

// Numbers at file offsets that damage may have pushed past the image's end: those
// are left alone (and read as 0).
void put_be32(std::string& img, std::size_t at, std::uint32_t v) {
  if (at + 4 <= img.size()) lumo::put_be32(img.data() + at, v);
}
void put_be16(std::string& img, std::size_t at, std::uint16_t v) {
  if (at + 2 <= img.size()) lumo::put_be16(img.data() + at, v);
}
void put_le32(std::string& img, std::size_t at, std::uint32_t v) {
  if (at + 4 <= img.size()) lumo::put_le32(img.data() + at, v);
}
std::uint32_t get_be32(const std::string& img, std::size_t at) {
  return at + 4 <= img.size() ? lumo::get_be32(img.data() + at) : 0;
}

// Overwrites 1 to 8 bytes. A place can be drawn twice and a new byte can equal the old one, so the
// report lists places written, not real differences. Empty input returns first because the modulo
// would divide by zero.
void flip_bytes(std::string& bytes, Rng& rng, std::string& what) {
  if (bytes.empty()) return;
  const int n = static_cast<int>(1 + rng() % 8);
  for (int i = 0; i < n; ++i) {
    const std::size_t at = rng() % bytes.size();
    bytes[at] = static_cast<char>(rng() & 0xFF);
    what += " byte@" + std::to_string(at);
  }
}

// One header field of one record, or of the volume's index.
void damage_field(Case& c, Rng& rng) {
  // The modulo needs at least one record. Record offsets are not adjusted after a truncation, so
  // the writes below depend on the bounds checks in the put_ helpers and in the one-byte branch.
  const RecordLayout& r = c.records[rng() % c.records.size()];
  std::string& img = c.files[r.volume];
  const int field = static_cast<int>(rng() % 15);
  std::string name;
  std::size_t at = 0;
  int width = 4;
  bool little = false;
  switch (field) {
    case 0: name = "n"; at = r.record + vf::kRecordLength; break;
    case 1: name = "L"; at = r.record + vf::kDirBlock; break;
    case 2: name = "kind"; at = r.record + vf::kKindLetter; width = 1; break;
    case 3: name = "chain"; at = r.record + vf::kChainNext; break;
    case 4: name = "slots-field"; at = vf::kIndexSizeField; break;
    case 5: {
      // The size field may be damaged already: a value of 0 wraps to 0xFFFFFFFE before the
      // division, and the slot drawn can then lie past the image, where put_le32 drops the write.
      // With a count of 0 the first slot position is used.
      const std::uint32_t s = (get_be32(img, vf::kIndexSizeField) - 2) / vf::kSlotSize;
      name = "slot";
      at = vf::kIndexStart + vf::kSlotSize * (s ? rng() % s : 0);
      little = true;
      break;
    }
    case 6: name = "link-len"; at = r.link_block; break;
    case 7: name = "link-count"; at = r.link_block + vf::kLinkCount; width = 2; break;
    case 8:
      name = "link-entry";
      // One byte anywhere in the first eight entry positions, whether or not the block has that
      // many entries.
      at = r.link_block + vf::kFirstEntry + vf::kLinkEntrySize * (rng() % 8) + rng() % vf::kLinkEntrySize;
      width = 1;
      break;
    case 9: name = "text-len"; at = r.text_block; break;
    case 10: name = "text-tag"; at = r.text_block + vf::kBlockTag; width = 1; break;
    case 11: name = "link-tag"; at = r.link_block + vf::kBlockTag; width = 1; break;
    case 13:
    case 14: {
      // A link entry aimed somewhere else: into a record, near one, or a function.
      if (r.link_block == 0) return;
      const std::size_t entry = r.link_block + vf::entry_at(static_cast<std::uint32_t>(rng() % 6));
      const RecordLayout& other = c.records[rng() % c.records.size()];
      static const std::uint16_t volumes[] = {7, 7, 1000, vf::kFunctionVolume, 0, 9};
      const std::uint16_t vol = volumes[rng() % (sizeof volumes / sizeof volumes[0])];
      // Link offsets count from rec_base, hence the subtraction. Half the targets are a record's
      // start moved by -60 to +59. The volume was drawn separately, so the pair can combine one
      // volume's number with an offset from another.
      const std::uint32_t off = rng() % 2 ? static_cast<std::uint32_t>(other.record - vf::rec_base + rng() % 120 - 60)
                                          : odd_value(rng, static_cast<std::uint32_t>(other.record - vf::rec_base));
      put_be16(img, entry + vf::kEntryVolume, vol);
      put_be32(img, entry + vf::kEntryOffset, off);
      c.what += " " + r.name + " link-target=" + std::to_string(vol) + ":" + std::to_string(off);
      return;
    }
    default: {
      // A chain that comes back to its own record, or to another record.
      const RecordLayout& other = c.records[rng() % c.records.size()];
      // A chain field holds an offset without a volume, so it can name a record of the same image
      // only. Drawing r itself makes a one-record loop; a record of another volume leads to the
      // ordinary field write with an odd value.
      if (other.volume == r.volume) {
        put_be32(img, r.record + vf::kChainNext, static_cast<std::uint32_t>(other.record - vf::rec_base));
        c.what += " chain " + r.name + "->" + other.name;
        return;
      }
      name = "chain";
      at = r.record + vf::kChainNext;
      break;
    }
  }
  // Offset 0 means the document has no such block, and a position built from it would hit the
  // start of the volume instead.
  if ((field >= 6 && field <= 8) || field == 11) {
    if (r.link_block == 0) return;
  }
  if ((field == 9 || field == 10) && r.text_block == 0) return;
  const std::uint32_t original = width == 1 ? static_cast<std::uint8_t>(at < img.size() ? img[at] : 0)
                                            : get_be32(img, at);
  // The value is drawn at 32 bits and cut to the field's width when written, while the report
  // keeps the full number: 65536 in a two-byte field is stored as 0.
  const std::uint32_t v = odd_value(rng, original);
  if (width == 1) {
    if (at < img.size()) img[at] = static_cast<char>(v);
  } else if (width == 2) {
    put_be16(img, at, static_cast<std::uint16_t>(v));
  } else if (little) {
    put_le32(img, at, v);
  } else {
    put_be32(img, at, v);
  }
  c.what += " " + r.volume + ":" + r.name + "." + name + "=" + std::to_string(v);
}

void damage_volume(Case& c, Rng& rng) {
  const std::string file = rng() % 4 ? "main.vol" : "help.vol";
  std::string& img = c.files[file];
  // A quarter of the draws flip bytes, a quarter truncate and half damage 1 to 3 header fields.
  // The field branch picks its own records, so it may work on a volume other than `file`.
  switch (rng() % 4) {
    case 0:
      c.what += " flip " + file;
      flip_bytes(img, rng, c.what);
      break;
    case 1: {
      // Two cuts in three fall anywhere from 0 to the full size; the others stay below 600 bytes.
      // If the image is shorter than the length drawn, resize pads it with zero bytes.
      const std::size_t len = rng() % 3 ? rng() % (img.size() + 1) : rng() % 600;
      img.resize(len);
      c.what += " truncate " + file + " to " + std::to_string(len);
      break;
    }
    default: {
      const int n = static_cast<int>(1 + rng() % 3);
      for (int i = 0; i < n; ++i) damage_field(c, rng);
      break;
    }
  }
}

std::string random_text(Rng& rng, std::size_t n) {
  static const char alphabet[] = "abc |\r\n\x1a\x1e[]<>\\:.Q ";
  std::string out;
  for (std::size_t i = 0; i < n; ++i) {
    // Three characters in four come from the alphabet; sizeof - 1 leaves out its closing NUL,
    // which the raw byte draw can still produce.
    out += rng() % 4 ? alphabet[rng() % (sizeof alphabet - 1)] : static_cast<char>(rng() & 0xFF);
  }
  return out;
}

void damage_plain(Case& c, Rng& rng) {
  const std::string file = rng() % 2 ? "bar.idx" : "notes.txt";
  std::string& text = c.files[file];
  switch (rng() % 7) {
    case 0: text.clear(); c.what += " empty " + file; break;
    case 1: text = std::string(1 + rng() % 5000, '\x1a'); c.what += " all ctrl-z " + file; break;
    case 2: text += std::string(1 + rng() % 5000, '\x1a'); c.what += " ctrl-z run " + file; break;
    case 3: text = "|" + random_text(rng, rng() % 9000); c.what += " random bar " + file; break;
    case 4: text = "|\n" + std::string(rng() % 9000, 'z') + "|" + std::string(rng() % 200, 'n') + "\n";
            c.what += " long bar line " + file; break;
    case 5: text = random_text(rng, rng() % 9000); c.what += " random " + file; break;
    default: c.what += " flip " + file; flip_bytes(text, rng, c.what); break;
  }
  // A named pipe that nobody writes, named by the bar index and a key definition.
  if (rng() % 4 == 0) {
    c.fifos.push_back("pipe.txt");
    c.files["bar.idx"] += "Pipe | PIPE.TXT\n";
    std::string& cfg = c.files["lumo.cfg"];
    // The line has to stand before endkeydefs to belong to the key block. Its number 362 is 0x16A,
    // the key pushed below.
    if (const std::size_t at = cfg.find("endkeydefs"); at != std::string::npos) cfg.insert(at, "362 @pipe.txt\n");
    c.keys.push_back(0x16A);
    c.what += " fifo";
  }
  // Enter the plain file directly now and then, so its first line is read at start-up.
  if (rng() % 3 == 0) {
    // This replaces the whole configuration, so a key definition for the pipe added above is gone,
    // while the pipe's line in bar.idx stays.
    c.files["lumo.cfg"] = "Config\nentry @" + file +
                          "\ndomain d\nentry menu\nvolumes\n7 main.vol\nendvolumes\nenddomain\nendconfig\n";
  }
}

void damage_config(Case& c, Rng& rng) {
  std::string& cfg = c.files["lumo.cfg"];
  switch (rng() % 6) {
    case 0: c.what += " flip cfg"; flip_bytes(cfg, rng, c.what); break;
    case 1: cfg.resize(rng() % (cfg.size() + 1)); c.what += " truncate cfg"; break;
    case 2: {
      // Inserting behind the next line end splits no existing line: in "ab\ncd\n" a start at 1
      // finds the break at 2 and inserts at 3. The modulo needs a non-empty configuration.
      const std::size_t at = cfg.find('\n', rng() % cfg.size());
      const std::string piece = rng() % 2 ? std::string(rng() % 400, 'k') : random_text(rng, rng() % 300);
      cfg.insert(at == std::string::npos ? cfg.size() : at + 1, piece + "\n");
      c.what += " cfg line inserted";
      break;
    }
    case 3: {
      static const char* entries[] = {"", "\"", "\"unterminated", "@", "**", "()", "(", "(main.vol",
                                      "(nowhere.vol)menu", "@missing.txt", "(main.vol)long", "index",
                                      "list", "@bar.idx", "@notes.txt", "*****plain"};
      std::string entry = entries[rng() % (sizeof entries / sizeof entries[0])];
      // Half the draws keep the table entry; the others swap in a long one, such as @ followed by
      // 55 to 124 letters.
      switch (rng() % 8) {
        case 0: entry = std::string(50 + rng() % 120, 'e'); break;
        case 1: entry = "@" + std::string(55 + rng() % 70, 'f'); break;
        case 2: entry = "(" + std::string(55 + rng() % 70, 'v') + ")menu"; break;
        case 3: entry = "**(main.vol)" + std::string(rng() % 120, 'm'); break;
        default: break;
      }
      // The same entry goes into the configuration, a key definition and the domain. Numbers reach
      // 69999, beyond the 65535 that sixteen bits hold: cut to that width, 69999 becomes 4463.
      cfg = "Config\nentry " + entry + "\nkeydefs\n" + std::to_string(rng() % 70000) + " " +
            entry + "\nendkeydefs\ndomain main\nentry " + entry + "\nvolumes\n" +
            std::to_string(rng() % 70000) + " main.vol\n1000 help.vol\nendvolumes\nenddomain\nendconfig\n";
      c.what += " cfg entry '" + entry + "'";
      break;
    }
    case 4: {
      // Many volumes and key definitions, some with numbers that wrap.
      std::string body = "Config\nentry menu\nkeydefs\n";
      for (int i = 0; i < 40; ++i) body += std::to_string(rng() % 100000) + " menu\n";
      body += "endkeydefs\n";
      for (int d = 0; d < 5; ++d) {
        body += "domain d" + std::to_string(d) + "\nentry menu\nvolumes\n";
        for (int v = 0; v < 10; ++v) body += std::to_string(rng() % 70000) + " main.vol\n";
        body += "7 main.vol\nendvolumes\nenddomain\n";
      }
      cfg = body + "endconfig\n";
      c.what += " cfg many";
      break;
    }
    default:
      // The + 1 allows the position behind the last byte and keeps the modulo valid for an empty
      // configuration.
      cfg.insert(rng() % (cfg.size() + 1), std::string(1 + rng() % 4, static_cast<char>(rng() % 2 ? '\x1a' : '\0')));
      c.what += " cfg ctrl-z/nul";
      break;
  }
}

void damage_side_files(Case& c, Rng& rng) {
  switch (rng() % 3) {
    case 0: c.files["colors.vyt"] = random_text(rng, rng() % 40); c.what += " colours"; break;
    case 1: {
      // Settings with odd numbers: zero, negative and huge margins and page lengths.
      static const char* keywords[] = {"topmargin", "bottommargin", "leftmargin", "linesperpage",
                                       "printdevice", "pagepause", "noreadytest", "Top Margin"};
      static const char* numbers[] = {"0", "1", "-1", "2", "66", "-32768", "32767", "65535",
                                      "99999", "-", "", "12x", "200", "5"};
      // Two files in three start with noreadytest. Up to 7 settings follow, and a keyword may come
      // again with another number.
      std::string prm = rng() % 3 ? "noreadytest\n" : "";
      const int n = static_cast<int>(rng() % 8);
      for (int i = 0; i < n; ++i) {
        const std::string key = keywords[rng() % (sizeof keywords / sizeof keywords[0])];
        prm += key + " " + (key == "printdevice" ? std::string(rng() % 2 ? "prn" : "lpt1x")
                                                  : numbers[rng() % (sizeof numbers / sizeof numbers[0])]);
        prm += "\n";
      }
      if (rng() % 4 == 0) prm += random_text(rng, rng() % 300);
      c.files["print.prm"] = prm;
      c.what += " print.prm:" + prm;
      break;
    }
    default: c.files["print.hdr"] = random_text(rng, rng() % 600); c.what += " print.hdr"; break;
  }
}

void add(std::vector<std::uint16_t>& keys, std::uint16_t key, int times = 1) {
  for (int i = 0; i < times; ++i) keys.push_back(key);
}

void add_text(std::vector<std::uint16_t>& keys, const std::string& text) {
  // The cast keeps characters above 127 below 0x100: 0xE9 stays 0x00E9, where a signed char would
  // widen to 0xFFE9.
  for (char ch : text) keys.push_back(static_cast<std::uint8_t>(ch));
}

// The fixed walk through a document, then random keys.
std::vector<std::uint16_t> key_script(Rng& rng) {
  using namespace lumo;
  std::vector<std::uint16_t> keys;
  add(keys, KEY_END);
  add(keys, KEY_PGUP);
  add(keys, KEY_HOME);
  add(keys, KEY_DOWN, 30);
  add(keys, KEY_UP, 30);
  add(keys, KEY_SPACE);
  add(keys, KEY_TAB);
  add(keys, KEY_ENTER);
  for (char letter = 'A'; letter <= 'Z'; ++letter) add(keys, static_cast<std::uint16_t>(letter));
  add(keys, KEY_F7);
  // One script in four types 0 to 89 letters w instead of the word; nothing else in the fixed walk
  // varies.
  add_text(keys, rng() % 4 ? "word" : std::string(rng() % 90, 'w'));
  add(keys, KEY_ENTER);
  add(keys, KEY_F7);
  add(keys, KEY_ENTER);
  add(keys, KEY_F6);
  add(keys, KEY_ESC);
  add(keys, KEY_ALT_F9);
  add(keys, KEY_RIGHT);
  add(keys, KEY_DOWN);
  add(keys, KEY_ESC);
  add(keys, 'n');
  static const std::uint16_t pool[] = {
      KEY_END, KEY_HOME, KEY_PGUP, KEY_PGDN, KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_ENTER,
      KEY_TAB, KEY_SPACE, KEY_F6, KEY_ESC, KEY_MINUS, KEY_PLUS, KEY_F2, KEY_F3, KEY_F4, KEY_F1,
      KEY_ALT_F8, KEY_ALT_V, KEY_F10, 'a', 'b', 'c', 'd', 'e', 'f', 'q', 'z', '1', 'x', 0x13D, 0x13E,
      KEY_F9, KEY_F7, KEY_BACKSPACE, KEY_CTRL_F8};
  // This is the number of draws, 40 to 119, not of keys: a skipped Alt-X is not replaced, and F9
  // and F7 can bring typed text with them.
  const int extra = static_cast<int>(40 + rng() % 80);
  for (int i = 0; i < extra; ++i) {
    // Now and then any key the keyboard can send: a character, or 100h + a scan code.
    const std::uint16_t k = rng() % 10 ? pool[rng() % (sizeof pool / sizeof pool[0])]
                                       : static_cast<std::uint16_t>(1 + rng() % 0x1FF);
    if (k == KEY_ALT_X) continue;  // the exit comes at the end of the script
    add(keys, k);
    if (k == KEY_F9) {
      add_text(keys, "saved.txt");
      add(keys, KEY_ENTER);
    }
    if (k == KEY_F7 && rng() % 2) add_text(keys, "the");
  }
  if (rng() % 6 == 0) {
    add(keys, KEY_F5);  // print, to the file the driver names as PRN
    add(keys, KEY_ENTER);
  }
  add(keys, KEY_ALT_X);
  add(keys, 'y');
  add(keys, KEY_ENTER, 3);  // the key wait of a fatal error
  return keys;
}

}  // namespace

Case make_case(std::uint64_t seed, std::uint64_t index) {
  // The multiplication by an odd number, modulo 2^64, keeps different seeds apart. With a plain
  // sum, seed 1 case 5 and seed 2 case 4 would be the same case.
  Rng rng(seed * 0x9E3779B97F4A7C15ull + index);
  // Families 0 to 2 put odd text into the library, 3 to 6 damage a volume, 7 a plain file, 8 the
  // configuration and 9 the side files. The library must be built before any damage, because
  // building it replaces the whole case, keys and report included.
  const int family = static_cast<int>(rng() % 10);
  Case c;
  if (family <= 2) {
    // Reference lines aimed at the records' own offsets and near them: the library is
    // built once to learn where the records lie, then again with those lines.
    const Rng saved = rng;
    const Case first = base_case(rng, true);
    std::vector<std::string> targets;
    for (int i = 0; i < 3 && !first.records.empty(); ++i) {
      const RecordLayout& r = first.records[rng() % first.records.size()];
      const long delta = rng() % 3 ? 0 : static_cast<long>(rng() % 200) - 100;
      const char* volumes[] = {" 7", " 1000", " 0", " 65535", " 9", ""};
      // The arithmetic is signed, so a target can be negative: a record 40 bytes past rec_base
      // with a delta of -60 is written as -20.
      const long offset = static_cast<long>(r.record) - static_cast<long>(vf::rec_base) + delta;
      targets.push_back(std::to_string(offset) + volumes[rng() % (sizeof volumes / sizeof volumes[0])]);
    }
    // With the generator put back, the second build starts from the same random numbers as the
    // first, so the offsets learnt there still relate to its texts.
    rng = saved;
    c = base_case(rng, true, targets);
  } else {
    c = base_case(rng, false);
  }
  if (c.files.empty()) {
    c = base_case(rng, false);
    c.what = "odd text refused by the writer;";
  }
  if (family <= 2) c.what += "odd text";
  if (family >= 3 && family <= 6) damage_volume(c, rng);
  if (family == 7) damage_plain(c, rng);
  if (family == 8) damage_config(c, rng);
  if (family == 9) damage_side_files(c, rng);
  if (rng() % 5 == 0) {
    damage_volume(c, rng);  // a second kind of damage on top
  }

  // The entry: the menu of the configuration, or another document by a key definition.
  static const std::uint16_t first_keys[] = {0, 0, lumo::KEY_F2, lumo::KEY_F3, lumo::KEY_F4, 0x13E,
                                             'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 0x168, 0x169, 0x169};
  // A zero means no extra key, which happens in 2 draws of 17. If damage_plain added the pipe's
  // key, that one is already in the list and comes before this one.
  if (const std::uint16_t k = first_keys[rng() % (sizeof first_keys / sizeof first_keys[0])]) {
    c.keys.push_back(k);
    c.what += " first key " + std::to_string(k);
  }
  if (family == 9) {
    c.keys.push_back(lumo::KEY_F5);
    c.keys.push_back(lumo::KEY_SHIFT_F5);
  }
  const auto script = key_script(rng);
  // The script goes behind the special keys because it ends with the exit.
  c.keys.insert(c.keys.end(), script.begin(), script.end());
  if (rng() % 4 == 0) c.args.push_back(rng() % 2 ? "-debug" : "-time");
  if (rng() % 2) c.args.push_back("-r");
  if (rng() % 8 == 0) {
    // The adjacent literals "-c" "colors.vyt" join into the single argument -ccolors.vyt.
    static const char* odd_args[] = {"-c",  "/c",  "-cmy.vyt", "-z", "/", "-", "lumo", "lumo.cfg",
                                     "-debug", "-R", "-c" "colors.vyt", "nosuch"};
    c.args.push_back(odd_args[rng() % (sizeof odd_args / sizeof odd_args[0])]);
    if (rng() % 4 == 0) c.args.push_back(std::string(rng() % 100, 'a'));
  }
  if (rng() % 10 == 0) c.edition = "ZO";
  if (rng() % 8 == 0) {
    c.mono = true;
    c.what += " mono";
  }
  return c;
}

}  // namespace fuzz
